#include "console/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

TermType CheckTermType(const char* term) {
  int err = 0;
  // Into a terminal of its own, so that nothing is written and curses starts afresh.
  TERMINAL* saved = cur_term;
  if (setupterm(const_cast<char*>(term), STDOUT_FILENO, &err) != OK) {
    set_curterm(saved);
    return TermType::Unknown;
  }
  char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup;
  TERMINAL* probe = set_curterm(saved);
  del_curterm(probe);
  return addressable ? TermType::Usable : TermType::NoCursorAddressing;
}

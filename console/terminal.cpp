// PLACEHOLDER until the ncursesw device lands.
#include "console/device.h"

#include <cstdlib>

namespace {
void Present() {}
bool Poll(uint8_t&) { return false; }
void Wait() {}
void Flush() {}
[[noreturn]] void End(int code) { std::exit(code); }
}  // namespace
const Device TerminalDevice = {Present, Poll, Wait, Flush, End};
bool StartTerminal(const char** why) {
  *why = "the terminal device is not built yet";
  return false;
}

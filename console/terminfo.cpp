/*
 * Reads the terminal's capabilities from terminfo and turns them into ready output strings.
 * CheckTermType can run before curses starts, as it restores the current terminal it found.
 * LoadOutputCaps needs a current terminal: it fills an OutputCaps with fixed sequences and hands
 * out FormatParam, which builds the parameterised ones on demand from the pointers kept here.
 */
#include "console/terminfo.h"

#include <curses.h>
#include <term.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/writer.h"

TermType CheckTermType(const char* term) {
  int err = 0;
  // Into a terminal of its own, so that nothing is written and curses starts afresh.
  TERMINAL* saved = cur_term;
  if (setupterm(const_cast<char*>(term), STDOUT_FILENO, &err) != OK) {
    set_curterm(saved);
    return TermType::Unknown;
  }
  char* cup = tigetstr(const_cast<char*>("cup"));
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability. The test comes before del_curterm, which frees the entry `cup` points into.
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup;
  // set_curterm returns the terminal it replaces, here the probe, so the old one is current again
  // before the probe is freed.
  TERMINAL* probe = set_curterm(saved);
  del_curterm(probe);
  return addressable ? TermType::Usable : TermType::NoCursorAddressing;
}

namespace {
// Uncopied pointers into the current terminal's entry, set by LoadOutputCaps; null makes Format
// return an empty string, which the writer takes as "no such move".
const char* cupCap = nullptr;
const char* hpaCap = nullptr;
const char* vpaCap = nullptr;
const char* cufCap = nullptr;
const char* cubCap = nullptr;
const char* repCap = nullptr;
const char* echCap = nullptr;

const char* Cap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  return s == nullptr || s == reinterpret_cast<char*>(-1) || !*s ? nullptr : s;
}

// A sequence as it goes out: the padding marks ($<5>) turned by tputs into
// the pad characters the entry and the line speed ask for, or nothing.
std::string* padded = nullptr;
int PutPadded(int c) {
  padded->push_back(static_cast<char>(c));
  return c;
}
std::string Out(const char* s) {
  if (!s || !*s) return "";
  std::string text;
  // The tputs callback receives only a character, so the target string is reached through
  // `padded`, set just for this call.
  padded = &text;
  tputs(s, 1, PutPadded);
  padded = nullptr;
  return text;
}

std::string CapText(const char* name) { return Out(Cap(name)); }
std::string Format(const char* cap, int a, int b) {
  if (!cap) return "";
  return Out(tparm(const_cast<char*>(cap), a, b, 0, 0, 0, 0, 0, 0, 0));
}
std::string FormatParam(Param which, int a, int b) {
  switch (which) {
    case Param::Cup: return Format(cupCap, a, b);
    case Param::Hpa: return Format(hpaCap, a, 0);
    case Param::Vpa: return Format(vpaCap, a, 0);
    case Param::Cuf: return Format(cufCap, a, 0);
    case Param::Cub: return Format(cubCap, a, 0);
    case Param::Rep: return Format(repCap, a, b);
    case Param::Ech: return Format(echCap, a, 0);
  }
  return "";
}
}  // namespace

bool InsideTmux(const char* term, const char* tmux, const char* sty) {
  if (!term || !tmux || !*tmux || (sty && *sty)) return false;
  if (std::strncmp(term, "tmux", 4) != 0 && std::strncmp(term, "screen", 6) != 0) return false;
  // TMUX holds comma-separated fields with the socket path first: "/tmp/a,12,0" gives "/tmp/a".
  const std::string socket(tmux, std::strcspn(tmux, ","));
  struct stat st;
  return !socket.empty() && stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void LoadOutputCaps(OutputCaps& caps, bool lineDrawing) {
  cupCap = Cap("cup");
  hpaCap = Cap("hpa");
  vpaCap = Cap("vpa");
  cufCap = Cap("cuf");
  cubCap = Cap("cub");
  repCap = Cap("rep");
  echCap = Cap("ech");
  caps.param = FormatParam;
  caps.cr = CapText("cr");
  caps.bs = CapText("cub1");
  // A line feed goes straight down only while the driver adds no return.
  struct termios t;
  // If the settings can't be read, a return is assumed and `lf` is left unset here.
  const bool addsReturn =
      tcgetattr(STDOUT_FILENO, &t) != 0 || ((t.c_oflag & OPOST) && (t.c_oflag & ONLCR));
  if (CapText("cud1") == "\n" && !addsReturn) caps.lf = "\n";
  caps.up = CapText("cuu1");
  caps.sgr0 = CapText("sgr0");
  caps.bold = CapText("bold");
  caps.blink = CapText("blink");
  caps.reverse = CapText("rev");
  const int colours = tigetnum(const_cast<char*>("colors"));
  const char* setaf = Cap("setaf");
  const char* setab = Cap("setab");
  caps.colours = ColourMode::Mono;
  // A missing count is negative and stays Mono. With 256 colours, sixteen foregrounds are loaded
  // but eight backgrounds, since a cell's attribute has three background bits.
  if (setaf && setab && colours >= 8) {
    caps.colours = colours >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
    for (int i = 0; i < (colours >= 16 ? 16 : 8); ++i) caps.fg[i] = Format(setaf, i, 0);
    for (int i = 0; i < 8; ++i) caps.bg[i] = Format(setab, i, 0);
  }
  caps.glyphs = lineDrawing ? GlyphOut::LineDrawing : GlyphOut::Utf8;
  caps.smacs = CapText("smacs");
  caps.rmacs = CapText("rmacs");
  const std::string acsc = CapText("acsc");
  // acsc is pairs of glyph name and terminal character: "qx" stores 'x' at acs['q']. An odd last
  // byte is ignored.
  for (size_t i = 0; i + 1 < acsc.size(); i += 2)
    caps.acs[static_cast<unsigned char>(acsc[i]) & 127] = acsc[i + 1];
  caps.cols = COLS;
  caps.rows = LINES;
  caps.bce = tigetflag(const_cast<char*>("bce")) > 0 ||
             InsideTmux(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  caps.clear = CapText("clear");
  caps.el = CapText("el");
  caps.ed = CapText("ed");
  const bool am = tigetflag(const_cast<char*>("am")) > 0, xenl = tigetflag(const_cast<char*>("xenl")) > 0;
  // Without xenl, writing the last column wraps at once, so WriteSpan leaves the bottom right cell
  // unwritten.
  caps.lastCellScrolls = am && !xenl;
}

#include "console/mouse.h"

namespace {
// The button byte of either form: low bits the button (3: released, in the
// old form), 32 motion, 64 the wheel, 4/8/16 the modifiers.
bool FromButtonCode(int code, bool released, MouseEvent& ev) {
  ev.mods = code & 28;
  const int low = code & 3;
  if (code & 64) {
    if (low > 1) return false;  // wheel left and right: nothing here uses them
    ev.kind = low == 0 ? MouseEvent::WheelUp : MouseEvent::WheelDown;
    ev.button = 0;
    return !released;
  }
  ev.button = low == 3 ? 0 : low + 1;
  if (code & 32) ev.kind = MouseEvent::Drag;
  else if (released || low == 3) ev.kind = MouseEvent::Release;
  else ev.kind = MouseEvent::Press;
  return true;
}

bool OnScreen(const MouseEvent& ev) { return ev.col >= 1 && ev.row >= 1; }
}  // namespace

MouseParse ParseMouseReport(const std::string& bytes, MouseEvent& ev, size_t& used, bool& valid) {
  static const std::string sgr = "\x1b[<", old = "\x1b[M";
  used = 0;
  valid = false;
  const size_t n = bytes.size();
  // The prefix so far must agree with one of the two forms.
  auto prefixOf = [&](const std::string& p) { return p.compare(0, n, bytes) == 0; };
  if (n < 3) return prefixOf(sgr) || prefixOf(old) ? MouseParse::Partial : MouseParse::NotMouse;

  if (bytes.compare(0, 3, old) == 0) {
    if (n < 6) return MouseParse::Partial;
    used = 6;
    ev = MouseEvent{};
    const int code = static_cast<unsigned char>(bytes[3]) - 32;
    ev.col = static_cast<unsigned char>(bytes[4]) - 32;
    ev.row = static_cast<unsigned char>(bytes[5]) - 32;
    valid = code >= 0 && FromButtonCode(code, false, ev) && OnScreen(ev);
    return MouseParse::Event;
  }
  if (bytes.compare(0, 3, sgr) != 0) return MouseParse::NotMouse;

  // ESC [ < code ; col ; row, then M pressed or m released.
  int field[3] = {0, 0, 0}, k = 0;
  bool digits = false, tooBig = false;
  for (size_t i = 3; i < n; ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (field[k] > 99999) tooBig = true;
      else field[k] = field[k] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && k < 2 && digits) {
      ++k;
      digits = false;
    } else if ((c == 'M' || c == 'm') && k == 2 && digits) {
      used = i + 1;
      ev = MouseEvent{};
      ev.col = field[1];
      ev.row = field[2];
      valid = !tooBig && FromButtonCode(field[0], c == 'm', ev) && OnScreen(ev);
      return MouseParse::Event;
    } else {
      // Broken off: what came so far is junk; the byte that broke it is not.
      used = i;
      return MouseParse::Event;
    }
    if (i > 3 + 24) {  // no real report is this long
      used = i + 1;
      return MouseParse::Event;
    }
  }
  return MouseParse::Partial;
}

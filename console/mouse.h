// Mouse reports of the xterm protocol, read from the bytes a terminal sends:
// SGR reports (mode 1006) and the older three-byte form, which terminals
// without mode 1006 send instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct MouseEvent {
  enum Kind : uint8_t { Press, Release, Drag, WheelUp, WheelDown };
  Kind kind = Press;
  int button = 0;  // 1 left, 2 middle, 3 right; 0 when the report does not say
  int col = 0, row = 0;  // 1-based cell
  int mods = 0;    // as reported: 4 Shift, 8 Meta, 16 Ctrl
  long long ms = 0;  // when it came (a steady clock), for telling double clicks
  bool operator==(const MouseEvent&) const = default;
};

enum class MouseParse {
  Event,     // a whole report at the front; `used` bytes make it
  NotMouse,  // the front is no mouse report
  Partial,   // the front is the start of one: wait for more bytes
};

// The report at the front of `bytes` (which start with ESC). A report whose
// numbers are out of range is junk and still consumed whole (Event with
// `valid` false), so no input can wedge the queue.
MouseParse ParseMouseReport(const std::string& bytes, MouseEvent& ev, size_t& used, bool& valid);

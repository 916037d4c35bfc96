// What the loops read: one queue of input events, in the order they came.
// The device queues what arrives; a command may put keys at the end of it.
#pragma once
#include <cstdint>

#include "console/keys.h"
#include "console/mouse.h"

struct InputEvent {
  enum Kind : uint8_t {
    Key,     // a keystroke, in `key`
    Mouse,   // a mouse report, in `mouse` (rows counted on the 25-row screen)
    Resize,  // the window changed size; the device has repainted already
    HangUp,  // the terminal is gone: nothing more will come
  };
  Kind kind = Key;
  KeyCode key = 0;
  MouseEvent mouse;
  bool operator==(const InputEvent&) const = default;
};

constexpr InputEvent KeyInput(KeyCode k) { return InputEvent{InputEvent::Key, k, {}}; }
constexpr InputEvent MouseInput(const MouseEvent& m) { return InputEvent{InputEvent::Mouse, 0, m}; }

/*
 * Plays a preset script of keys and mouse reports into the input queue, with no terminal behind
 * it. Gather moves one event per call, while Wait only tells whether one is left. Ending the
 * program, or an unlimited wait with nothing left, throws.
 */
#include <csignal>
#include <vector>

#include "console/console.h"
#include "console/device.h"

namespace {
std::vector<KeyCode> script;
size_t next = 0;
int presents = 0;
std::vector<std::pair<int, MouseEvent>> mice, nextMice;
size_t nextMouse = 0;

// The report's number counts the keys taken before it: 0 precedes the first key, 2 follows the
// second. Only the front report is tested, so a later one with a smaller number waits behind it.
bool MouseDue() {
  return nextMouse < mice.size() && static_cast<size_t>(mice[nextMouse].first) <= next;
}

void Present() { ++presents; }
// One event at a time, as the readers ask, so that a script's rest stays
// countable and keys stuffed by the program come before it.
void Gather() {
  if (MouseDue()) QueueInput(MouseInput(mice[nextMouse++].second));
  else if (next < script.size()) QueueInput(KeyInput(script[next++]));
}
bool Wait(int timeoutMs) {
  Present();
  if (InputQueued() || next < script.size() || MouseDue()) return true;
  // A timed wait runs out at once, without sleeping.
  if (timeoutMs >= 0) return false;
  throw ScriptEnded{};
}
void Flush() {}
void Bell() {}
[[noreturn]] void End(int code) { throw ProgramEnded{code}; }
[[noreturn]] void Lost() { throw ProgramEnded{128 + SIGHUP}; }
}  // namespace

const Device MemoryDevice = {Present, Gather, Wait, Flush, Bell, End, Lost};

void MemoryDeviceSetScript(const KeyCode* keys, int count) {
  script.assign(keys, keys + count);
  next = 0;
  presents = 0;
  // Reports take effect only here, so they must be set before the script; the next script starts
  // with none.
  mice = std::move(nextMice);
  nextMice.clear();
  nextMouse = 0;
}

void MemoryDeviceSetMouse(std::vector<std::pair<int, MouseEvent>> reports) {
  nextMice = std::move(reports);
}
int MemoryDeviceKeysLeft() { return static_cast<int>(script.size() - next); }
int MemoryDevicePresentCount() { return presents; }

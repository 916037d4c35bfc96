/*
 * Plays scripted keys and mouse reports to the program and counts presents. Poll and PollMouse
 * advance two positions that together fix the order of events. Reports are staged first and taken
 * over by MemoryDeviceSetScript, so MemoryDeviceSetMouse must be called before it.
 */
#include <vector>

#include "console/console.h"
#include "console/device.h"

namespace {
std::vector<KeyCode> script;
size_t next = 0;
int presents = 0;
std::vector<std::pair<int, MouseEvent>> mice, nextMice;
size_t nextMouse = 0;

bool MouseDue() {
  // Looks at the front report only, so reports must be in ascending index order.
  return nextMouse < mice.size() && static_cast<size_t>(mice[nextMouse].first) <= next;
}

void Present() { ++presents; }
bool Poll(KeyCode& key) {
  while (MouseDue()) {
    // Holds the next key back until PollMouse has taken the report due before it.
    if (MouseWanted) return false;
    ++nextMouse;  // no one here takes the mouse
  }
  if (next >= script.size()) return false;
  key = script[next++];
  return true;
}
bool PollMouse(MouseEvent& ev) {
  if (!MouseDue()) return false;
  ev = mice[nextMouse++].second;
  return true;
}
bool Wait(int timeoutMs) {
  Present();
  if (next < script.size() || (MouseWanted && MouseDue())) return true;
  if (timeoutMs >= 0) return false;
  throw ScriptEnded{};
}
void Flush() {}
void Bell() {}
[[noreturn]] void End(int code) { throw ProgramEnded{code}; }
}  // namespace

const Device MemoryDevice = {Present, Poll, Wait, Flush, Bell, End, PollMouse};

void MemoryDeviceSetScript(const KeyCode* keys, int count) {
  script.assign(keys, keys + count);
  next = 0;
  presents = 0;
  mice = std::move(nextMice);
  nextMice.clear();
  nextMouse = 0;
}

void MemoryDeviceSetMouse(std::vector<std::pair<int, MouseEvent>> reports) {
  nextMice = std::move(reports);
}
int MemoryDeviceKeysLeft() { return static_cast<int>(script.size() - next); }
int MemoryDevicePresentCount() { return presents; }

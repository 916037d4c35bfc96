#include <vector>

#include "console/device.h"

namespace {
std::vector<uint8_t> script;
size_t next = 0;
int presents = 0;

void Present() { ++presents; }
bool Poll(uint8_t& key) {
  if (next >= script.size()) return false;
  key = script[next++];
  return true;
}
bool Wait(int timeoutMs) {
  Present();
  if (next < script.size()) return true;
  if (timeoutMs >= 0) return false;
  throw ScriptEnded{};
}
void Flush() {}
void Bell() {}
[[noreturn]] void End(int code) { throw ProgramEnded{code}; }
}  // namespace

const Device MemoryDevice = {Present, Poll, Wait, Flush, Bell, End};

void MemoryDeviceSetScript(const uint8_t* keys, int count) {
  script.assign(keys, keys + count);
  next = 0;
  presents = 0;
}
int MemoryDeviceKeysLeft() { return static_cast<int>(script.size() - next); }
int MemoryDevicePresentCount() { return presents; }

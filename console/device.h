// The seam between the console and what shows it. A device is a plain table
// of functions; the program picks one at start-up.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/input.h"

struct Device {
  // Show the console's cells and cursor (only what changed, where possible).
  void (*present)();
  // Queue (QueueInput) what input has arrived, without waiting.
  void (*gather)();
  // Present, then block until input is queued, for at most `timeoutMs` (-1:
  // no limit); false when the time ran out first.
  bool (*waitInput)(int timeoutMs);
  // Drop input typed ahead that the device still holds.
  void (*flushInput)();
  // Sound the bell, or flash the screen where there is none.
  void (*bell)();
  // Give the terminal back and end the process with the code.
  void (*end)(int code);  // must not return
  // After a hang-up was read: put back what can be, never waiting for the
  // terminal, and end the process as the hang-up signal does.
  void (*lost)();  // must not return
};

extern const Device* ActiveDevice;
// Printed on stderr by the terminal device once the terminal is given back
// (the alternate screen would otherwise swallow a last message).
extern std::string ExitMessage;
void UseDevice(const Device* dev);

// The terminal device (ncursesw). StartTerminal returns false with a message
// in `why` when there is no usable terminal.
extern const Device TerminalDevice;
bool StartTerminal(const char** why);

// Set by the program: runs once when a signal ends the run (hang-up,
// termination, interrupt, or a fatal signal), after the terminal is given
// back and before the process dies. With `inHandler` it runs inside the
// signal's handler, where only async-signal-safe calls may be made.
extern void (*SignalEndHook)(int sig, bool inHandler);
// A line on stderr that never blocks; errors are ignored. Async-signal-safe.
void WriteErrorLine(const char* text);

// The in-memory device for tests: keys come from a script; when the script
// runs dry while the program waits, ScriptEnded is thrown (a wait with a time
// limit just times out); EndProgram throws ProgramEnded. Both are caught by
// the test harness only.
extern const Device MemoryDevice;
struct ScriptEnded {};
struct ProgramEnded { int code; };
void MemoryDeviceSetScript(const KeyCode* keys, int count);
// Mouse reports for the script set next: each comes before the key at its index
// (an index of the script's length: after the last key).
void MemoryDeviceSetMouse(std::vector<std::pair<int, MouseEvent>> reports);
int MemoryDeviceKeysLeft();
int MemoryDevicePresentCount();

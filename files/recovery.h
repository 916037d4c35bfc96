// Work that outlives the terminal: when a hang-up, a termination or a fatal
// signal ends the run, a design with unsaved changes goes to a recovery file,
// an ordinary version-2 screen file. Its name is the design's file with
// ".save" behind it, or talvor.save in the working directory when the design
// has no file (or that directory takes no new file); when the name is taken,
// the first free one of NAME.1, NAME.2, ... Nothing is ever written over an
// existing file.
//
// The bytes and names are made ready after every command that changes the
// design, so that a fatal signal's handler only has to write them.
#pragma once
#include <cstddef>

// Sets the hooks of the design history and the terminal.
void InstallRecovery();

enum class Recovery { NothingToSave, Written, Failed };

// Writes the design as the last command left it. With `asyncSafe` only
// async-signal-safe calls are made (a fatal signal's handler); otherwise the
// shared safe writer is used. `where` receives the file's name (cut to `cap`).
Recovery WriteRecoveryFile(bool asyncSafe, char* where, size_t cap);

// The line stderr gets for that outcome, the name with its control characters
// escaped as the command line escapes them (async-signal-safe); "" for
// NothingToSave.
void RecoveryLine(Recovery r, const char* where, char* line, size_t cap);

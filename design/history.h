// Undo and redo of whole commands, and whether the design holds work that no
// file has. The command loop brackets every command with BeginDesignCommand and
// EndDesignCommand: a command that changed the design becomes one step, one
// that changed nothing (cancelled, refused, a dialog only) none.
//
// What counts is the design itself: the objects in use, the occupancy grid,
// the GET order, the colours, home and start coordinates. The design cursor
// and the current slot are not a change; a step still carries both so that
// undo puts the cursor back where the change was made.
//
// A step holds only what differs, compactly (see history.cpp), so the last
// kUndoSteps steps stay small; older ones are dropped.
#pragma once
#include <cstddef>
#include <string>

#include "design/model.h"

constexpr int kUndoSteps = 1000;

// No steps; the design as it is now counts as saved, with no file (start-up,
// fresh editor).
void ResetHistory();

void BeginDesignCommand();
void EndDesignCommand();

// One step back or forward: the design model, the cursor and the current
// slot as they were, and the screen redrawn. False, with nothing touched,
// when there is no step.
bool UndoStep();
bool RedoStep();
// The key commands (Alt-U/Ctrl-Z, Alt-Y/Ctrl-Y): quiet when there is nothing.
void UndoCommand();
void RedoCommand();

// Whether the design differs from what was last loaded, saved or started new:
// in what a screen file holds (objects in use with the fields their kind
// stores, colours, coordinates, GET order), so a save that keeps less (a
// version 1 file) leaves the rest unsaved.
bool DesignChanged();
// `held` is what `file` gives back ("" for a new screen), a screen file of
// `version` (0 for none). Called by load, save and new screen; the command's
// own step still follows and carries the file and saved state, so undoing a
// load or a new screen brings back the file the design had before.
void MarkDesignSaved(const DesignModel& held, const std::string& file, int version);
// The file last loaded or saved, "" when there is none, and its version.
const std::string& DesignFile();
int DesignFileVersion();
// The design as the last command left it (between commands, the design itself).
const DesignModel& CommittedDesign();

// Set by the recovery writer, which keeps its copy of the design ready for a
// hang-up; runs after every change of the committed design or of its saved
// state.
extern void (*KeepRecoveryCopy)();

// For tests and the benchmark: steps kept, how many can be undone now, and the
// bytes the steps take (their records and buffers).
int HistorySteps();
int UndoableSteps();
size_t HistoryBytes();

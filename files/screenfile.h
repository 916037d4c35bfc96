// Screen files in the editor: the load and save commands over the codec of
// files/screencodec.h.
#pragma once
#include <string>

#include "design/model.h"

// The decoded design becomes the one design and is drawn.
void UseLoadedDesign(const DesignModel& loaded);

// The commands: Alt-L, and Alt-F (version 2) / Alt-X (version 1).
void LoadScreenFile();
void SaveScreenFile(int version);
// Ctrl-S: the design to its own file in the file's version at once (asking
// for a name as Alt-F only when it has none), then a note of where it went.
void SaveNow();
// Before a command drops the design (quit, new screen, load): with unsaved
// changes, asks whether to save them first. True when the command may go on
// (nothing unsaved, N, or Y and the save worked); false on Esc or a save that
// did not happen.
bool SaveChangesFirst();

// The name typed at the load prompt as the picker's mask: trailing blanks
// removed, ".dat" added to a name with "*" whose file part has no ".".
std::string PickerMask(const std::string& typed);

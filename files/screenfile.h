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

// The name typed at the load prompt as the picker's mask: trailing blanks
// removed, ".dat" added to a name with "*" whose file part has no ".".
std::string PickerMask(const std::string& typed);

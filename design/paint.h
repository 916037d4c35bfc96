// A design drawn into the console's cells: the screen colours, then each
// object in its own (a box's frame, a SAY's text or name, a GET's name filled
// out with underscores). Works on any DesignModel and needs no terminal, so
// the command line draws with it too.
#pragma once
#include "console/console.h"
#include "design/model.h"

// The object in its colours; the colours stay set.
void PaintObject(const ScreenObject& o);
// The whole design; afterwards the design's colours for new objects are set.
void PaintDesign(const DesignModel& d);

// The design cursor, its marker (the cell's colours swapped) and PickPoint.
#pragma once
#include <cstdint>

#include "console/keys.h"

void MoveMarker(int col, int row);
void PlaceMarker(int col, int row);
// Moves the design cursor for one of the ten cursor keys; false for any other key.
bool MoveCursorByKey(KeyCode key);
// Lets the user move the design cursor until Enter or Esc; true when Esc ended it.
bool PickPoint();

struct MouseEvent;
// The design cell of a mouse report; false when it lies outside the design.
bool MouseCell(const MouseEvent& ev, int& col, int& row);
// The next PickPoint ends at once on this cell, as if it had been picked
// (the command loop starts a command from a drag this way).
void PresetPick(int col, int row);
void CancelPresetPick();

// An object given a new extent (and record) in one go, for the box edit and
// the mouse drags that resize a box or widen a GET.
#pragma once
#include "design/model.h"

// Puts `to` in the slot where it fits: refused, with `overlapMessage` or the
// boundary message and nothing changed, where it would overlap another
// object or leave the screen. The screen follows; the marker stays on the
// design cursor.
bool ReshapeObject(int slot, const ScreenObject& to, const char* overlapMessage);

// For a press on (col, row): the box whose corner it is, with the opposite
// corner, or the GET whose last cell it is; 0 for any other cell.
int BoxCornerAt(int col, int row, int& oppositeCol, int& oppositeRow);
int GetEndAt(int col, int row);

// The mouse drag's end: the box's corner to (col, row), the other corner
// fixed; the GET's last column to `col` (its width follows, 1 to 99).
void DragBoxCorner(int slot, int fixedCol, int fixedRow, int col, int row);
void DragGetEnd(int slot, int col);

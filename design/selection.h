// The objects picked with F3, for the commands that act on a group. The
// selection is a view of the design, never part of it: it is shown by
// drawing its objects with their colours swapped, and nothing is saved.
#pragma once
#include <vector>

#include "design/model.h"

extern bool Selected[kMaxObjects + 1];

// Whether some object in use is selected.
bool SelectionStands();
int SelectedCount();
// The selected objects in use, by slot.
std::vector<int> SelectedSlots();
// The cells the slot owns with their colours swapped, bright and blink bits
// dropped (DrawObject calls it for a selected object).
void InvertObjectCells(int slot);
// The selected objects drawn in their own colours again and the selection
// emptied; the marker stays on the design cursor.
void DropSelection();
// The selection emptied without drawing (the design was replaced).
void ForgetSelection();

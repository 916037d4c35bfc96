// Drawing the objects of the design in their own colours.
#pragma once

void DrawBox(int slot);
void DrawSay(int slot);
void DrawGet(int slot);
void DrawObject(int slot);
void RedrawDesign();

// Blanks the cells and frees them in the grid (a box: its frame only).
void EraseObjectCells(int top, int left, int bottom, int right);
// The one design emptied and the screen cleared, marker at the top left.
void ClearDesign();

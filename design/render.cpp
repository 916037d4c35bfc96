/*
 * Paints the object table onto the console and takes cells away again. DrawObject paints one
 * object and then, if it is selected, swaps its colours on the screen; RedrawDesign does this for
 * each slot in use after clearing. EraseObjectCells and ClearDesign change the occupancy map along
 * with the screen, 0 meaning a free cell.
 */
#include "design/render.h"

#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/paint.h"
#include "design/selection.h"

namespace {

void NewObjectColours() {
  SetForeground(Design.NewForeground);
  SetBackground(Design.NewBackground);
}

// In its own colours; drawing leaves the colours of new objects set.
void Draw(int slot) {
  PaintObject(ObjectTable[slot]);
  NewObjectColours();
}
}  // namespace

void DrawBox(int slot) { Draw(slot); }
void DrawSay(int slot) { Draw(slot); }
void DrawGet(int slot) { Draw(slot); }

void DrawObject(int slot) {
  switch (ObjectTable[slot].Kind) {
    case 'B': DrawBox(slot); break;
    case 'S': DrawSay(slot); break;
    case 'G': DrawGet(slot); break;
    default: return;
  }
  // Must follow the painting: the swap works on the cells as the screen holds them, so a second
  // swap without a repaint would undo the first.
  if (Selected[slot]) InvertObjectCells(slot);
}

void RedrawDesign() {
  SetForeground(Design.ScreenForeground);
  SetBackground(Design.ScreenBackground);
  ClearScreen();
  NewObjectColours();
  for (int s = 1; s <= kMaxObjects; ++s) {
    if (!ObjectTable[s].InUse) continue;
    RegisterObject(s);
    DrawObject(s);
  }
  // Last, as painting an object over the marker's cell would wipe it.
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void EraseObjectCells(int top, int left, int bottom, int right) {
  SetForeground(Design.ScreenForeground);
  SetBackground(Design.ScreenBackground);
  auto blank = [](int row, int col) {
    if (!OnScreen(col, row)) return;
    OccupancyMap[row][col] = 0;
    GotoCell(col, row);
    PutChar(' ');
  };
  if (top == bottom) {
    for (int c = left; c <= right; ++c) blank(top, c);
  } else {
    // Only the frame goes, so objects inside a box stay. Corners are visited twice, which does no
    // harm.
    for (int c = left; c <= right; ++c) {
      blank(top, c);
      blank(bottom, c);
    }
    for (int r = top; r <= bottom; ++r) {
      blank(r, left);
      blank(r, right);
    }
  }
}

void ClearDesign() {
  SetForeground(7);
  SetBackground(0);
  Design.ScreenBackground = 0;
  Design.ScreenForeground = 7;
  ClearScreen();
  Design.NewForeground = 7;
  Design.NewBackground = 0;
  Design.CursorRow = 1;
  Design.CursorCol = 1;
  Design.HomeRow = Design.HomeCol = Design.StartRow = Design.StartCol = 0;
  GetOrder.NextPosition = 1;
  GotoCell(1, 1);
  InvertCell();
  Design.CurrentSlot = 0;
  // Not DropSelection, which would draw the old objects onto the cleared screen while they still
  // count as in use.
  ForgetSelection();
  for (int s = 1; s <= kMaxObjects; ++s) ObjectTable[s].InUse = false;
  for (auto& row : OccupancyMap)
    for (auto& c : row) c = 0;
}

/*
 * Moves an object to a new extent while the object table, the occupancy map and the screen stay in
 * step. The drag functions change a copy of the record and hand it to ReshapeObject, which either
 * puts it in place and repaints or restores the old one. BoxCornerAt and GetEndAt find the slot
 * that a press has hold of.
 */
#include "design/reshape.h"

#include <algorithm>
#include <utility>

#include "console/console.h"
#include "design/cursor.h"
#include "design/render.h"
#include "dialogs/boxes.h"

bool ReshapeObject(int slot, const ScreenObject& to, const char* overlapMessage) {
  if (to.Top < 1 || to.Bottom > 25 || to.Left < 1 || to.Right > 80 || to.Top > to.Bottom || to.Left > to.Right) {
    Refuse("Coordinates are greater than boundary");
    return false;
  }
  const ScreenObject old = ObjectTable[slot];
  // The object's own cells are freed first, or the new extent would collide with the old one
  // wherever they share cells.
  UnregisterObject(slot);
  ObjectTable[slot] = to;
  if (!RegisterObject(slot)) {
    ObjectTable[slot] = old;
    RegisterObject(slot);
    Refuse(overlapMessage);
    return false;
  }
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();  // the marker off while the cells change
  SetForeground(Design.ScreenForeground);
  SetBackground(Design.ScreenBackground);
  for (int r = old.Top; r <= old.Bottom; ++r)
    for (int c = old.Left; c <= std::min<int>(old.Right, 80); ++c) {
      if (old.Kind == 'B' && r != old.Top && r != old.Bottom && c != old.Left && c != old.Right) continue;
      // Owned cells are left alone: a box cut from columns 10-20 to 10-15 blanks 16-20 of its top
      // row, while 10-15 are painted by DrawObject.
      if (OccupancyMap[r][c]) continue;
      GotoCell(c, r);
      PutChar(' ');
    }
  DrawObject(slot);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
  return true;
}

// The opposite corner is set only when a slot is returned.
int BoxCornerAt(int col, int row, int& oppositeCol, int& oppositeRow) {
  const int slot = ObjectAt(row, col);
  if (!slot) return 0;
  const ScreenObject& o = ObjectTable[slot];
  if (o.Kind != 'B' || (row != o.Top && row != o.Bottom) || (col != o.Left && col != o.Right)) return 0;
  oppositeRow = row == o.Top ? o.Bottom : o.Top;
  oppositeCol = col == o.Left ? o.Right : o.Left;
  return slot;
}

int GetEndAt(int col, int row) {
  const int slot = ObjectAt(row, col);
  if (!slot) return 0;
  const ScreenObject& o = ObjectTable[slot];
  // A one-character GET (types C and L) has no width to change.
  return o.Kind == 'G' && col == o.Right && o.DataType != 'C' && o.DataType != 'L' ? slot : 0;
}

// The corner may cross the fixed one: fixed at column 10 and dragged to column 4, the box spans 4
// to 10.
void DragBoxCorner(int slot, int fixedCol, int fixedRow, int col, int row) {
  ScreenObject to = ObjectTable[slot];
  to.Top = static_cast<uint8_t>(std::min(fixedRow, row));
  to.Bottom = static_cast<uint8_t>(std::max(fixedRow, row));
  to.Left = static_cast<uint8_t>(std::min(fixedCol, col));
  to.Right = static_cast<uint8_t>(std::max(fixedCol, col));
  ReshapeObject(slot, to, "Box overlaps with another object");
}

void DragGetEnd(int slot, int col) {
  ScreenObject to = ObjectTable[slot];
  // A column left of the GET's start gives width 1; Left 70 and col 75 give 6.
  const int width = std::clamp(col - to.Left + 1, 1, 99);
  to.DisplayLength = static_cast<uint8_t>(width);
  to.Right = static_cast<uint8_t>(to.Left + width - 1);
  ReshapeObject(slot, to, "Variable overlaps with another object");
}

/*
 * Changes an object within its own slot. A box is reshaped by picking a new corner; a SAY or GET
 * goes through its form, which writes straight into the live record, and is then fitted back into
 * the grid at its new width. CurrentSlot points at the object meanwhile because the forms work on
 * that slot, and it is put back on each way out.
 */
#include "commands/edit.h"

#include <algorithm>

#include "commands/common.h"
#include "commands/objdialogs.h"
#include "console/console.h"
#include "console/keys.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "design/reshape.h"
#include "dialogs/boxes.h"

namespace {
// The corner of the box nearest the cursor moves, with the same picks as
// Alt-B, the opposite one stays; then single or double. Esc at either step
// leaves the box as it was.
void EditBox(int slot) {
  const ScreenObject old = ObjectTable[slot];
  const int cr = Design.CursorRow, cc = Design.CursorCol;
  // A tie goes to the top or left edge. With rows 5 to 15 and the cursor on row 8, the distances
  // are 3 and 7, so the top row moves and row 15 stays.
  const int row = cr - old.Top <= old.Bottom - cr ? old.Top : old.Bottom;
  const int col = cc - old.Left <= old.Right - cc ? old.Left : old.Right;
  const int fixedRow = row == old.Top ? old.Bottom : old.Top;
  const int fixedCol = col == old.Left ? old.Right : old.Left;
  GotoCell(cc, cr);
  Design.CursorRow = static_cast<uint8_t>(row);
  Design.CursorCol = static_cast<uint8_t>(col);
  MoveMarker(col, row);
  const bool cancelled = PromptPickCornerFrom("Move cursor to new corner for box and hit enter", fixedCol, fixedRow);
  CursorOff();
  if (cancelled) return;
  ScreenObject to = old;
  // The pick may lie beyond the fixed corner, so the edges are sorted again: fixed row 15 and
  // picked row 20 give Top 15 and Bottom 20.
  to.Top = static_cast<uint8_t>(std::min<int>(fixedRow, Design.CursorRow));
  to.Bottom = static_cast<uint8_t>(std::max<int>(fixedRow, Design.CursorRow));
  to.Left = static_cast<uint8_t>(std::min<int>(fixedCol, Design.CursorCol));
  to.Right = static_cast<uint8_t>(std::max<int>(fixedCol, Design.CursorCol));
  // The new corners are tried before the question, so a refusal comes at once.
  if (!ReshapeObject(slot, to, "Box overlaps with another object")) return;
  const uint8_t answer = AskKey(true, -1, -1, "Double Box");
  CursorOff();
  if (answer == 27) {
    // The new corners already stand by now, so Esc has to reshape the box back to the saved
    // record.
    ReshapeObject(slot, old, "Box overlaps with another object");
    return;
  }
  to.DoubleFrame = answer == 'Y';
  ReshapeObject(slot, to, "Box overlaps with another object");
}
}  // namespace

void EditObject() {
  int slot = ObjectAtCursor();
  if (slot == 0) return;
  const uint8_t formerSlot = Design.CurrentSlot;
  Design.CurrentSlot = static_cast<uint8_t>(slot);
  ScreenObject& o = ObjectTable[slot];

  if (o.Kind == 'B') {
    EditBox(slot);
    Design.CurrentSlot = formerSlot;
    return;
  }

  // Kept because the form may overwrite them, while the erase and a refusal below still need them.
  const uint8_t oldLength = o.DisplayLength, oldDecimals = o.Decimals;
  const uint8_t oldTop = o.Top, oldLeft = o.Left, oldBottom = o.Bottom, oldRight = o.Right;
  bool cancelled;
  DataTypeAnswer = std::string(1, o.DataType);
  if (o.Kind == 'G') {
    cancelled = GetDialog();
  } else {
    SayKindAnswer = std::string(1, o.SayKind);
    // Confirms the first page with the present kind: the user starts on the second.
    FlushKeys();
    StuffKey(key::Enter);
    cancelled = SayDialog();
  }
  if (cancelled) {
    Design.CurrentSlot = formerSlot;
    return;
  }

  // The old cells go first, else the object would collide with itself in the scan.
  EraseObjectCells(oldTop, oldLeft, oldBottom, oldRight);
  bool overlaps = false;
  // Right can lie past the grid: Left 70 with length 20 gives 89, so the scan stops at 80 and the
  // width is refused separately.
  for (int c = o.Left; c <= std::min<int>(o.Right, 80); ++c)
    if (OccupancyMap[o.Top][c] != 0) overlaps = true;
  const bool tooLong = o.Right > 80;
  if (!overlaps && !tooLong) {
    RegisterObject(slot);
  } else {
    Notice(overlaps ? "Objects overlap" : "New size is too long");
    o.Top = oldTop;
    o.Left = oldLeft;
    o.Bottom = oldBottom;
    o.Right = oldRight;
    o.DisplayLength = oldLength;
    o.Decimals = oldDecimals;
    RegisterObject(slot);
  }

  if (o.Kind == 'G')
    DrawGet(slot);
  else
    DrawSay(slot);
  Design.CursorRow = o.Bottom;
  Design.CursorCol = CursorColumn(o.Right);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
  Design.CurrentSlot = formerSlot;
}

/*
 * Runs the form for the object under the cursor and fits the result back into the occupancy map.
 * The forms find their object through Design.CurrentSlot, so it is pointed at this object
 * meanwhile and set back on each return after that. A new extent that overlaps something or passes
 * column 80 is replaced by the former one, together with the former length and decimals.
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
#include "dialogs/boxes.h"

void EditObject() {
  int slot = ObjectAtCursor();
  if (slot == 0) return;
  const uint8_t formerSlot = Design.CurrentSlot;
  Design.CurrentSlot = static_cast<uint8_t>(slot);
  ScreenObject& o = ObjectTable[slot];

  if (o.Kind == 'B') {
    Notice("You can only edit a GET variable or a string");
    Design.CurrentSlot = formerSlot;
    return;
  }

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

  // The old cells have to go first, or the object would collide with itself in the test below.
  EraseObjectCells(oldTop, oldLeft, oldBottom, oldRight);
  bool overlaps = false;
  // With Left 75 and Right 84 only columns 75 to 80 are looked up; the excess is caught by
  // tooLong.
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

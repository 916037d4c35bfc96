/*
 * Builds a box between the design cursor and a second, picked corner. The slot is claimed first,
 * and the box is coloured and drawn only once its cells are registered; giving up earlier just
 * frees the slot.
 */
#include "commands/box.h"

#include <utility>

#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"

// Returns the lowest free slot through Design.CurrentSlot, 0 if none. It is already marked InUse,
// so a caller that gives up must clear that.
bool AllocateSlot() {
  Design.CurrentSlot = 0;
  for (int s = 1; s <= kMaxObjects; ++s) {
    if (ObjectTable[s].InUse) continue;
    ObjectTable[s].InUse = true;
    Design.CurrentSlot = static_cast<uint8_t>(s);
    return true;
  }
  Notice("You have exceeded maximum items");
  return false;
}

void CreateBox() {
  if (!AllocateSlot()) return;
  ScreenObject& o = ObjectTable[Design.CurrentSlot];
  // Saved before the pick, which moves the design cursor.
  o.Top = Design.CursorRow;
  o.Left = Design.CursorCol;
  o.Kind = 'B';

  bool cancelled = PromptPickCorner("Move cursor to opposite corner for box and hit enter");
  CursorOff();
  if (cancelled) {
    o.InUse = false;
    return;
  }

  // Any corner may have been the starting one.
  o.Bottom = Design.CursorRow;
  o.Right = Design.CursorCol;
  // Started on row 10 and picked on row 4: Top 4, Bottom 10.
  if (o.Bottom < o.Top) std::swap(o.Top, o.Bottom);
  if (o.Right < o.Left) std::swap(o.Left, o.Right);

  if (!RegisterObject(Design.CurrentSlot)) {
    Refuse("Box overlaps with another object");
    o.InUse = false;
    return;
  }
  o.Foreground = Design.NewForeground;
  o.Background = Design.NewBackground;

  // The box is in the map already, so this question has no way out.
  uint8_t answer;
  do {
    answer = AskKey(true, -1, -1, "Double Box");
    CursorOff();
  } while (answer == 27);
  o.DoubleFrame = answer == 'Y';

  DrawBox(Design.CurrentSlot);
  // After the swaps this is the lower-right corner, whichever was picked.
  Design.CursorRow = o.Bottom;
  Design.CursorCol = o.Right;
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

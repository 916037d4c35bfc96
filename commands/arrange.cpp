#include "commands/arrange.h"

#include "commands/box.h"
#include "commands/common.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"

namespace {
// Would an object of this extent, its upper-left on the design cursor, pass
// row 25 or column 80?
bool PastBoundary(const ScreenObject& o) {
  return Design.CursorRow + (o.Bottom - o.Top) > 25 || Design.CursorCol + (o.Right - o.Left) > 80;
}

// Puts the object's upper-left corner on the design cursor, keeping its size.
void PlaceAtCursor(ScreenObject& o, int height, int width) {
  o.Top = Design.CursorRow;
  o.Left = Design.CursorCol;
  o.Bottom = static_cast<uint8_t>(Design.CursorRow + height);
  o.Right = static_cast<uint8_t>(Design.CursorCol + width);
}

// The copy's variable; a blank answer keeps the source's, as a variable
// needs a name.
std::string NewVariableName(const std::string& source) {
  const std::string name = TrimRight(InputBox(true, -1, -1, 50, "Enter new variable", source));
  return name.empty() ? source : name;
}

void FreeCellsOf(int slot) {
  const ScreenObject& o = ObjectTable[slot];
  auto freeCell = [slot](int r, int c) {
    if (OccupancyMap[r][c] == slot) OccupancyMap[r][c] = 0;
  };
  if (o.Kind == 'B') {
    for (int c = o.Left; c <= o.Right; ++c) freeCell(o.Top, c), freeCell(o.Bottom, c);
    for (int r = o.Top; r <= o.Bottom; ++r) freeCell(r, o.Left), freeCell(r, o.Right);
  } else {
    for (int c = o.Left; c <= o.Right; ++c) freeCell(o.Top, c);
  }
}
}  // namespace

void MoveObject() {
  int slot = ObjectAtCursor();
  if (slot == 0) return;
  ScreenObject& o = ObjectTable[slot];
  const ScreenObject old = o;

  bool cancelled = PromptPick("Move cursor to new location for upper-left of object and hit enter");
  CursorOff();

  // Tested also after Esc: the message tells the user why nothing happened.
  if (PastBoundary(old)) {
    Refuse("Coordinates are greater than boundary");
    return;
  }

  PlaceAtCursor(o, old.Bottom - old.Top, old.Right - old.Left);
  // The old cells go first, so the new place may overlap them.
  EraseObjectCells(old.Top, old.Left, old.Bottom, old.Right);
  bool registered = RegisterObject(slot);
  if (!registered || cancelled) {
    if (!registered) {
      Notice("Objects overlap");
    } else {
      FreeCellsOf(slot);  // the screen there was never drawn on
    }
    GotoCell(Design.CursorCol, Design.CursorRow);
    InvertCell();  // the marker comes back with PlaceMarker below
    o.Top = old.Top;
    o.Bottom = old.Bottom;
    o.Left = old.Left;
    o.Right = old.Right;
    RegisterObject(slot);
  }
  DrawObject(slot);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void CopyObject() {
  int source = ObjectAtCursor();
  if (source == 0) return;

  bool cancelled = PromptPick("Move to upper-left location of new object and hit enter");
  CursorOff();
  if (cancelled) return;

  if (PastBoundary(ObjectTable[source])) {
    Refuse("Coordinates greater than boundary");
    return;
  }
  if (!AllocateSlot()) return;
  int slot = Design.CurrentSlot;
  const ScreenObject& src = ObjectTable[source];
  ScreenObject& o = ObjectTable[slot];
  o = src;
  o.InUse = true;
  PlaceAtCursor(o, src.Bottom - src.Top, src.Right - src.Left);

  // The source is still in the map, so a copy onto itself is refused too.
  if (!RegisterObject(slot)) {
    Notice("Objects overlap");
    o.InUse = false;
    return;
  }
  switch (o.Kind) {
    case 'B': DrawObject(slot); break;
    case 'S':
      if (o.SayKind == 'V') o.VarName = NewVariableName(o.VarName);
      DrawSay(slot);
      break;
    case 'G':
      AppendGet(slot);
      o.VarName = NewVariableName(o.VarName);
      DrawGet(slot);
      break;
    default: break;
  }
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void DeleteObject() {
  int slot = ObjectAtCursor();
  if (slot == 0) return;
  uint8_t answer = AskKey(true, -1, -1, "Delete Item");
  CursorOff();
  if (answer != 'Y') return;
  RemoveObject(slot);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void CentreObject() {
  int slot = ObjectAtCursor();
  if (slot == 0) return;
  Design.CurrentSlot = static_cast<uint8_t>(slot);
  ScreenObject& o = ObjectTable[slot];
  const int oldLeft = o.Left, oldRight = o.Right;
  const int width = oldRight - oldLeft + 1;
  // A full-width object stays where it is instead of starting at column 0.
  const int left = std::max(1, 40 - width / 2);
  o.Left = static_cast<uint8_t>(left);
  o.Right = static_cast<uint8_t>(left + (oldRight - oldLeft));

  EraseObjectCells(o.Top, oldLeft, o.Bottom, oldRight);
  if (!RegisterObject(slot)) {
    Notice("Objects overlap");
    o.Left = static_cast<uint8_t>(oldLeft);
    o.Right = static_cast<uint8_t>(oldRight);
    RegisterObject(slot);
  }
  DrawObject(slot);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

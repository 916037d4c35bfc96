#include "commands/place.h"

#include "commands/box.h"
#include "commands/common.h"
#include "commands/objdialogs.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "dialogs/strings.h"

namespace {
// Refuses an object that runs past column 80 or onto another object; the slot
// is given back then.
bool FitAndRegister(int slot, const char* overlapMessage) {
  ScreenObject& o = ObjectTable[slot];
  if (o.Right > 80) {
    Notice("String is too long");
    o.InUse = false;
    return false;
  }
  if (o.Kind == 'G') {
    o.Foreground = Design.NewBackground;
    o.Background = Design.NewForeground;
  } else {
    o.Foreground = Design.NewForeground;
    o.Background = Design.NewBackground;
  }
  if (!RegisterObject(slot)) {
    Notice(overlapMessage);
    o.InUse = false;
    return false;
  }
  return true;
}

// The design cursor goes to the new object's last cell.
void CursorToEnd(const ScreenObject& o) {
  Design.CursorRow = o.Bottom;
  Design.CursorCol = CursorColumn(o.Right);
  if (o.Right < o.Left) {
    // Nothing was drawn over the marker on the start cell: take it off there.
    GotoCell(o.Left, o.Top);
    InvertCell();
  }
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

// The current slot made a new object of the kind at the design cursor, its
// fields blank for the form (the variable's too, unless the import filled them).
ScreenObject& StartObject(char kind, bool blankVariable) {
  ScreenObject& o = ObjectTable[Design.CurrentSlot];
  o.Top = o.Bottom = Design.CursorRow;
  o.Left = Design.CursorCol;
  o.Kind = kind;
  o.Picture = Spaces(75);
  if (blankVariable) {
    o.VarName = Spaces(50);
    o.DisplayLength = o.Decimals = 0;
    DataTypeAnswer = " ";
  }
  return o;
}
}  // namespace

void PlaceSay() {
  if (!AllocateSlot()) return;
  int slot = Design.CurrentSlot;
  ScreenObject& o = StartObject('S', true);
  o.DataType = ' ';
  o.Text = Spaces(77);
  SayKindAnswer = " ";

  if (SayDialog()) {
    o.InUse = false;
    return;
  }
  // A refused place keeps the text: the user picks another cell for it, or
  // gives it up with Esc.
  while (!FitAndRegister(slot, "String overlaps with another object")) {
    CursorOff();
    const bool cancelled = PromptPick("Move cursor to a free place for the string and hit enter");
    CursorOff();
    if (cancelled) {
      GotoCell(Design.CursorCol, Design.CursorRow);
      return;
    }
    o.InUse = true;
    const int width = o.Right - o.Left;
    o.Top = o.Bottom = Design.CursorRow;
    o.Left = Design.CursorCol;
    o.Right = RightColumn(o.Left + width);
  }
  DrawSay(slot);
  CursorToEnd(o);
}

void PlaceGet(bool fromImport) {
  if (!fromImport && !AllocateSlot()) return;
  int slot = Design.CurrentSlot;
  if (slot == 0) return;  // the import found no free slot
  ScreenObject& o = StartObject('G', !fromImport);
  o.Range = Spaces(10);
  o.Prefield = Spaces(79);
  o.Valid = Spaces(79);

  if (GetDialog()) {
    o.InUse = false;
    return;
  }
  if (!FitAndRegister(slot, "Variable overlaps with another object")) return;
  DrawGet(slot);
  CursorToEnd(o);
  AppendGet(slot);
}

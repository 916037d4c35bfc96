/*
 * Lets the user type a colour pair by number beside a live sample, for the screen, for new objects
 * or for one object. ColorDialog works on entryFg and entryBg and writes the caller's two bytes
 * only after a confirmed save. It puts the former screen back before it returns, so drawing with
 * the new colours is left to the callers.
 */
#include "commands/colors.h"

#include <string>

#include "commands/common.h"
#include "console/colors.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/read.h"

namespace {
// The pair being chosen, read by the sample routine.
double entryFg = 0, entryBg = 0;

void DrawSample() {
  SetSayGetAttrs(MakeAttr(WholeByte(entryFg), WholeByte(entryBg)), 112);
  SayAt(10, 33, "Color");
}
}  // namespace

void ShowColorSample() {
  DrawSample();
  // DrawSample leaves the sample's colours set, so the form's own are put back here.
  SetSayGetAttrs(7, 112);
  ValidResult = true;
}

bool ColorDialog(uint8_t& foreground, uint8_t& background) {
  SavedScreen before;
  SaveScreen(before);
  std::string answer = "N";
  // Kept outside the function because the valid routine takes no arguments and has to find the
  // numbers being typed.
  entryFg = foreground;
  entryBg = background;

  FrameFillAttr = 0;
  FrameFill = true;
  DrawFrame(9, 30, 15, 49, kDoubleFrame);
  DrawFrame(18, 18, 24, 62, kSingleFrame);
  SayAt(19, 19, "Foreground");
  SayAt(22, 19, "Background");
  for (int i = 0; i <= 15; ++i) {
    // Two columns for each colour: 0 starts at column 30 and 15 at column 60, inside the frame
    // that ends at 62.
    const int c = 30 + 2 * i;
    SetSayGetAttrs(MakeAttr(0, i), 112);
    SayAt(19, c, "  ");
    SayAt(20, c, IntText(i, 2));
    SetSayGetAttrs(MakeAttr(i, 0), 112);
    SayAt(22, c, "XX");
    SayAt(23, c, IntText(i, 2));
  }
  DrawSample();
  SetSayGetAttrs(7, 112);
  SayAt(11, 31, "Foreground:");
  SayAt(12, 31, "Background:");
  SayAt(13, 31, "Save (Y or N)?:");

  GetNumber(11, 43, entryFg, 2, 0, "99");
  SetGetValid(ShowColorSample);
  GetNumber(12, 43, entryBg, 2, 0, "99");
  SetGetValid(ShowColorSample);
  GetString(13, 46, answer, 1, "Y");
  ReadGets();

  const bool saved = SaveAnswered(answer);
  if (saved) {
    foreground = WholeByte(entryFg);
    background = WholeByte(entryBg);
  }
  RestoreScreen(before);
  return saved;
}

void SetScreenColors() {
  ColorDialog(Design.ScreenForeground, Design.ScreenBackground);
  RedrawDesign();
}

void SetNewObjectColors() {
  ColorDialog(Design.NewForeground, Design.NewBackground);
  GotoCell(Design.CursorCol, Design.CursorRow);
  SetForeground(Design.NewForeground);
  SetBackground(Design.NewBackground);
}

void SetObjectColors() {
  int slot = ObjectAtCursor();
  if (slot == 0) return;
  ScreenObject& o = ObjectTable[slot];
  ColorDialog(o.Foreground, o.Background);
  GotoCell(Design.CursorCol, Design.CursorRow);
  DrawObject(slot);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

// Quit, new screen and the help screen.
#include "console/console.h"
#include "console/device.h"
#include "design/editor.h"
#include "design/model.h"
#include "dialogs/boxes.h"

void QuitProgram() {
  uint8_t answer = AskKey(true, -1, -1, "Are you sure?");
  if (answer == 'Y') {
    SetForeground(7);
    SetBackground(0);
    ClearScreen();
    CursorOn();
    // Shown before the end: a terminal without an alternate screen keeps it.
    if (ActiveDevice) ActiveDevice->present();
    EndProgram(0);
  }
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

void NewScreen() {
  uint8_t answer = AskKey(true, -1, -1, "Are you sure?");
  CursorOff();
  if (answer == 'Y') ClearDesign();
}

namespace {
struct HelpLine {
  int row;  // screen row
  const char* left;
  int secondCol;  // screen column of the second entry, 0 for none
  const char* right;
};

const HelpLine kHelp[] = {
    {2, "                                 TALVOR v2.0", 0, nullptr},
    {3, "======== Screen Commands ========", 42, "======== Object Commands ========"},
    {4, "ALT-A = Change Screen's color", 42, "ALT-B = Create a Box"},
    {5, "ALT-I = Change colors for new object", 42, "ALT-G = Create an Input object (\"GET\")"},
    {6, "ALT-N = Start a new screen", 42, "ALT-S = Create a Text object (\"SAY\")"},
    {8, "========= Edit Commands =========", 42, "========= File Commands ========="},
    {9, "ALT-C = Center an object", 42, "ALT-F = Save screen to file"},
    {10, "ALT-D = Delete an object", 42, "ALT-L = Load screen from file"},
    {11, "ALT-E = Edit an object's data", 42, "ALT-Q = Quit TALVOR"},
    {12, "ALT-K = Change an object's colors", 42, "ALT-T = Convert screen using template"},
    {13, "ALT-M = Move an object", 42, "ALT-X = Save screen as Version 1 file"},
    {14, "ALT-R = Copy an object", 0, nullptr},
    {15, "================================= Special ===============================", 0, nullptr},
    {16, "ALT-H = Move Home coordinates", 42, "ALT-O = Reorder GETs for conversion"},
    {17, "ALT-Z = Set new Start Coordinates", 42, "F2 = View/Create Get from dbf File"},
    {19, "================================ Cursor Keys ============================", 0, nullptr},
    {20, "LEFT ARROW  - Move left 1 space", 44, "HOME - Move to beginning of line"},
    {21, "RIGHT ARROW - Move right 1 space", 44, "END  - Move to end of line"},
    {22, "UP ARROW    - Move up 1 line", 44, "PGUP - Move to top of screen"},
    {23, "DOWN ARROW  - Move down 1 line", 44, "PGDN - Move to bottom of screen"},
    {24, "BACKTAB     - Move left 10 spaces", 44, "TAB  - MOVE right 10 spaces"},
};
}  // namespace

void ShowHelp() {
  qz_PushColors();
  SetSayGetAttrs(112, 7);
  SavedScreen saved;
  SaveScreen(saved);
  FrameFillAttr = 240;
  FrameFill = true;
  DrawFrame(0, 1, 24, 79, kSingleFrame);
  for (const HelpLine& h : kHelp) {
    std::string text = h.left;
    if (h.right) {
      // The blanks between the two entries belong to the written text.
      text.resize(static_cast<size_t>(h.secondCol - 3), ' ');
      text += h.right;
    }
    SayAt(h.row - 1, 2, text);
  }
  SayAt(24, 28, "press any key to continue");
  WaitKeyCode();
  RestoreScreen(saved);
  qz_PopColors();
}

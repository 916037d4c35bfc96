// Inside the toolkit: the picker window shared by the pick list and the file
// picker, and what USE keeps of an open table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "toolkit/dbfheader.h"
#include "toolkit/toolkit.h"

// ---- picker window -----------------------------------------------------------
struct PickWindow {
  int left = 30, top = 8, right = 50, bottom = 18;  // 1-based frame corners
  int frame = 2;                                   // 1 single, anything else double
  std::string title;
  uint8_t listAttr = 0x13, barAttr = 0x0E;
  // A marking list's own: a text on the bottom frame, and a key it takes
  // besides Space.
  std::string footer;
  PickKey otherKey = nullptr;
};
extern PickWindow CurrentPickWindow;

// The window as drawn: corners on the screen with at least one inside row and
// column, widened for the title and for `contentWidth` item characters.
struct PickLayout {
  int left, top, right, bottom;
};
PickLayout LayOutPickWindow(const PickWindow& w, int contentWidth);

// The pick list in a laid-out window; `firstShown` (0: `first`) is the item on
// its top row at the start.
int32_t RunPickList(const PickWindow& w, const PickLayout& at, PickItemText itemText,
                    int32_t first, int32_t last, int32_t start, PickToggle toggle,
                    int32_t firstShown = 0);

// The window's fill, frame, title and footer, as every pick list draws them.
void DrawPickFrame(const PickWindow& w, const PickLayout& at);
// What a pick list's window covers, given back when it closes.
struct PickUnder {
  SavedScreen screen;
  uint8_t attr = 0;
};
// The screen and the colour saved into `under`, the cursor off, the window drawn.
void OpenPickWindow(PickUnder& under, const PickWindow& w, const PickLayout& at);
// The screen and the colour back, the cursor off.
void ClosePickWindow(const PickUnder& under);
// The right edge beside a list's rows `topRow` to `bottomRow`: an arrow where
// more items lie above or below, the frame's edge otherwise. On a single row
// the arrow up stays unless there is more below.
void DrawScrollMarks(const PickWindow& w, const PickLayout& at, int topRow, int bottomRow, bool above,
                     bool below);

// Shown when the toolkit's own error display is on.
void ReportToolkitError(const std::string& text);
void ResetPicker();

// ---- dBASE tables -------------------------------------------------------------
// Beside the table-header codes of toolkit/dbfheader.h.

// The file named, or, when no file has that exact name, one whose name differs
// only in case (each path step looked up without regard to case).
std::string FindFileAnyCase(const std::string& path);
void CloseTable();
// True while a table is open (kept open until the next USE).
bool TableIsOpen();

// Small pieces every object command shares.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "toolkit/toolkit.h"

// The slot of the object under the design cursor; 0, after telling the user,
// when there is none.
inline int ObjectAtCursor() {
  int slot = ObjectAt(Design.CursorRow, Design.CursorCol);
  if (slot == 0) {
    Refuse("There is no object here");
  }
  return slot;
}

// Takes the object out of the design: its cells blanked, a GET out of the
// reading order, the slot free again.
inline void RemoveObject(int slot) {
  ScreenObject& o = ObjectTable[slot];
  EraseObjectCells(o.Top, o.Left, o.Bottom, o.Right);
  if (o.Kind == 'G') RemoveGet(o.OrderPosition);
  o.Kind = ' ';
  o.InUse = false;
}

// The upper-left corner of a group, row and column: where a move, copy or
// paste puts the picked cell.
inline std::pair<int, int> UpperLeft(const std::vector<int>& slots) {
  int top = 25, left = 80;
  for (int s : slots) {
    top = std::min<int>(top, ObjectTable[s].Top);
    left = std::min<int>(left, ObjectTable[s].Left);
  }
  return {top, left};
}

// A column as the design cursor may hold it: an object that owns no cell ends
// left of its start column, which in column 1 is off the screen.
inline uint8_t CursorColumn(int col) { return static_cast<uint8_t>(std::clamp(col, 1, 80)); }

// The window of the editor's pick lists: columns 27 to 51, as high as the
// items need up to ten rows, centred on the screen.
inline void SetListWindow(int items, const std::string& title) {
  const int h = items <= 10 ? items + 2 : 12;
  const int t = (25 - h) / 2;
  SetPickWindow(27, t, 51, t + h, 2, title);
}

// A number entry as a byte: entries hold whole numbers; anything outside a
// byte is kept at its edge.
inline uint8_t WholeByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// Whether a form ending in a "Save (Y or N)" field was left without Esc and
// answered Y there.
inline bool SaveAnswered(const std::string& answer) {
  return LastExitKey != key::Esc && !answer.empty() &&
         std::toupper(static_cast<unsigned char>(answer[0])) == 'Y';
}

// A computed last column, kept representable; anything past 80 is refused by
// the caller anyway.
inline uint8_t RightColumn(int col) { return static_cast<uint8_t>(std::clamp(col, 0, 255)); }

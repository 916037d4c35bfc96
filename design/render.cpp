#include "design/render.h"

#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/selection.h"

namespace {
bool ValidCell(int row, int col) { return row >= 1 && row <= 25 && col >= 1 && col <= 80; }

void Put(int col, int row, char ch) {
  if (col < 1 || col > 80 || row < 1 || row > 25) return;
  GotoCell(col, row);
  PutChar(static_cast<uint8_t>(ch));
}

void NewObjectColours() {
  SetForeground(Design.NewForeground);
  SetBackground(Design.NewBackground);
}

// The name over the object's columns, filled out with underscores.
void DrawName(const ScreenObject& o, const std::string& name) {
  SetForeground(o.Foreground);
  SetBackground(o.Background);
  for (int col = o.Left; col <= o.Right && col <= 80; ++col) {
    size_t i = static_cast<size_t>(col - o.Left);
    Put(col, o.Top, i < name.size() ? name[i] : '_');
  }
  NewObjectColours();
}
}  // namespace

void DrawBox(int slot) {
  const ScreenObject& o = ObjectTable[slot];
  SetForeground(o.Foreground);
  SetBackground(o.Background);
  const std::string& f = o.DoubleFrame ? kDoubleFrame : kSingleFrame;
  const char across = f[kFrameTop], down = f[kFrameLeft];
  Put(o.Left, o.Top, f[kFrameTopLeft]);
  Put(o.Right, o.Top, f[kFrameTopRight]);
  for (int c = o.Left + 1; c <= o.Right - 1; ++c) {
    Put(c, o.Top, across);
    Put(c, o.Bottom, across);
  }
  for (int r = o.Top + 1; r <= o.Bottom - 1; ++r) {
    Put(o.Left, r, down);
    Put(o.Right, r, down);
  }
  Put(o.Left, o.Bottom, f[kFrameBottomLeft]);
  Put(o.Right, o.Bottom, f[kFrameBottomRight]);
  // A box one row high or one column wide is a line.
  if (o.Top == o.Bottom) {
    Put(o.Left, o.Top, across);
    Put(o.Right, o.Top, across);
  }
  if (o.Left == o.Right) {
    Put(o.Left, o.Top, down);
    Put(o.Left, o.Bottom, down);
  }
  NewObjectColours();
}

void DrawSay(int slot) {
  const ScreenObject& o = ObjectTable[slot];
  // A literal text shows as it is; past its end (an edit that kept the old
  // extent) the fill is the underscore too.
  DrawName(o, o.SayKind == 'S' ? o.Text : o.VarName);
}

void DrawGet(int slot) { DrawName(ObjectTable[slot], ObjectTable[slot].VarName); }

void DrawObject(int slot) {
  switch (ObjectTable[slot].Kind) {
    case 'B': DrawBox(slot); break;
    case 'S': DrawSay(slot); break;
    case 'G': DrawGet(slot); break;
    default: return;
  }
  if (Selected[slot]) InvertObjectCells(slot);
}

void RedrawDesign() {
  SetForeground(Design.ScreenForeground);
  SetBackground(Design.ScreenBackground);
  ClearScreen();
  NewObjectColours();
  for (int s = 1; s <= kMaxObjects; ++s) {
    if (!ObjectTable[s].InUse) continue;
    RegisterObject(s);
    DrawObject(s);
  }
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void EraseObjectCells(int top, int left, int bottom, int right) {
  SetForeground(Design.ScreenForeground);
  SetBackground(Design.ScreenBackground);
  auto blank = [](int row, int col) {
    if (!ValidCell(row, col)) return;
    OccupancyMap[row][col] = 0;
    GotoCell(col, row);
    PutChar(' ');
  };
  if (top == bottom) {
    for (int c = left; c <= right; ++c) blank(top, c);
  } else {
    for (int c = left; c <= right; ++c) {
      blank(top, c);
      blank(bottom, c);
    }
    for (int r = top; r <= bottom; ++r) {
      blank(r, left);
      blank(r, right);
    }
  }
}

void ClearDesign() {
  SetForeground(7);
  SetBackground(0);
  Design.ScreenBackground = 0;
  Design.ScreenForeground = 7;
  ClearScreen();
  Design.NewForeground = 7;
  Design.NewBackground = 0;
  Design.CursorRow = 1;
  Design.CursorCol = 1;
  Design.HomeRow = Design.HomeCol = Design.StartRow = Design.StartCol = 0;
  GetOrder.NextPosition = 1;
  GotoCell(1, 1);
  InvertCell();
  Design.CurrentSlot = 0;
  ForgetSelection();
  for (int s = 1; s <= kMaxObjects; ++s) ObjectTable[s].InUse = false;
  for (auto& row : OccupancyMap)
    for (auto& c : row) c = 0;
}

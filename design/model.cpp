#include "design/model.h"

#include "console/console.h"

ScreenObject ObjectTable[kMaxObjects + 1];
uint16_t OccupancyMap[26][81];
DesignStateT Design;
GetOrderT GetOrder;

namespace {
bool ValidCell(int row, int col) { return row >= 1 && row <= 25 && col >= 1 && col <= 80; }
}  // namespace

bool RegisterObject(int slot) {
  if (slot < 1 || slot > kMaxObjects) return false;
  ScreenObject& o = ObjectTable[slot];
  if (o.Kind == ' ') return false;
  const auto mark = static_cast<uint16_t>(slot);  // in range: checked above
  if (o.Kind == 'B') {
    // Rows and columns of the frame; a box off the screen is never entered.
    if (!ValidCell(o.Top, o.Left) || !ValidCell(o.Bottom, o.Right) || o.Top > o.Bottom ||
        o.Left > o.Right)
      return false;
    for (int c = o.Left; c <= o.Right; ++c)
      if (OccupancyMap[o.Top][c] || OccupancyMap[o.Bottom][c]) return false;
    for (int r = o.Top; r <= o.Bottom; ++r)
      if (OccupancyMap[r][o.Left] || OccupancyMap[r][o.Right]) return false;
    for (int c = o.Left; c <= o.Right; ++c) OccupancyMap[o.Top][c] = OccupancyMap[o.Bottom][c] = mark;
    for (int r = o.Top; r <= o.Bottom; ++r) OccupancyMap[r][o.Left] = OccupancyMap[r][o.Right] = mark;
    return true;
  }
  if (o.Top < 1 || o.Top > 25) return false;
  for (int c = o.Left; c <= o.Right; ++c) {
    if (!ValidCell(o.Top, c) || OccupancyMap[o.Top][c] != 0) {
      for (int u = o.Left; u < c; ++u) OccupancyMap[o.Top][u] = 0;
      return false;
    }
    OccupancyMap[o.Top][c] = mark;
  }
  return true;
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

int ObjectAt(int row, int col) { return ValidCell(row, col) ? OccupancyMap[row][col] : 0; }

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
  for (int s = 1; s <= kMaxObjects; ++s) ObjectTable[s].InUse = false;
  for (auto& row : OccupancyMap)
    for (auto& c : row) c = 0;
}

void AppendGet(int slot) {
  if (GetOrder.NextPosition > kMaxObjects) return;  // the order is full; never past its table
  ObjectTable[slot].OrderPosition = GetOrder.NextPosition;
  GetOrder.Entries[GetOrder.NextPosition] = static_cast<uint8_t>(slot);
  ++GetOrder.NextPosition;
}

void RemoveGet(int position) {
  if (position < 1 || position >= GetOrder.NextPosition) return;
  for (int p = position; p <= GetOrder.NextPosition - 2; ++p) {
    GetOrder.Entries[p] = GetOrder.Entries[p + 1];
    ObjectTable[GetOrder.Entries[p]].OrderPosition = static_cast<uint8_t>(p);
  }
  --GetOrder.NextPosition;
}

void ResetDesignModel() {
  for (auto& o : ObjectTable) o = ScreenObject{};
  for (auto& row : OccupancyMap)
    for (auto& c : row) c = 0;
  Design = DesignStateT{};
  GetOrder = GetOrderT{};
}

/*
 * Keeps a design's object slots, its grid of owning slots and its GET order in step. Functions
 * that take a DesignModel work on the one they are given; the rest work on TheDesign. Registering
 * refuses any taken cell, even one the object itself holds, so a registered object must be
 * unregistered before it is registered at a new place.
 */
#include "design/model.h"

#include <algorithm>

#include "console/console.h"

DesignModel TheDesign;
// References into TheDesign, not copies: a write through either name shows through the other.
ScreenObject (&ObjectTable)[kMaxObjects + 1] = TheDesign.Objects;
uint16_t (&OccupancyMap)[26][81] = TheDesign.Occupancy;
DesignStateT& Design = TheDesign.State;
GetOrderT& GetOrder = TheDesign.Order;


bool RegisterObject(DesignModel& d, int slot) {
  if (slot < 1 || slot > kMaxObjects) return false;
  const ScreenObject& o = d.Objects[slot];
  auto& grid = d.Occupancy;
  if (o.Kind == ' ') return false;
  const auto owner = static_cast<uint16_t>(slot);  // in range: checked above
  if (o.Kind == 'B') {
    // Rows and columns of the frame; a box off the screen is never entered.
    if (!OnScreen(o.Left, o.Top) || !OnScreen(o.Right, o.Bottom) || o.Top > o.Bottom ||
        o.Left > o.Right)
      return false;
    // Both loops test the whole frame before a cell is written, so a refusal leaves the grid
    // unchanged. Cells inside the frame are neither tested nor owned, so other objects can lie
    // there.
    for (int c = o.Left; c <= o.Right; ++c)
      if (grid[o.Top][c] || grid[o.Bottom][c]) return false;
    for (int r = o.Top; r <= o.Bottom; ++r)
      if (grid[r][o.Left] || grid[r][o.Right]) return false;
    for (int c = o.Left; c <= o.Right; ++c) grid[o.Top][c] = grid[o.Bottom][c] = owner;
    for (int r = o.Top; r <= o.Bottom; ++r) grid[r][o.Left] = grid[r][o.Right] = owner;
    return true;
  }
  if (o.Top < 1 || o.Top > 25) return false;
  // With Right left of Left the loop does not run: the object registers but owns no cell.
  for (int c = o.Left; c <= o.Right; ++c) {
    if (!OnScreen(c, o.Top) || grid[o.Top][c] != 0) {
      // Cells are entered as they are tested, so a failure takes back those before it: Left 78,
      // Right 82 enters 78 to 80, fails at 81 and clears 78 to 80.
      for (int u = o.Left; u < c; ++u) grid[o.Top][u] = 0;
      return false;
    }
    grid[o.Top][c] = owner;
  }
  return true;
}

void UnregisterObject(DesignModel& d, int slot) {
  // Searches by slot number, not coordinates, so it works even after the object's position has
  // changed.
  for (auto& row : d.Occupancy)
    for (auto& c : row)
      if (c == slot) c = 0;
}

void OffsetObject(ScreenObject& o, int dr, int dc) {
  o.Top = static_cast<uint8_t>(o.Top + dr);
  o.Bottom = static_cast<uint8_t>(o.Bottom + dr);
  o.Left = static_cast<uint8_t>(o.Left + dc);
  o.Right = static_cast<uint8_t>(o.Right + dc);
}

bool StaysOnScreen(const ScreenObject& o, int dr, int dc) {
  return o.Top + dr >= 1 && o.Bottom + dr <= 25 && o.Left + dc >= 1 && std::max(o.Right, o.Left) + dc <= 80;
}

void AppendGet(DesignModel& d, int slot) {
  GetOrderT& order = d.Order;
  if (order.NextPosition > kMaxObjects) return;  // the order is full; never past its table
  d.Objects[slot].OrderPosition = order.NextPosition;
  order.Entries[order.NextPosition] = static_cast<uint8_t>(slot);
  ++order.NextPosition;
}

void ResetDesignModel(DesignModel& d) {
  // Copied from a blank one rather than built anew: the strings keep their
  // storage, and a reader resets a design for every file it reads.
  static const ScreenObject kBlank;
  for (auto& o : d.Objects) o = kBlank;
  for (auto& row : d.Occupancy)
    for (auto& c : row) c = 0;
  d.State = DesignStateT{};
  d.Order = GetOrderT{};
}

bool RegisterObject(int slot) { return RegisterObject(TheDesign, slot); }
void UnregisterObject(int slot) { UnregisterObject(TheDesign, slot); }
void AppendGet(int slot) { AppendGet(TheDesign, slot); }
void ResetDesignModel() { ResetDesignModel(TheDesign); }

void RemoveGet(int position) {
  if (position < 1 || position >= GetOrder.NextPosition) return;
  // With three GETs NextPosition is 4; removing position 1 moves entries 2 and 3 down, renumbers
  // their objects and leaves NextPosition 3.
  for (int p = position; p <= GetOrder.NextPosition - 2; ++p) {
    GetOrder.Entries[p] = GetOrder.Entries[p + 1];
    ObjectTable[GetOrder.Entries[p]].OrderPosition = static_cast<uint8_t>(p);
  }
  --GetOrder.NextPosition;
}

// Off the screen gives 0, the same as a free cell.
int ObjectAt(int row, int col) { return OnScreen(col, row) ? OccupancyMap[row][col] : 0; }

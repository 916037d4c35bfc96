/*
 * Sets the sequence in which GETs are read, the home cell and the start coordinates. Reordering
 * shifts entries within positions 1 to NextPosition - 1 of GetOrder. The home cell comes from a
 * cursor pick, the start coordinates from a small form, and both are stored only when confirmed.
 */
#include "commands/getorder.h"

#include "commands/common.h"
#include "console/colors.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "dialogs/boxes.h"
#include "dialogs/read.h"
#include "toolkit/toolkit.h"

namespace {
// Entries and OrderPosition mirror each other, so they are written together.
void SetEntry(int position, int slot) {
  GetOrder.Entries[position] = static_cast<uint8_t>(slot);
  ObjectTable[slot].OrderPosition = static_cast<uint8_t>(position);
}

// The moved GET goes directly behind the one chosen second.
void MoveGet(int src, int dst) {
  const int moved = GetOrder.Entries[src];
  if (dst < src) {
    // Moving 5 behind 2 turns A B C D E into A B E C D: positions 5 and 4 take their predecessors,
    // then E lands on 3.
    for (int k = src; k >= dst + 2; --k) SetEntry(k, GetOrder.Entries[k - 1]);
    SetEntry(dst + 1, moved);
  } else {
    // Moving 2 behind 4 gives A C D B E; with src equal to dst the loop is skipped and the order
    // stays.
    for (int k = src; k <= dst - 1; ++k) SetEntry(k, GetOrder.Entries[k + 1]);
    SetEntry(dst, moved);
  }
}
}  // namespace

std::string GetOrderItemText(int32_t i) {
  if (i < 1 || i >= GetOrder.NextPosition) return {};
  return ObjectTable[GetOrder.Entries[i]].VarName;
}

void ReorderGets() {
  if (GetOrder.NextPosition <= 1) {
    Notice("Not enought GETs to change order");
    return;
  }
  const int n = GetOrder.NextPosition - 1;
  SetPickColors(3, 1, 14, 0);
  // A move keeps the count, so n holds throughout; a pick outside 1 to n ends the loop.
  for (;;) {
    SetListWindow(n, "Item:");
    const int32_t src = PickList(GetOrderItemText, 1, n, 1);
    if (src <= 0 || src > n) break;
    SetListWindow(n, "Item: " + IntText(src, 3));
    const int32_t dst = PickList(GetOrderItemText, 1, n, src);
    if (dst <= 0 || dst > n) break;
    MoveGet(src, dst);
  }
  CursorOff();
}

void SetHome() {
  const bool esc = PromptPick("Move cursor to new home location");
  CursorOff();
  if (esc) return;
  Design.HomeRow = Design.CursorRow;
  Design.HomeCol = Design.CursorCol;
}

void SetStartCoordinates() {
  double r = Design.StartRow, c = Design.StartCol;
  std::string answer = "N";
  SavedScreen saved;
  SaveScreen(saved);
  FrameFillAttr = 0;
  FrameFill = true;
  DrawFrame(10, 32, 15, 50, kDoubleFrame);
  SayAt(11, 33, "New First Row:");
  SayAt(12, 33, "New First Col:");
  SayAt(14, 33, "Save (Y or N):");
  GetNumber(11, 48, r, 2, 0, "99");
  GetNumber(12, 48, c, 2, 0, "99");
  GetString(14, 48, answer, 1, "Y");
  ReadGets();
  // The form edits the copies r and c, so without a confirmed Y the design keeps its values.
  if (SaveAnswered(answer)) {
    // The picture keeps the values to 0..99.
    Design.StartRow = WholeByte(r);
    Design.StartCol = WholeByte(c);
  }
  RestoreScreen(saved);
  CursorOff();
}

#include "design/selection.h"

#include <algorithm>

#include "console/console.h"
#include "design/cursor.h"
#include "design/render.h"

bool Selected[kMaxObjects + 1];

bool SelectionStands() { return SelectedCount() > 0; }

namespace {
// A mark on a slot counts while its object is in use.
bool InSelection(int s) { return Selected[s] && ObjectTable[s].InUse; }
}  // namespace

int SelectedCount() {
  int n = 0;
  for (int s = 1; s <= kMaxObjects; ++s) n += InSelection(s) ? 1 : 0;
  return n;
}

std::vector<int> SelectedSlots() {
  std::vector<int> m;
  for (int s = 1; s <= kMaxObjects; ++s)
    if (InSelection(s)) m.push_back(s);
  return m;
}

void InvertObjectCells(int slot) {
  const ScreenObject& o = ObjectTable[slot];
  // Swapped without the blink bit: a bright foreground must not make the
  // selection blink.
  const uint8_t attr = TextAttr;
  auto invert = [](int row, int col) {
    if (!OnScreen(col, row)) return;
    const Cell c = CellAt(col, row);
    TextAttr = static_cast<uint8_t>(((c.attr & 0x07) << 4) | ((c.attr >> 4) & 0x07));
    GotoCell(col, row);
    PutChar(c.ch);
  };
  const int right = std::min<int>(o.Right, 80);
  // Each owned cell once, whatever the box's shape.
  for (int r = o.Top; r <= o.Bottom; ++r)
    for (int c = o.Left; c <= right; ++c)
      if (o.Kind != 'B' || r == o.Top || r == o.Bottom || c == o.Left || c == o.Right) invert(r, c);
  TextAttr = attr;
}

void DropSelection() {
  if (!SelectionStands()) {
    ForgetSelection();
    return;
  }
  // The marker off first: the redrawn cells may or may not include its cell.
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();
  for (int s = 1; s <= kMaxObjects; ++s) {
    if (!Selected[s]) continue;
    // Cleared before the drawing, or DrawObject would swap the colours again.
    Selected[s] = false;
    if (ObjectTable[s].InUse) DrawObject(s);
  }
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void ForgetSelection() { std::fill(std::begin(Selected), std::end(Selected), false); }

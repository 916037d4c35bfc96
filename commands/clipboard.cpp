/*
 * Copies design objects into a session-wide list and writes them back as new objects. Copy and cut
 * store whole records plus the group's upper-left cell; cut then removes the originals. Both
 * pastes share one routine that checks bounds and free slots first, then fills and registers slots
 * one by one, undoing them all on an overlap. The reading order and the selection change only once
 * every object is registered.
 */
#include "commands/clipboard.h"

#include <algorithm>
#include <tuple>

#include "commands/box.h"
#include "commands/common.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "design/selection.h"
#include "dialogs/boxes.h"

ClipboardT Clipboard;

void ClearClipboard() { Clipboard = {}; }

namespace {
// The selection, else the object under the cursor (0 members after telling
// the user there is none), GETs last in their reading order so that a paste
// appends them to the order as they were read.
std::vector<int> Sources() {
  std::vector<int> m = SelectedSlots();
  if (m.empty())
    if (const int slot = ObjectAtCursor()) m.push_back(slot);
  // Objects other than GETs get key 0 and so stay in front, in the order they came.
  std::stable_sort(m.begin(), m.end(), [](int a, int b) {
    const ScreenObject &x = ObjectTable[a], &y = ObjectTable[b];
    const int kx = x.Kind == 'G' ? x.OrderPosition : 0, ky = y.Kind == 'G' ? y.OrderPosition : 0;
    return kx < ky;
  });
  return m;
}

// An empty list leaves the former clipboard as it was, and false tells cut to stop.
bool Take(const std::vector<int>& m) {
  if (m.empty()) return false;
  Clipboard = {};
  for (int s : m) Clipboard.objects.push_back(ObjectTable[s]);
  std::tie(Clipboard.top, Clipboard.left) = UpperLeft(m);
  return true;
}

void PasteAt(int top, int left) {
  if (Clipboard.objects.empty()) {
    Refuse("The clipboard is empty");
    return;
  }
  // Copied from row 5, column 10 and pasted at row 8, column 30, the objects shift by 3 rows and
  // 20 columns.
  const int dr = top - Clipboard.top, dc = left - Clipboard.left;
  for (const ScreenObject& o : Clipboard.objects)
    if (!StaysOnScreen(o, dr, dc)) {
      Refuse("Coordinates are greater than boundary");
      return;
    }
  int free = 0;
  // Counting first is what lets the loop below ignore AllocateSlot's result.
  for (int s = 1; s <= kMaxObjects; ++s) free += ObjectTable[s].InUse ? 0 : 1;
  if (free < static_cast<int>(Clipboard.objects.size())) {
    Refuse("You have exceeded maximum items");
    return;
  }
  std::vector<int> pasted;
  for (const ScreenObject& source : Clipboard.objects) {
    AllocateSlot();
    ScreenObject& o = ObjectTable[Design.CurrentSlot];
    o = source;
    o.InUse = true;
    OffsetObject(o, dr, dc);
    if (!RegisterObject(Design.CurrentSlot)) {
      // The object that failed is not in the list yet, so only its slot is freed; the earlier ones
      // must leave the grid too.
      for (int p : pasted) UnregisterObject(p);
      for (int p : pasted) ObjectTable[p].InUse = false;
      o.InUse = false;
      Refuse("Objects overlap");
      return;
    }
    pasted.push_back(Design.CurrentSlot);
  }
  for (int p : pasted)
    if (ObjectTable[p].Kind == 'G') AppendGet(p);
  // The pasted objects stand selected, ready to be moved on as one.
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();
  for (int p : pasted) {
    Selected[p] = true;
    DrawObject(p);
  }
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}
}  // namespace

void CopyToClipboard() { Take(Sources()); }

void CutToClipboard() {
  const std::vector<int> m = Sources();
  if (!Take(m)) return;
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();
  // The records had to be copied before this, as RemoveObject blanks Kind and frees the slot.
  for (int s : m) {
    Selected[s] = false;
    RemoveObject(s);
  }
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

void PasteClipboard() { PasteAt(Design.CursorRow, Design.CursorCol); }
void PasteClipboardInPlace() { PasteAt(Clipboard.top, Clipboard.left); }

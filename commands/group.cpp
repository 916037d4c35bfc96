#include "commands/group.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "commands/arrange.h"
#include "commands/box.h"
#include "commands/colors.h"
#include "commands/common.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "design/selection.h"
#include "dialogs/boxes.h"

namespace {
bool PastBoundary(const std::vector<int>& m, int dr, int dc) {
  for (int s : m)
    if (!StaysOnScreen(ObjectTable[s], dr, dc)) return true;
  return false;
}

// Registers every slot or, at the first one that does not fit, none of them.
bool RegisterAll(const std::vector<int>& slots) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (RegisterObject(slots[i])) continue;
    for (size_t j = 0; j < i; ++j) UnregisterObject(slots[j]);
    return false;
  }
  return true;
}

// Redraws after the marker was taken off, so it is back exactly once.
template <typename Draw>
void WithoutMarker(Draw draw) {
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();
  draw();
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

// A cell picked after the prompt; `outline` for the opposite corner of a
// rectangle from the cursor.
bool PickCorner(const char* prompt, bool outline = false) {
  bool cancelled = outline ? PromptPickCorner(prompt) : PromptPick(prompt);
  CursorOff();
  return !cancelled;
}
}  // namespace

void SelectArea() {
  const int row1 = Design.CursorRow, col1 = Design.CursorCol;
  if (!PickCorner("Move cursor to opposite corner of the selection and hit enter", true)) return;
  const int top = std::min<int>(row1, Design.CursorRow), bottom = std::max<int>(row1, Design.CursorRow);
  const int left = std::min<int>(col1, Design.CursorCol), right = std::max<int>(col1, Design.CursorCol);
  int found = 0;
  for (int s = 1; s <= kMaxObjects; ++s) {
    const ScreenObject& o = ObjectTable[s];
    // An object that owns no cell counts by its start column.
    if (!o.InUse || o.Top < top || o.Bottom > bottom || o.Left < left ||
        std::max(o.Right, o.Left) > right)
      continue;
    Selected[s] = true;
    ++found;
  }
  if (found == 0) {
    Refuse("There is no object inside the selection");
    return;
  }
  WithoutMarker([] {
    for (int s : SelectedSlots()) DrawObject(s);
  });
}

void EscCommand() { DropSelection(); }

void MoveCommand() { SelectionStands() ? MoveGroup() : MoveObject(); }
void CopyCommand() { SelectionStands() ? CopyGroup() : CopyObject(); }
void DeleteCommand() { SelectionStands() ? DeleteGroup() : DeleteObject(); }
void ObjectColorsCommand() { SelectionStands() ? RecolourGroup() : SetObjectColors(); }

namespace {
// The selection's members and the rows and columns to the upper-left cell the
// user picks for them; false when the pick is given up, or refused with
// `pastMessage` because the group would leave the screen.
bool PickGroupShift(const char* prompt, const char* pastMessage, std::vector<int>& m, int& dr, int& dc) {
  m = SelectedSlots();
  if (!PickCorner(prompt)) return false;
  const auto [top, left] = UpperLeft(m);
  dr = Design.CursorRow - top;
  dc = Design.CursorCol - left;
  if (PastBoundary(m, dr, dc)) {
    Refuse(pastMessage);
    return false;
  }
  return true;
}
}  // namespace

void MoveGroup() {
  std::vector<int> m;
  int dr = 0, dc = 0;
  if (!PickGroupShift("Move cursor to new location for upper-left of the group and hit enter",
                      "Coordinates are greater than boundary", m, dr, dc))
    return;
  // Out of the grid first, so the group may land on its own old cells.
  for (int s : m) UnregisterObject(s);
  for (int s : m) OffsetObject(ObjectTable[s], dr, dc);
  if (!RegisterAll(m)) {
    for (int s : m) OffsetObject(ObjectTable[s], -dr, -dc);
    RegisterAll(m);
    Refuse("Objects overlap");
    return;
  }
  WithoutMarker([&] {
    // The old cells are blanked where no member lands now.
    for (int s : m) {
      ScreenObject old = ObjectTable[s];
      OffsetObject(old, -dr, -dc);
      auto blank = [](int row, int col) {
        if (!OnScreen(col, row) || OccupancyMap[row][col]) return;
        GotoCell(col, row);
        PutChar(' ');
      };
      SetForeground(Design.ScreenForeground);
      SetBackground(Design.ScreenBackground);
      for (int r = old.Top; r <= old.Bottom; ++r)
        for (int c = old.Left; c <= old.Right; ++c)
          if (r == old.Top || r == old.Bottom || c == old.Left || c == old.Right) blank(r, c);
    }
    for (int s : m) DrawObject(s);
  });
}

void CopyGroup() {
  std::vector<int> m;
  int dr = 0, dc = 0;
  if (!PickGroupShift("Move to upper-left location of new objects and hit enter",
                      "Coordinates greater than boundary", m, dr, dc))
    return;
  int free = 0;
  for (int s = 1; s <= kMaxObjects; ++s) free += ObjectTable[s].InUse ? 0 : 1;
  if (free < static_cast<int>(m.size())) {
    Refuse("You have exceeded maximum items");
    return;
  }
  std::vector<int> copies;
  for (int s : m) {
    AllocateSlot();
    const int c = Design.CurrentSlot;
    ObjectTable[c] = ObjectTable[s];
    OffsetObject(ObjectTable[c], dr, dc);
    copies.push_back(c);
  }
  // The sources stay in the grid, so a copy onto the group itself is refused.
  if (!RegisterAll(copies)) {
    for (int c : copies) ObjectTable[c].InUse = false;
    Refuse("Objects overlap");
    return;
  }
  // New GETs join the reading order in the order of their sources.
  std::vector<int> gets;
  for (size_t i = 0; i < m.size(); ++i)
    if (ObjectTable[m[i]].Kind == 'G') gets.push_back(static_cast<int>(i));
  std::sort(gets.begin(), gets.end(), [&](int a, int b) {
    return ObjectTable[m[static_cast<size_t>(a)]].OrderPosition <
           ObjectTable[m[static_cast<size_t>(b)]].OrderPosition;
  });
  for (int i : gets) AppendGet(copies[static_cast<size_t>(i)]);

  // The copies are the selection now: the next move takes them on.
  WithoutMarker([&] {
    for (int s : m) {
      Selected[s] = false;
      DrawObject(s);
    }
    for (int c : copies) {
      Selected[c] = true;
      DrawObject(c);
    }
  });
}

void DeleteGroup() {
  const std::vector<int> m = SelectedSlots();
  uint8_t answer = AskKey(true, -1, -1, "Delete Selected Items");
  CursorOff();
  if (answer != 'Y') return;
  WithoutMarker([&] {
    for (int s : m) {
      Selected[s] = false;
      RemoveObject(s);
    }
  });
}

void RecolourGroup() {
  const std::vector<int> m = SelectedSlots();
  uint8_t fg = ObjectTable[m.front()].Foreground, bg = ObjectTable[m.front()].Background;
  if (!ColorDialog(fg, bg)) return;
  WithoutMarker([&] {
    for (int s : m) {
      ObjectTable[s].Foreground = fg;
      ObjectTable[s].Background = bg;
      DrawObject(s);
    }
  });
}

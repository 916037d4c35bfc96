#include "commands/align.h"

#include <algorithm>
#include <map>
#include <vector>

#include "commands/common.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "design/selection.h"
#include "dialogs/boxes.h"

namespace {
// Where a member goes: its slot and the shift of its rows and columns.
struct Shift {
  int slot, dr, dc;
};

// An object that owns no cell (a GET of width 0 from an old file) ends where
// it starts.
int LastCol(const ScreenObject& o) { return std::max(o.Right, o.Left); }

// The selection of at least two objects, or nothing after telling the user.
std::vector<int> GroupOfTwoOrMore() {
  std::vector<int> m = SelectedSlots();
  if (m.size() < 2) {
    Refuse("Select two or more objects with F3 first");
    m.clear();
  }
  return m;
}

// Moves every member as planned, or none: refused where one would leave the
// screen or land on an object that stays.
void Apply(const std::vector<Shift>& plan) {
  bool any = false;
  for (const Shift& p : plan) {
    const ScreenObject& o = ObjectTable[p.slot];
    if (!StaysOnScreen(o, p.dr, p.dc)) {
      Refuse("Coordinates are greater than boundary");
      return;
    }
    any = any || p.dr || p.dc;
  }
  if (!any) return;
  std::vector<ScreenObject> old;
  for (const Shift& p : plan) old.push_back(ObjectTable[p.slot]);
  // Out of the grid first, so the members may take each other's old cells.
  for (const Shift& p : plan) UnregisterObject(p.slot);
  for (const Shift& p : plan) OffsetObject(ObjectTable[p.slot], p.dr, p.dc);
  size_t placed = 0;
  while (placed < plan.size() && RegisterObject(plan[placed].slot)) ++placed;
  if (placed < plan.size()) {
    for (size_t i = 0; i < plan.size(); ++i) {
      if (i < placed) UnregisterObject(plan[i].slot);
      ObjectTable[plan[i].slot] = old[i];
    }
    for (const Shift& p : plan) RegisterObject(p.slot);
    Refuse("Objects overlap");
    return;
  }
  // The marker off, the old cells blanked where nothing stands now, the
  // members drawn at their new places, the marker back.
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();
  SetForeground(Design.ScreenForeground);
  SetBackground(Design.ScreenBackground);
  for (const ScreenObject& o : old)
    for (int r = o.Top; r <= o.Bottom; ++r)
      for (int c = o.Left; c <= std::min(LastCol(o), 80); ++c) {
        if (o.Kind == 'B' && r != o.Top && r != o.Bottom && c != o.Left && c != o.Right) continue;
        if (OccupancyMap[r][c]) continue;
        GotoCell(c, r);
        PutChar(' ');
      }
  for (const Shift& p : plan) DrawObject(p.slot);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

// The members by row (their top), each row from left to right.
std::map<int, std::vector<int>> ByRow(const std::vector<int>& m) {
  std::map<int, std::vector<int>> rows;
  for (int s : m) rows[ObjectTable[s].Top].push_back(s);
  for (auto& [row, slots] : rows)
    std::sort(slots.begin(), slots.end(),
              [](int a, int b) { return ObjectTable[a].Left < ObjectTable[b].Left; });
  return rows;
}
}  // namespace

void AlignLeftEdges() {
  const std::vector<int> m = GroupOfTwoOrMore();
  if (m.empty()) return;
  int left = 80;
  for (int s : m) left = std::min<int>(left, ObjectTable[s].Left);
  std::vector<Shift> plan;
  for (int s : m) plan.push_back({s, 0, left - ObjectTable[s].Left});
  Apply(plan);
}

void AlignRightEdges() {
  const std::vector<int> m = GroupOfTwoOrMore();
  if (m.empty()) return;
  int right = 1;
  for (int s : m) right = std::max(right, LastCol(ObjectTable[s]));
  std::vector<Shift> plan;
  for (int s : m) plan.push_back({s, 0, right - LastCol(ObjectTable[s])});
  Apply(plan);
}

void AlignColumns() {
  const std::vector<int> m = GroupOfTwoOrMore();
  if (m.empty()) return;
  // The first objects of the rows go to the leftmost of them; each further
  // column to the rightmost start it has, with the rest of its row moving
  // along, so that no column runs into the one before it.
  const std::map<int, std::vector<int>> rows = ByRow(m);
  std::map<int, int> dc;  // by slot
  size_t columns = 0;
  for (const auto& [row, slots] : rows) columns = std::max(columns, slots.size());
  for (size_t k = 0; k < columns; ++k) {
    int target = k == 0 ? 80 : 1;
    for (const auto& [row, slots] : rows) {
      if (k >= slots.size()) continue;
      const int left = ObjectTable[slots[k]].Left + dc[slots[k]];
      target = k == 0 ? std::min(target, left) : std::max(target, left);
    }
    for (const auto& [row, slots] : rows) {
      if (k >= slots.size()) continue;
      const int delta = target - (ObjectTable[slots[k]].Left + dc[slots[k]]);
      for (size_t j = k; j < slots.size(); ++j) dc[slots[j]] += delta;
    }
  }
  std::vector<Shift> plan;
  for (int s : m) plan.push_back({s, 0, dc[s]});
  Apply(plan);
}

void SpaceRowsEvenly() {
  const std::vector<int> m = SelectedSlots();
  const std::map<int, std::vector<int>> rows = ByRow(m);
  if (rows.size() < 3) {
    Refuse("Select objects on three or more rows with F3 first");
    return;
  }
  // The first and the last row stay; the rows between are spread evenly.
  const int first = rows.begin()->first, last = rows.rbegin()->first;
  const int gaps = static_cast<int>(rows.size()) - 1;
  std::vector<Shift> plan;
  int i = 0;
  for (const auto& [row, slots] : rows) {
    const int want = first + ((last - first) * i * 2 + gaps) / (2 * gaps);
    for (int s : slots) plan.push_back({s, want - row, 0});
    ++i;
  }
  Apply(plan);
}

void CentreInBox() {
  std::vector<int> m = SelectedSlots();
  if (m.empty()) {
    const int slot = ObjectAtCursor();
    if (slot == 0) return;
    m.push_back(slot);
  }
  int top = 25, bottom = 1, left = 80, right = 1;
  for (int s : m) {
    const ScreenObject& o = ObjectTable[s];
    top = std::min<int>(top, o.Top);
    bottom = std::max<int>(bottom, o.Bottom);
    left = std::min<int>(left, o.Left);
    right = std::max(right, LastCol(o));
  }
  // The innermost box that holds the whole group inside its frame.
  int around = 0;
  for (int b = 1; b <= kMaxObjects; ++b) {
    const ScreenObject& o = ObjectTable[b];
    if (!o.InUse || o.Kind != 'B' || std::find(m.begin(), m.end(), b) != m.end()) continue;
    if (o.Top >= top || o.Bottom <= bottom || o.Left >= left || o.Right <= right) continue;
    if (!around || (o.Right - o.Left) * (o.Bottom - o.Top) <
                       (ObjectTable[around].Right - ObjectTable[around].Left) *
                           (ObjectTable[around].Bottom - ObjectTable[around].Top))
      around = b;
  }
  if (!around) {
    Refuse(m.size() > 1 ? "There is no box around the selection" : "There is no box around the object");
    return;
  }
  const ScreenObject& box = ObjectTable[around];
  const int inside = box.Right - box.Left - 1, width = right - left + 1;
  const int dc = box.Left + 1 + (inside - width) / 2 - left;
  std::vector<Shift> plan;
  for (int s : m) plan.push_back({s, 0, dc});
  Apply(plan);
}

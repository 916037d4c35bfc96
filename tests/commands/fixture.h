// Building designs directly in the model, and checking the screen and the
// editor's between-commands state against the model.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include "builders.h"
#include "commands/box.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "harness.h"

namespace fx {

// Key scripts joined end to end.
inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}
inline std::vector<uint8_t> Times(uint8_t k, int n) {
  return std::vector<uint8_t>(static_cast<size_t>(std::max(n, 0)), k);
}
// Cursor keys that bring the design cursor to (row, col) from anywhere.
inline std::vector<uint8_t> GoTo(int row, int col) {
  return Cat({Keys({key::PgUp, key::Home}), Times(key::Down, row - 1), Times(key::Right, col - 1)});
}

// Objects go where a creating command would put them: the slot AllocateSlot
// gives (left as the current slot), in the colours for new objects, GETs with
// them crosswise. They are registered, and GETs join the reading order.
inline int Slot() {
  EXPECT_TRUE(AllocateSlot());
  return Design.CurrentSlot;
}

inline int Box(int top, int left, int bottom, int right, bool dbl = false) {
  return build::Enter(build::Box(Slot(), top, left, bottom, right, dbl, Design.NewForeground,
                                 Design.NewBackground));
}

inline int Say(int row, int col, const std::string& text) {
  return build::Enter(
      build::Say(Slot(), row, col, text, Design.NewForeground, Design.NewBackground));
}

inline int VarSay(int row, int col, const std::string& name, int len) {
  return build::Enter(build::VarSay(Slot(), row, col, {.var = name, .length = len},
                                    Design.NewForeground, Design.NewBackground));
}

inline int Get(int row, int col, const std::string& name, int len, char type = 'N') {
  return build::Enter(build::Get(Slot(), row, col, {.type = type, .var = name, .length = len},
                                 Design.NewBackground, Design.NewForeground));
}

// Draws the fixture's design with the design cursor at (row, col).
inline void Show(int row, int col) {
  Design.CursorRow = static_cast<uint8_t>(row);
  Design.CursorCol = static_cast<uint8_t>(col);
  Design.CurrentSlot = 0;
  RedrawDesign();
}

// A fresh editor with an empty design and the design cursor at (row, col).
inline void StartAt(int row, int col) {
  FreshEditor();
  Show(row, col);
}

// Top, left, bottom, right of the object in the slot.
inline std::vector<int> Extent(int slot) {
  const ScreenObject& o = ObjectTable[slot];
  return {o.Top, o.Left, o.Bottom, o.Right};
}

// Everything a refused command must leave as it was.
struct Snapshot {
  ScreenObject objects[kMaxObjects + 1];
  uint16_t map[26][81];
  GetOrderT order;
  Cell cells[kScreenRows][kScreenCols];
  DesignStateT design;
};

inline Snapshot Snap() {
  Snapshot s;
  for (int i = 0; i <= kMaxObjects; ++i) s.objects[i] = ObjectTable[i];
  std::memcpy(s.map, OccupancyMap, sizeof s.map);
  s.order = GetOrder;
  std::memcpy(s.cells, Screen, sizeof s.cells);
  s.design = Design;
  return s;
}

// "" when the objects, the map and the GET order are as in the snapshot.
inline std::string DesignDiff(const Snapshot& s) {
  for (int i = 1; i <= kMaxObjects; ++i)
    if (!SameSlot(s.objects[i], ObjectTable[i])) return "slot " + std::to_string(i) + " changed";
  if (std::memcmp(s.map, OccupancyMap, sizeof s.map) != 0) return "occupancy map changed";
  if (s.order.NextPosition != GetOrder.NextPosition ||
      std::memcmp(s.order.Entries, GetOrder.Entries, s.order.NextPosition) != 0)
    return "GET order changed";
  return "";
}

inline std::string CellText(int col, int row, Cell c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d,%d) ch %d attr %d", col, row, c.ch, c.attr);
  return buf;
}

// "" when the screen shows exactly what a fresh RedrawDesign of the model
// shows; cells for which skip(col, row) is true are left out. Screen, map,
// console cursor and colours are put back afterwards.
template <typename Skip>
std::string ScreenVsRedraw(Skip skip) {
  SavedScreen real;
  SaveScreen(real);
  uint16_t map[26][81];
  std::memcpy(map, OccupancyMap, sizeof map);
  uint8_t attr = TextAttr;
  RedrawDesign();
  std::string diff;
  int count = 0;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      Cell want = CellAt(c, r), got = real.cells[r - 1][c - 1];
      if (want == got || skip(c, r)) continue;
      if (count++ < 4) diff += "screen " + CellText(c, r, got) + " redraw " + CellText(c, r, want) + "; ";
    }
  if (count) diff += std::to_string(count) + " cells differ";
  RestoreScreen(real);
  std::memcpy(OccupancyMap, map, sizeof map);
  TextAttr = attr;
  return diff;
}
inline std::string ScreenVsRedraw() {
  return ScreenVsRedraw([](int, int) { return false; });
}

// The state every command returns to, besides a consistent model.
inline std::string EditorStateProblem() {
  if (ColorStackDepth != 0) return "colour stack depth " + std::to_string(ColorStackDepth);
  if (CursorVisible) return "hardware cursor visible";
  if (Design.CursorRow < 1 || Design.CursorRow > 25 || Design.CursorCol < 1 || Design.CursorCol > 80)
    return "design cursor off the screen";
  if (WhereCol() != Design.CursorCol || WhereRow() != Design.CursorRow)
    return "console cursor not on the design cursor";
  if (ObjectTable[0].InUse) return "slot 0 in use";
  if (Design.CurrentSlot > kMaxObjects) return "CurrentSlot past 100";
  return "";
}

// Everything that must hold between commands.
inline std::string AllProblems() {
  std::string p = CheckModelInvariants();
  if (p.empty()) p = EditorStateProblem();
  if (p.empty()) p = ScreenVsRedraw();
  return p;
}

// Builds the design with `setup`, runs `keys` and tells whether the run
// stopped on the screen showing `text` on row 13. A run that stops while a
// command waits abandons that command, so callers check the end state in a
// run of their own.
template <typename Setup>
bool StopsAtMessage(Setup setup, const std::vector<uint8_t>& keys, const std::string& text) {
  setup();
  Outcome out = RunMore(keys);
  bool shown = out.kind == Outcome::ScriptDry && ShowsMessage(text);
  if (!shown) ADD_FAILURE() << "no \"" << text << "\" on row 13:\n" << ScreenDump();
  return shown;
}

}  // namespace fx

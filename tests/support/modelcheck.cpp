/*
 * Works out from the objects alone which slot should own each screen cell, compares that with the
 * model's occupancy map, then checks the GET order against the objects. The checks go on after a
 * failure, but only the first message is kept, so later ones may be mere consequences. The model
 * is not changed.
 */
#include "modelcheck.h"

std::string DesignModelProblem(const DesignModel& d) {
  // Rows and columns count from 1, and 0 means that no object owns the cell.
  uint16_t expect[26][81] = {};
  std::string err;
  auto fail = [&](const std::string& s) {
    if (err.empty()) err = s;
  };
  // Built only once something is wrong: the fuzzers call this on every input.
  auto id = [](int s) { return "slot " + std::to_string(s) + ": "; };
  for (int s = 1; s <= kMaxObjects; ++s) {
    const ScreenObject& o = d.Objects[s];
    if (!o.InUse) continue;
    if (o.Kind != 'B' && o.Kind != 'S' && o.Kind != 'G') fail(id(s) + "bad kind");
    if (o.Top < 1 || o.Bottom > 25 || o.Top > o.Bottom) fail(id(s) + "rows off the screen");
    if (o.Left < 1 || o.Right > 80) fail(id(s) + "columns off the screen");
    if (o.Kind != 'B' && o.Top != o.Bottom) fail(id(s) + "SAY/GET over several rows");
    if (o.Kind == 'B' && o.Left > o.Right) fail(id(s) + "box with Left > Right");
    // A SAY or GET may be empty: with Left 5 and Right 4 it passes and owns no cell.
    if (o.Kind != 'B' && o.Right + 1 < o.Left) fail(id(s) + "Right < Left - 1");
    auto own = [&](int r, int c) {
      // Keeps the write inside the array for an object already reported as off the screen.
      if (r < 1 || r > 25 || c < 1 || c > 80) return;
      // A box claims its corners twice, so meeting its own slot is no overlap.
      if (expect[r][c] && expect[r][c] != s)
        fail(id(s) + "overlaps slot " + std::to_string(expect[r][c]));
      expect[r][c] = static_cast<uint16_t>(s);
    };
    // A box owns its frame, not its inside, so other objects may stand within it.
    if (o.Kind == 'B') {
      for (int c = o.Left; c <= o.Right; ++c) own(o.Top, c), own(o.Bottom, c);
      for (int r = o.Top; r <= o.Bottom; ++r) own(r, o.Left), own(r, o.Right);
    } else {
      for (int c = o.Left; c <= o.Right; ++c) own(o.Top, c);
    }
  }
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (d.Occupancy[r][c] != expect[r][c])
        fail("map at row " + std::to_string(r) + ", column " + std::to_string(c) + " holds " +
             std::to_string(d.Occupancy[r][c]) + ", expected " + std::to_string(expect[r][c]));
  int gets = 0;
  for (int s = 1; s <= kMaxObjects; ++s)
    if (d.Objects[s].InUse && d.Objects[s].Kind == 'G') ++gets;
  if (d.Order.NextPosition < 1 || d.Order.NextPosition > kMaxObjects + 1)
    fail("NextPosition out of range");
  else if (d.Order.NextPosition - 1 != gets)
    fail("GetOrder lists " + std::to_string(d.Order.NextPosition - 1) + " GETs, design has " +
         std::to_string(gets));
  // A GET listed twice would fail here, as its OrderPosition can match one position only; with the
  // count above, that leaves each GET listed once. The second bound keeps the index valid when
  // NextPosition is wrong.
  for (int p = 1; p < d.Order.NextPosition && p <= kMaxObjects; ++p) {
    int s = d.Order.Entries[p];
    if (s < 1 || s > kMaxObjects || !d.Objects[s].InUse || d.Objects[s].Kind != 'G')
      fail("GetOrder position " + std::to_string(p) + " is not a GET in use");
    else if (d.Objects[s].OrderPosition != p)
      fail("GET in slot " + std::to_string(s) + " has OrderPosition " +
           std::to_string(d.Objects[s].OrderPosition) + " at position " + std::to_string(p));
  }
  return err;
}

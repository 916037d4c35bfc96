// Design objects written straight into the model, for tests that need a
// design without running the commands that make one. Each builder wipes the
// record, marks it in use and gives its extent and colours; registering and
// the GET order are left to Enter.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "design/model.h"

namespace build {

// As a slot: the lowest one not in use.
constexpr int kLowestFree = 0;

// What a variable SAY or a GET holds besides its place and colours. A
// variable SAY has no range, prefield or valid.
struct Field {
  char type = 'C';
  std::string var{};
  int length = 1, decimals = 0;
  std::string picture{}, range{}, prefield{}, valid{};
};

// A wiped record in use with its extent and colours; `slot` becomes the one used.
inline ScreenObject& Start(int& slot, char kind, int top, int left, int bottom, int right, int fg,
                           int bg) {
  if (slot == kLowestFree) {
    for (int s = 1; s <= kMaxObjects && slot == kLowestFree; ++s)
      if (!ObjectTable[s].InUse) slot = s;
    if (slot == kLowestFree) ADD_FAILURE() << "fixture: no free slot";
  }
  ScreenObject& o = ObjectTable[slot];
  o = ScreenObject{};
  o.InUse = true;
  o.Kind = kind;
  o.Top = static_cast<uint8_t>(top);
  o.Left = static_cast<uint8_t>(left);
  o.Bottom = static_cast<uint8_t>(bottom);
  o.Right = static_cast<uint8_t>(right);
  o.Foreground = static_cast<uint8_t>(fg);
  o.Background = static_cast<uint8_t>(bg);
  return o;
}

// The builders return the slot they used.
inline int Box(int slot, int top, int left, int bottom, int right, bool dbl, int fg, int bg) {
  Start(slot, 'B', top, left, bottom, right, fg, bg).DoubleFrame = dbl;
  return slot;
}

inline int Say(int slot, int row, int col, const std::string& text, int fg, int bg) {
  ScreenObject& o = Start(slot, 'S', row, col, row, col + static_cast<int>(text.size()) - 1, fg, bg);
  o.SayKind = 'S';
  o.Text = text;
  return slot;
}

// A variable SAY or a GET, `length` wide.
inline ScreenObject& StartField(int& slot, char kind, int row, int col, const Field& f, int fg,
                                int bg) {
  ScreenObject& o = Start(slot, kind, row, col, row, col + f.length - 1, fg, bg);
  o.DataType = f.type;
  o.VarName = f.var;
  o.Picture = f.picture;
  o.DisplayLength = static_cast<uint8_t>(f.length);
  o.Decimals = static_cast<uint8_t>(f.decimals);
  return o;
}

inline int VarSay(int slot, int row, int col, const Field& f, int fg, int bg) {
  StartField(slot, 'S', row, col, f, fg, bg).SayKind = 'V';
  return slot;
}

inline int Get(int slot, int row, int col, const Field& f, int fg, int bg) {
  ScreenObject& o = StartField(slot, 'G', row, col, f, fg, bg);
  o.Range = f.range;
  o.Prefield = f.prefield;
  o.Valid = f.valid;
  return slot;
}

// Registers the object in its slot, and a GET at the end of the reading
// order. An overlap fails the test and leaves the slot free.
inline int Enter(int slot) {
  if (!RegisterObject(slot)) {
    ADD_FAILURE() << "fixture object in slot " << slot << " overlaps";
    ObjectTable[slot].InUse = false;
    return slot;
  }
  if (ObjectTable[slot].Kind == 'G') AppendGet(slot);
  return slot;
}

}  // namespace build

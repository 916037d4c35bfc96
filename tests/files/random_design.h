// Random designs for the round-trip tests: objects of every kind placed where
// they fit, as the editor (or a loaded file saved again) could leave them.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "design/model.h"

namespace rnd {

inline int Int(std::mt19937& g, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }

// Up to `cap` bytes drawn from `alphabet`, or from every byte when it is empty.
inline std::string Text(std::mt19937& g, int cap, const std::string& alphabet = "") {
  std::string s(static_cast<size_t>(Int(g, 0, cap)), ' ');
  for (char& c : s)
    c = alphabet.empty() ? static_cast<char>(Int(g, 0, 255))
                         : alphabet[static_cast<size_t>(Int(g, 0, static_cast<int>(alphabet.size()) - 1))];
  return s;
}

inline uint8_t Byte(std::mt19937& g) { return static_cast<uint8_t>(Int(g, 0, 255)); }

// Any design a screen file can hold: every byte field over its whole range,
// strings of any bytes up to their capacity, objects placed without overlap,
// a GET order in random order.
inline void AnyDesign(std::mt19937& g, DesignModel& d) {
  ResetDesignModel(d);
  DesignStateT& s = d.State;
  s.CurrentSlot = static_cast<uint8_t>(Int(g, 0, kMaxObjects));
  s.CursorRow = static_cast<uint8_t>(Int(g, 1, 25));
  s.CursorCol = static_cast<uint8_t>(Int(g, 1, 80));
  s.ScreenForeground = Byte(g), s.ScreenBackground = Byte(g);
  s.NewForeground = Byte(g), s.NewBackground = Byte(g);
  s.HomeRow = Byte(g), s.HomeCol = Byte(g), s.StartRow = Byte(g), s.StartCol = Byte(g);
  const int wanted = Int(g, 0, 3) == 0 ? Int(g, 60, kMaxObjects) : Int(g, 0, 20);
  std::vector<int> gets;
  for (int tries = 0; tries < wanted * 4; ++tries) {
    const int slot = Int(g, 1, kMaxObjects);
    ScreenObject& o = d.Objects[slot];
    if (o.InUse) continue;
    o = ScreenObject{};
    o.InUse = true;
    o.Foreground = Byte(g), o.Background = Byte(g);
    o.Top = static_cast<uint8_t>(Int(g, 1, 25));
    o.Left = static_cast<uint8_t>(Int(g, 1, 80));
    const int kind = Int(g, 0, 3);
    int width = 0;
    if (kind == 0) {
      o.Kind = 'B';
      o.Bottom = static_cast<uint8_t>(Int(g, o.Top, 25));
      o.Right = static_cast<uint8_t>(Int(g, o.Left, 80));
      o.DoubleFrame = Int(g, 0, 1);
    } else if (kind == 1) {
      o.Kind = 'S';
      o.SayKind = 'S';
      o.Text = Text(g, std::min(kTextCap, 81 - o.Left));
      width = static_cast<int>(o.Text.size());
    } else {
      o.Kind = kind == 2 ? 'S' : 'G';
      o.SayKind = kind == 2 ? 'V' : ' ';
      o.DataType = static_cast<char>(Byte(g));
      o.VarName = Text(g, kVarNameCap);
      o.Picture = Text(g, kPictureCap);
      width = Int(g, 0, 81 - o.Left);
      o.DisplayLength = static_cast<uint8_t>(width);
      o.Decimals = Byte(g);
      if (o.Kind == 'G') {
        o.Prefield = Text(g, kPrefieldCap);
        o.Valid = Text(g, kValidCap);
        o.Range = Text(g, kRangeCap);
      }
    }
    if (o.Kind != 'B') {
      o.Bottom = o.Top;
      o.Right = static_cast<uint8_t>(o.Left + width - 1);
      // Now and then a far end a loaded file gave it: shorter than its width.
      if (width > 1 && Int(g, 0, 9) == 0) o.Right = static_cast<uint8_t>(Int(g, o.Left, o.Right));
    }
    if (!RegisterObject(d, slot)) {
      o.InUse = false;
      continue;
    }
    if (o.Kind == 'G') gets.push_back(slot);
  }
  std::shuffle(gets.begin(), gets.end(), g);
  for (int slot : gets) AppendGet(d, slot);
}

}  // namespace rnd

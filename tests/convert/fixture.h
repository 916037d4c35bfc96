// Designs built straight in the model, and templates built from a few lines.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "convert/template.h"
#include "design/model.h"

inline int FreeSlot() {
  for (int s = 1; s <= kMaxObjects; ++s)
    if (!ObjectTable[s].InUse) return s;
  return 0;
}

inline ScreenObject& Enter(int slot) {
  ScreenObject& o = ObjectTable[slot];
  o.InUse = true;
  if (!RegisterObject(slot)) {
    o.InUse = false;
    ADD_FAILURE() << "fixture object overlaps: slot " << slot;
  }
  return o;
}

inline int AddBox(int top, int left, int bottom, int right, bool dbl, int fg = 7, int bg = 0) {
  const int s = FreeSlot();
  ScreenObject& o = ObjectTable[s];
  o = ScreenObject{};
  o.Kind = 'B';
  o.Top = static_cast<uint8_t>(top), o.Bottom = static_cast<uint8_t>(bottom);
  o.Left = static_cast<uint8_t>(left), o.Right = static_cast<uint8_t>(right);
  o.Foreground = static_cast<uint8_t>(fg), o.Background = static_cast<uint8_t>(bg);
  o.DoubleFrame = dbl;
  Enter(s);
  return s;
}

inline int AddSay(int row, int col, const std::string& text, int fg = 7, int bg = 0) {
  const int s = FreeSlot();
  ScreenObject& o = ObjectTable[s];
  o = ScreenObject{};
  o.Kind = 'S';
  o.SayKind = 'S';
  o.Text = text;
  o.Top = o.Bottom = static_cast<uint8_t>(row);
  o.Left = static_cast<uint8_t>(col);
  o.Right = static_cast<uint8_t>(col + static_cast<int>(text.size()) - 1);
  o.Foreground = static_cast<uint8_t>(fg), o.Background = static_cast<uint8_t>(bg);
  Enter(s);
  return s;
}

struct FieldDef {
  char type = 'C';
  std::string var{};
  int length = 1, decimals = 0;
  std::string picture{}, range{}, prefield{}, valid{};
};

inline int AddVarSay(int row, int col, const FieldDef& f, int fg = 7, int bg = 0) {
  const int s = FreeSlot();
  ScreenObject& o = ObjectTable[s];
  o = ScreenObject{};
  o.Kind = 'S';
  o.SayKind = 'V';
  o.DataType = f.type;
  o.VarName = f.var;
  o.Picture = f.picture;
  o.DisplayLength = static_cast<uint8_t>(f.length);
  o.Decimals = static_cast<uint8_t>(f.decimals);
  o.Top = o.Bottom = static_cast<uint8_t>(row);
  o.Left = static_cast<uint8_t>(col);
  o.Right = static_cast<uint8_t>(col + f.length - 1);
  o.Foreground = static_cast<uint8_t>(fg), o.Background = static_cast<uint8_t>(bg);
  Enter(s);
  return s;
}

// A new GET takes the colours crosswise; the caller passes what the object holds.
inline int AddGet(int row, int col, const FieldDef& f, int fg = 0, int bg = 7) {
  const int s = FreeSlot();
  ScreenObject& o = ObjectTable[s];
  o = ScreenObject{};
  o.Kind = 'G';
  o.DataType = f.type;
  o.VarName = f.var;
  o.Picture = f.picture;
  o.Range = f.range;
  o.Prefield = f.prefield;
  o.Valid = f.valid;
  o.DisplayLength = static_cast<uint8_t>(f.length);
  o.Decimals = static_cast<uint8_t>(f.decimals);
  o.Top = o.Bottom = static_cast<uint8_t>(row);
  o.Left = static_cast<uint8_t>(col);
  o.Right = static_cast<uint8_t>(col + f.length - 1);
  o.Foreground = static_cast<uint8_t>(fg), o.Background = static_cast<uint8_t>(bg);
  Enter(s);
  AppendGet(s);
  return s;
}

// A template whose lines are empty except those given; line 44 is the marker.
inline TemplateLines MakeTemplate(std::initializer_list<std::pair<int, std::string>> lines) {
  TemplateLines t;
  for (const auto& [n, text] : lines) t.line[n] = text;
  t.line[tl::EndMarker] = "END-OF-FILE";
  return t;
}

// The text of a template as a file holds it.
inline std::string TemplateText(const TemplateLines& t) {
  std::string s;
  for (int n = 1; n <= kTemplateLineCount; ++n) s += t.line[n] + "\n";
  return s;
}

// Designs built straight in the model, and templates built from a few lines.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "builders.h"
#include "convert/template.h"
#include "design/model.h"

// Objects go into the lowest free slot, registered; GETs join the reading order.

inline int AddBox(int top, int left, int bottom, int right, bool dbl, int fg = 7, int bg = 0) {
  return build::Enter(build::Box(build::kLowestFree, top, left, bottom, right, dbl, fg, bg));
}

inline int AddSay(int row, int col, const std::string& text, int fg = 7, int bg = 0) {
  return build::Enter(build::Say(build::kLowestFree, row, col, text, fg, bg));
}

inline int AddVarSay(int row, int col, const build::Field& f, int fg = 7, int bg = 0) {
  return build::Enter(build::VarSay(build::kLowestFree, row, col, f, fg, bg));
}

// A new GET takes the colours crosswise; the caller passes what the object holds.
inline int AddGet(int row, int col, const build::Field& f, int fg = 0, int bg = 7) {
  return build::Enter(build::Get(build::kLowestFree, row, col, f, fg, bg));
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

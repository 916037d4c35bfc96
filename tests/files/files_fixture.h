// Designs built straight into chosen slots, hand-made screen file bytes, and a
// private working directory for tests that touch files.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "builders.h"
#include "design/model.h"
#include "harness.h"

namespace ff {

// Objects go into the slot given, registered; GETs join the reading order.
inline void Box(int slot, int top, int left, int bottom, int right, bool dbl, int fg = 7,
                int bg = 0) {
  build::Enter(build::Box(slot, top, left, bottom, right, dbl, fg, bg));
}

inline void Say(int slot, int row, int col, const std::string& text, int fg = 7, int bg = 0) {
  build::Enter(build::Say(slot, row, col, text, fg, bg));
}

inline void VarSay(int slot, int row, int col, const std::string& name, char type, int len, int dec,
                   const std::string& picture, int fg = 7, int bg = 0) {
  build::Enter(build::VarSay(
      slot, row, col, {.type = type, .var = name, .length = len, .decimals = dec, .picture = picture},
      fg, bg));
}

// A character GET.
inline ScreenObject& Get(int slot, int row, int col, const std::string& name, int len, int fg = 0,
                         int bg = 7) {
  return ObjectTable[build::Enter(build::Get(slot, row, col, {.var = name, .length = len}, fg, bg))];
}

// Screen file bytes written out by hand, field by field.
struct Bytes {
  std::string s;
  Bytes& b(int v) {
    s += static_cast<char>(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& bs(std::initializer_list<int> vs) {
    for (int v : vs) b(v);
    return *this;
  }
  // A field of `width` bytes: the length, the text, zeros after it.
  Bytes& f(const std::string& text, int width) {
    b(static_cast<int>(text.size()));
    s += text;
    s.append(static_cast<size_t>(width - 1) - text.size(), '\0');
    return *this;
  }
  Bytes& flags(std::initializer_list<int> inUse) {
    std::string fl(100, '\0');
    for (int slot : inUse) fl[static_cast<size_t>(slot - 1)] = 1;
    s += fl;
    return *this;
  }
};

inline bool FileExists(const std::string& name) {
  struct stat st;
  return lstat(name.c_str(), &st) == 0;
}

// Each test in a fresh directory of its own, left again afterwards.
struct InTempDir : ::testing::Test {
  ScopedWorkDir work;
  const std::string dir = work.path;
  void SetUp() override { FreshEditor(); }
  // Names in the directory, hidden ones included, sorted, one blank apart.
  std::string Listing() const {
    std::string out;
    for (const auto& n : DirectoryNames(dir)) out += (out.empty() ? "" : " ") + n;
    return out;
  }
};

}  // namespace ff

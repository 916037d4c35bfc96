// Designs built straight into chosen slots, hand-made screen file bytes, and a
// private working directory for tests that touch files.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/model.h"
#include "harness.h"

namespace ff {

inline ScreenObject& Fill(int slot, char kind, int top, int left, int bottom, int right, int fg,
                          int bg) {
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

inline void Register(int slot) {
  EXPECT_TRUE(RegisterObject(slot)) << "fixture object in slot " << slot << " overlaps";
}

inline void Box(int slot, int top, int left, int bottom, int right, bool dbl, int fg = 7,
                int bg = 0) {
  Fill(slot, 'B', top, left, bottom, right, fg, bg).DoubleFrame = dbl;
  Register(slot);
}

inline void Say(int slot, int row, int col, const std::string& text, int fg = 7, int bg = 0) {
  ScreenObject& o = Fill(slot, 'S', row, col, row, col + static_cast<int>(text.size()) - 1, fg, bg);
  o.SayKind = 'S';
  o.Text = text;
  Register(slot);
}

inline void VarSay(int slot, int row, int col, const std::string& name, char type, int len, int dec,
                   const std::string& picture, int fg = 7, int bg = 0) {
  ScreenObject& o = Fill(slot, 'S', row, col, row, col + len - 1, fg, bg);
  o.SayKind = 'V';
  o.DataType = type;
  o.VarName = name;
  o.Picture = picture;
  o.DisplayLength = static_cast<uint8_t>(len);
  o.Decimals = static_cast<uint8_t>(dec);
  Register(slot);
}

// A GET, appended to the reading order.
inline ScreenObject& Get(int slot, int row, int col, const std::string& name, int len, int fg = 0,
                         int bg = 7) {
  ScreenObject& o = Fill(slot, 'G', row, col, row, col + len - 1, fg, bg);
  o.DataType = 'C';
  o.VarName = name;
  o.DisplayLength = static_cast<uint8_t>(len);
  Register(slot);
  AppendGet(slot);
  return o;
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

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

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
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
  }
};

}  // namespace ff

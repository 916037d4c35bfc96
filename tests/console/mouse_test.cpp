// Mouse reports decoded from the bytes terminals send.
#include <gtest/gtest.h>

#include <string>

#include "console/mouse.h"

namespace {
using K = MouseEvent::Kind;
const std::string kEsc = "\x1b";
}  // namespace

TEST(MouseReports, SgrAndOldFormDecode) {
  struct Case {
    std::string bytes;
    MouseEvent want;
    size_t used;
  } cases[] = {
      {kEsc + "[<0;5;3M", {K::Press, 1, 5, 3, 0}, 9},
      {kEsc + "[<0;5;3m", {K::Release, 1, 5, 3, 0}, 9},
      {kEsc + "[<2;80;25M", {K::Press, 3, 80, 25, 0}, 11},
      {kEsc + "[<1;1;1M", {K::Press, 2, 1, 1, 0}, 9},
      {kEsc + "[<32;12;7M", {K::Drag, 1, 12, 7, 0}, 11},
      {kEsc + "[<64;40;10M", {K::WheelUp, 0, 40, 10, 0}, 12},
      {kEsc + "[<65;40;10M", {K::WheelDown, 0, 40, 10, 0}, 12},
      {kEsc + "[<16;3;4M", {K::Press, 1, 3, 4, 16}, 10},   // Ctrl held
      {kEsc + "[<12;3;4M", {K::Press, 1, 3, 4, 12}, 10},   // Shift and Meta
      // Columns past 223, which the old form cannot carry.
      {kEsc + "[<0;300;2M", {K::Press, 1, 300, 2, 0}, 11},
      // The old form: 32 + button, 32 + column, 32 + row; 3 is a release.
      {kEsc + "[M" + std::string{32, 37, 35}, {K::Press, 1, 5, 3, 0}, 6},
      {kEsc + "[M" + std::string{35, 37, 35}, {K::Release, 0, 5, 3, 0}, 6},
      {kEsc + "[M" + std::string{64, 38, 36}, {K::Drag, 1, 6, 4, 0}, 6},
      {kEsc + "[M" + std::string{97, 33, 33}, {K::WheelDown, 0, 1, 1, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    MouseEvent ev;
    size_t used = 0;
    bool valid = false;
    ASSERT_EQ(ParseMouseReport(c.bytes + "x", ev, used, valid), MouseParse::Event);
    EXPECT_TRUE(valid);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(ev, c.want);
  }
}

TEST(MouseReports, UnfinishedWaitsAndJunkIsConsumedButNeverWedges) {
  struct Case {
    std::string bytes;
    MouseParse result;
    size_t used;  // for Event: the junk taken off the front
  } cases[] = {
      {kEsc, MouseParse::Partial, 0},
      {kEsc + "[", MouseParse::Partial, 0},
      {kEsc + "[<", MouseParse::Partial, 0},
      {kEsc + "[<0;5", MouseParse::Partial, 0},
      {kEsc + "[<0;5;3", MouseParse::Partial, 0},
      {kEsc + "[M" + std::string{32, 37}, MouseParse::Partial, 0},
      {kEsc + "[A", MouseParse::NotMouse, 0},  // an arrow key
      {kEsc + "x", MouseParse::NotMouse, 0},   // Alt-x
      {"a", MouseParse::NotMouse, 0},
      // Broken off by a key: the key itself stays.
      {kEsc + "[<0;5q", MouseParse::Event, 6},
      {kEsc + "[<;5;3M", MouseParse::Event, 3},
      {kEsc + "[<0;5;3;4M", MouseParse::Event, 8},
      {kEsc + "[<" + std::string(40, '1'), MouseParse::Event, 29},
      // Whole but meaningless: a column of 0, wheel left.
      {kEsc + "[<0;0;3M", MouseParse::Event, 9},
      {kEsc + "[<66;4;3M", MouseParse::Event, 10},
      {kEsc + "[M" + std::string{32, 32, 35}, MouseParse::Event, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    MouseEvent ev;
    size_t used = 99;
    bool valid = true;
    EXPECT_EQ(ParseMouseReport(c.bytes, ev, used, valid), c.result);
    if (c.result == MouseParse::Event) {
      EXPECT_EQ(used, c.used);
      EXPECT_FALSE(valid);
    }
  }
}

// Laying out a form in the real program: picks that take the first key or a
// click, the outline of a rectangle being picked or dragged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

namespace {
std::vector<uint8_t> Sgr(int code, int col, int row, bool release = false) {
  const std::string s = "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" +
                        std::to_string(row) + (release ? "m" : "M");
  return std::vector<uint8_t>(s.begin(), s.end());
}
}  // namespace

// Alt-M on the GET (the cursor on its last cell, column 52): PgUp at the
// notice already moves the cursor, so Enter puts the GET on row 1 there; then a click on the notice of the next Alt-M is the
// new place.
TEST(LayoutEndToEnd, APickTakesTheFirstCursorKeyAndAClick) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintDoubleBox(s);
  if (HasFatalFailure()) return;
  PaintSayAndGet(s);
  if (HasFatalFailure()) return;

  s.Send({"M-m"});
  ASSERT_TRUE(s.WaitFor("Move cursor to new location for upper-left of object and hit enter"))
      << s.Dump();
  s.Send({"PPage"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Move cursor to new"); }))
      << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(52, 1, 8) == "AMOUNT__" && t.Text(45, 5, 8) == std::string(8, ' ');
  })) << s.Dump();

  s.Send({"M-m"});
  ASSERT_TRUE(s.WaitFor("Move cursor to new location for upper-left of object and hit enter"))
      << s.Dump();
  s.SendBytes(Sgr(0, 50, 20));
  s.SendBytes(Sgr(0, 50, 20, true));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(50, 20, 8) == "AMOUNT__" && t.Text(52, 1, 8) == std::string(8, ' ');
  })) << s.Dump();
}

// F3's corner and a mouse drag both show the rectangle as they go.
TEST(LayoutEndToEnd, CornerPicksAndDragsShowAnOutline) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.Send({"F3"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner of the selection and hit enter")) << s.Dump();
  s.SendRepeated("Down", 3);
  s.SendRepeated("Right", 5);
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(1, 1, 6) == "┌────┐" && t.Text(1, 4, 6) == "└────┘";
  })) << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("┌"); })) << s.Dump();

  s.SendBytes(Sgr(0, 10, 10));
  s.SendBytes(Sgr(32, 20, 14));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.At(10, 10).glyph == "┌" && t.At(20, 14).glyph == "┘" && t.At(15, 10).glyph == "─";
  })) << s.Dump();
  s.SendBytes(Sgr(0, 20, 14, true));
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.At(10, 10).glyph == "╔" && t.At(20, 14).glyph == "╝";
  })) << s.Dump();
}

// Laying out a form in the real program: picks that take the first key or a
// click, the outline of a rectangle being picked or dragged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

// Alt-M on the GET (the cursor on its last cell, column 52): PgUp at the
// notice already moves the cursor, so Enter puts the GET on row 1 there; then a click on the notice of the next Alt-M is the
// new place.
TEST(LayoutEndToEnd, APickTakesTheFirstCursorKeyAndAClick) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintBoxSayAndGet(s);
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

namespace {
// F3 from (5, 10) to (13, 30), round the labels of the test below.
void SelectAroundLabels(TmuxSession& s) {
  s.Send({"PPage", "Home"});
  s.SendRepeated("Down", 4);
  s.SendRepeated("Right", 9);
  s.Send({"F3"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner of the selection and hit enter")) << s.Dump();
  s.SendRepeated("Down", 8);
  s.SendRepeated("Right", 20);
  s.Send({"Enter"});
}
}  // namespace

// Three labels put down anyhow, selected with F3, then lined up on the left,
// spaced evenly, lined up on the right, lined up in a column again, and
// centred in a box drawn round them.
TEST(LayoutEndToEnd, AlignSpaceAndCentreASelection) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  // "a" at (6, 15), "bb" at (7, 17), "ccc" at (12, 12).
  s.SendRepeated("Down", 5);
  s.SendRepeated("Right", 14);
  TypeSay(s, "a");
  if (HasFatalFailure()) return;
  s.Send({"Down"});
  s.SendRepeated("Right", 2);
  TypeSay(s, "bb");
  if (HasFatalFailure()) return;
  s.SendRepeated("Down", 5);
  s.SendRepeated("Left", 6);
  TypeSay(s, "ccc");
  if (HasFatalFailure()) return;
  SelectAroundLabels(s);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(15, 6).reverse || t.At(15, 6).bg == AnsiOf(7); }))
      << s.Dump();

  s.Send({"F7"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(12, 6, 4) == "a   " && t.Text(12, 7, 6) == "bb    " && t.Text(12, 12, 3) == "ccc";
  })) << s.Dump();
  s.Send({"M-j"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(12, 6, 1) == "a" && t.Text(12, 9, 2) == "bb" && t.Text(12, 7, 2) == "  ";
  })) << s.Dump();
  s.Send({"F8"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(12, 6, 3) == "  a" && t.Text(12, 9, 3) == " bb" && t.Text(12, 12, 3) == "ccc";
  })) << s.Dump();
  // One object a row: F9 puts the first of each row at the leftmost.
  s.Send({"F9"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(12, 6, 3) == "a  " && t.Text(12, 9, 3) == "bb " && t.Text(12, 12, 3) == "ccc";
  })) << s.Dump();

  // A box round them from (4, 3) to (14, 60); Alt-P centres the selection in it.
  s.Send({"Escape"});
  s.Send({"PPage", "Home"});
  s.SendRepeated("Down", 3);
  s.SendRepeated("Right", 2);
  s.Send({"M-b"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner for box and hit enter")) << s.Dump();
  s.SendRepeated("Down", 10);
  s.SendRepeated("Right", 57);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(60, 14).glyph == "┘"; })) << s.Dump();
  SelectAroundLabels(s);
  if (HasFatalFailure()) return;
  s.Send({"M-p"});
  // Inside: columns 4..59, 56 wide; the group is 3 wide: 4 + 26 = column 30.
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(30, 12, 3) == "ccc" && t.Text(30, 6, 1) == "a" && t.Text(30, 9, 2) == "bb" &&
           t.Text(12, 12, 3) == "   ";
  })) << s.Dump();
  // Undo takes back the centring alone.
  s.Send({"M-u"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(12, 12, 3) == "ccc" && t.Text(12, 6, 1) == "a";
  })) << s.Dump();
}

// Alt-E on the box's bottom edge moves its nearest corner and asks the frame
// again; a drag of a corner resizes it, a drag of a GET's end widens the GET.
TEST(LayoutEndToEnd, ABoxIsEditedByKeysAndResizedByTheMouse) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintDoubleBox(s);  // (3, 10) to (8, 40), the cursor on (8, 40)
  if (HasFatalFailure()) return;
  s.SendRepeated("Left", 3);
  s.Send({"M-e"});
  ASSERT_TRUE(s.WaitFor("Move cursor to new corner for box and hit enter")) << s.Dump();
  s.SendRepeated("Down", 2);
  s.SendRepeated("Right", 5);
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(45, 10).glyph == "┘"; })) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.At(10, 3).glyph == "┌" && t.At(45, 10).glyph == "┘" && t.At(40, 8).glyph == " " &&
           !t.Contains("Double Box");
  })) << s.Dump();

  // The mouse takes the top-left corner from (10, 3) to (5, 2).
  s.SendBytes(Sgr(0, 10, 3));
  s.SendBytes(Sgr(32, 7, 2));
  s.SendBytes(Sgr(32, 5, 2));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(5, 2).glyph == "┌"; })) << s.Dump();
  s.SendBytes(Sgr(0, 5, 2, true));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.At(5, 2).glyph == "┌" && t.At(45, 10).glyph == "┘" && t.At(10, 3).glyph == " " &&
           t.At(5, 6).glyph == "│";
  })) << s.Dump();
  // Undo gives the Alt-E box back.
  s.Send({"M-u"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(10, 3).glyph == "┌" && t.At(5, 2).glyph == " "; }))
      << s.Dump();
  // A GET QTY of 5 at (20, 5), its last cell dragged from column 9 to 15.
  s.SendBytes(Sgr(0, 5, 20));
  s.SendBytes(Sgr(0, 5, 20, true));
  TypeNumberGet(s, "QTY", 5);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(5, 20, 6) == "QTY__ "; })) << s.Dump();
  s.SendBytes(Sgr(0, 9, 20));
  s.SendBytes(Sgr(32, 15, 20));
  s.SendBytes(Sgr(0, 15, 20, true));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(5, 20, 12) == "QTY________ "; })) << s.Dump();
}

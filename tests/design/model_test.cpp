/*
 * Checks the design model and its drawing: objects in numbered slots, a map of which slot owns
 * each screen cell, and the order of the GETs. An object goes through separate steps: a builder
 * fills the slot, RegisterObject claims its cells or refuses, DrawObject paints it, and AppendGet
 * gives a GET its place in the order. The tests take these steps singly, so ownership and screen
 * can be checked apart. CheckModelInvariants answers with an empty string when it has nothing to
 * report.
 */
#include <gtest/gtest.h>

#include "builders.h"
#include "design/model.h"
#include "design/render.h"
#include "harness.h"

namespace {
// The model lives in globals, so it is reset before each test; otherwise slots and map entries
// would carry over from the test before.
struct ModelTest : ::testing::Test {
  void SetUp() override { FreshEditor(); }
};

// Objects in the slot given, neither registered nor drawn: the tests do that
// themselves. Boxes and SAYs white on black, GETs black on white.
int Box(int slot, int top, int left, int bottom, int right, bool dbl = false) {
  return build::Box(slot, top, left, bottom, right, dbl, 7, 0);
}

int Say(int slot, int row, int col, const std::string& text) {
  return build::Say(slot, row, col, text, 7, 0);
}

int Get(int slot, int row, int col, const std::string& name, int len) {
  return build::Get(slot, row, col, {.var = name, .length = len}, 0, 7);
}
}  // namespace

TEST_F(ModelTest, BoxOwnsOnlyItsFrameAndEnclosesObjects) {
  ASSERT_TRUE(RegisterObject(Say(1, 5, 12, "inside")));
  // The box is registered after the SAY it encloses and still succeeds, because only frame cells
  // are claimed.
  ASSERT_TRUE(RegisterObject(Box(2, 3, 10, 8, 30)));
  EXPECT_EQ(ObjectAt(3, 10), 2);
  EXPECT_EQ(ObjectAt(8, 30), 2);
  EXPECT_EQ(ObjectAt(6, 10), 2);
  EXPECT_EQ(ObjectAt(6, 20), 0);  // the inside is free
  EXPECT_EQ(ObjectAt(5, 12), 1);
  // A SAY on the frame is refused; one inside is accepted.
  EXPECT_FALSE(RegisterObject(Say(3, 3, 5, "crosses")));
  // "crosses" spans columns 5 to 11 and hits the corner at column 10. The slot is released by hand
  // after the refusal, before the invariants are checked.
  ObjectTable[3].InUse = false;
  EXPECT_TRUE(RegisterObject(Say(4, 7, 11, "ok")));
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST_F(ModelTest, RefusedObjectsLeaveNoTrace) {
  ASSERT_TRUE(RegisterObject(Say(1, 4, 20, "X")));
  // The map is indexed directly with one-based rows and columns, hence 26 by 81 for a screen of 25
  // by 80.
  uint16_t before[26][81];
  std::copy(&OccupancyMap[0][0], &OccupancyMap[0][0] + 26 * 81, &before[0][0]);
  // The text would span columns 15 to 26 and meets slot 1 at column 20. Claiming cells while still
  // checking would leave 15 to 19 behind, which the comparison below would show.
  EXPECT_FALSE(RegisterObject(Say(2, 4, 15, "runs into it")));  // halfway into slot 1
  EXPECT_FALSE(RegisterObject(Box(3, 2, 15, 6, 20)));            // frame crosses it
  EXPECT_FALSE(RegisterObject(1));                               // already registered
  EXPECT_TRUE(std::equal(&OccupancyMap[0][0], &OccupancyMap[0][0] + 26 * 81, &before[0][0]));
}

// A box one row high or one column wide has no inside, so it owns all its cells.
TEST_F(ModelTest, DegenerateBoxesOwnTheirRun) {
  ASSERT_TRUE(RegisterObject(Box(1, 2, 5, 2, 9)));
  for (int c = 5; c <= 9; ++c) EXPECT_EQ(ObjectAt(2, c), 1);
  EXPECT_EQ(ObjectAt(2, 10), 0);
  ASSERT_TRUE(RegisterObject(Box(2, 4, 40, 9, 40)));
  for (int r = 4; r <= 9; ++r) EXPECT_EQ(ObjectAt(r, 40), 2);
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST_F(ModelTest, EmptySayOwnsNoCell) {
  ScreenObject& o = ObjectTable[Say(1, 3, 10, "")];
  // Right is the last column covered: 10 + 0 - 1 = 9. Left of the start, it makes an empty range,
  // so registering succeeds without claiming a cell.
  EXPECT_EQ(o.Right, 9);
  EXPECT_TRUE(RegisterObject(1));
  EXPECT_EQ(ObjectAt(3, 10), 0);
  EXPECT_EQ(ObjectAt(3, 9), 0);
}

TEST_F(ModelTest, EraseObjectCellsFreesAndBlanksInScreenColours) {
  Design.ScreenForeground = 7;
  Design.ScreenBackground = 1;
  ASSERT_TRUE(RegisterObject(Box(1, 3, 10, 6, 20)));
  DrawObject(1);
  ASSERT_TRUE(RegisterObject(Say(2, 4, 12, "keep")));
  DrawObject(2);
  // Given a box's corners, this clears only the outline, which is why the SAY inside survives. The
  // blanks take 0x17, background 1 and foreground 7.
  EraseObjectCells(3, 10, 6, 20);
  EXPECT_EQ(ObjectAt(3, 10), 0);
  EXPECT_EQ(ObjectAt(5, 20), 0);
  EXPECT_EQ(CellAt(10, 3), (Cell{' ', 0x17}));
  EXPECT_EQ(CellAt(20, 5), (Cell{' ', 0x17}));
  EXPECT_EQ(ObjectAt(4, 12), 2);  // the inside is neither freed nor blanked
  EXPECT_EQ(TextAt(12, 4, 4), "keep");
}

TEST_F(ModelTest, GetOrderAppendAndRemove) {
  for (int s : {1, 2, 3}) {
    Get(s, s, 1, "V", 3);
    ASSERT_TRUE(RegisterObject(s));
    AppendGet(s);
  }
  // Positions count from one and NextPosition is the next free one, so three GETs give 4.
  EXPECT_EQ(GetOrder.NextPosition, 4);
  RemoveGet(ObjectTable[1].OrderPosition);  // delete A
  ObjectTable[1].InUse = false;
  EXPECT_EQ(GetOrder.Entries[1], 2);
  EXPECT_EQ(GetOrder.Entries[2], 3);
  EXPECT_EQ(ObjectTable[2].OrderPosition, 1);
  EXPECT_EQ(ObjectTable[3].OrderPosition, 2);
  // Removing the first entry moved the others down, so slot 2 is now at position 1. The position
  // has to be read from the object afresh, not remembered.
  RemoveGet(ObjectTable[2].OrderPosition);  // then B
  ObjectTable[2].InUse = false;
  EXPECT_EQ(GetOrder.NextPosition, 2);
  EXPECT_EQ(GetOrder.Entries[1], 3);
  EXPECT_EQ(ObjectTable[3].OrderPosition, 1);
  // The order list and InUse are separate from cell ownership, so the cells of both deleted GETs
  // are freed before the invariants are checked.
  EraseObjectCells(1, 1, 1, 3);
  EraseObjectCells(2, 1, 2, 3);
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST_F(ModelTest, ClearDesignKeepsRecordsButFreesSlots) {
  Say(1, 3, 3, "old");
  ASSERT_TRUE(RegisterObject(1));
  Design.ScreenBackground = 4;
  Design.HomeRow = 3;
  Design.CursorCol = 30;
  ClearDesign();
  EXPECT_FALSE(ObjectTable[1].InUse);
  // The old text is still in the record, so only InUse tells whether a slot holds an object.
  EXPECT_EQ(ObjectTable[1].Text, "old");
  EXPECT_EQ(ObjectAt(3, 3), 0);
  EXPECT_EQ(Design.ScreenBackground, 0);
  EXPECT_EQ(Design.HomeRow, 0);
  EXPECT_EQ(Design.CursorCol, 1);
  EXPECT_EQ(GetOrder.NextPosition, 1);
  EXPECT_EQ(AttrAt(1, 1), 0x70);  // the marker
  EXPECT_EQ(AttrAt(2, 1), 0x07);
}

TEST_F(ModelTest, RenderBoxes) {
  Box(1, 3, 10, 6, 20);
  // Painted before the box, so that a frame drawn with a filled inside would show up.
  PutTextAt(11, 4, 0x4E, "inner");
  DrawObject(1);
  EXPECT_EQ(CharAt(10, 3), Cp437("┌")[0]);
  EXPECT_EQ(CharAt(20, 3), Cp437("┐")[0]);
  EXPECT_EQ(CharAt(10, 6), Cp437("└")[0]);
  EXPECT_EQ(CharAt(20, 6), Cp437("┘")[0]);
  EXPECT_EQ(TextAt(11, 3, 9), Cp437("─────────"));
  EXPECT_EQ(TextAt(11, 6, 9), Cp437("─────────"));
  EXPECT_EQ(CharAt(10, 5), Cp437("│")[0]);
  EXPECT_EQ(CharAt(20, 4), Cp437("│")[0]);
  EXPECT_EQ(TextAt(11, 4, 5), "inner");  // the inside keeps what was there
  EXPECT_EQ(AttrAt(11, 4), 0x4E);

  Box(2, 8, 5, 8, 9, true);
  DrawObject(2);
  EXPECT_EQ(TextAt(5, 8, 5), Cp437("═════"));
  Box(3, 10, 30, 13, 30, true);
  DrawObject(3);
  for (int r = 10; r <= 13; ++r) EXPECT_EQ(CharAt(30, r), Cp437("║")[0]);
  // A single cell is both one row high and one column wide; the vertical bar wins.
  Box(4, 15, 50, 15, 50);
  DrawObject(4);
  EXPECT_EQ(CharAt(50, 15), Cp437("│")[0]);
}

TEST_F(ModelTest, RenderSayAndGet) {
  Design.NewForeground = 14;
  Design.NewBackground = 1;
  Get(1, 5, 30, "NAME", 10);
  DrawObject(1);
  EXPECT_EQ(TextAt(30, 5, 10), "NAME______");
  EXPECT_EQ(AttrAt(30, 5), 0x70);
  EXPECT_EQ(CharAt(40, 5), ' ');
  EXPECT_EQ(TextAttr, 0x1E);  // left at the colours for new objects

  // A name longer than its field is cut to the width, here four characters, while a shorter one is
  // padded with underscores as above.
  build::VarSay(2, 6, 1, {.var = "LONGVARIABLE", .length = 4}, 0, 7);
  DrawObject(2);
  EXPECT_EQ(TextAt(1, 6, 5), "LONG ");

  Say(3, 7, 3, "Name:");
  ObjectTable[3].Background = 9;
  DrawObject(3);
  EXPECT_EQ(TextAt(3, 7, 6), "Name: ");
  EXPECT_EQ(AttrAt(3, 7), 0x17);  // background 9 shows as 1

  Say(4, 25, 78, "end");
  // The SAY ends in the last cell of the screen. If writing there scrolled, the row of # would
  // move up and the check on row 24 would fail.
  PutTextAt(1, 24, 0x20, std::string(80, '#'));
  DrawObject(4);
  EXPECT_EQ(TextAt(78, 25, 3), "end");
  EXPECT_EQ(ScreenRow(24), std::string(80, '#'));
}

TEST_F(ModelTest, RedrawDesignRegistersAndPlacesMarker) {
  Design.ScreenBackground = 1;
  Box(1, 2, 2, 4, 6);
  Say(2, 3, 3, "ab");
  Design.CursorRow = 3;
  Design.CursorCol = 3;
  // The objects were only built, not registered; the redraw has to fill the ownership map from the
  // table as well as paint.
  RedrawDesign();
  EXPECT_EQ(ObjectAt(2, 2), 1);
  EXPECT_EQ(ObjectAt(3, 4), 2);
  EXPECT_EQ(AttrAt(10, 10), 0x17);
  EXPECT_EQ(AttrAt(3, 3), 0x70);  // marker on the SAY's 7-on-0 cell
  EXPECT_EQ(CheckModelInvariants(), "");
}

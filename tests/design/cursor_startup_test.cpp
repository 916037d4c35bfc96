/*
 * Drives the editor with scripted keys and checks cursor movement, the point picker, the start-up
 * banner and keys without a command. A test sets up a state, feeds keys through one of the Run
 * helpers, then compares the Design fields with the cells on the screen. The cursor shows as a
 * marker, a cell whose two colours are swapped, so model and marker must agree after a move.
 */
#include <gtest/gtest.h>

#include "design/cursor.h"
#include "design/editor.h"
#include "design/model.h"
#include "harness.h"

// Tab and BackTab step ten columns and wrap within 80: 75 + 10 = 85 becomes 5, and 1 - 10 = -9
// becomes 71.
TEST(Cursor, MovesWrapWithoutChangingTheOtherCoordinate) {
  struct Case {
    int row, col;
    uint8_t k;
    int wantRow, wantCol;
  } cases[] = {
      {1, 7, key::Up, 25, 7},        {25, 7, key::Down, 1, 7},     {4, 1, key::Left, 4, 80},
      {4, 80, key::Right, 4, 1},     {4, 33, key::Home, 4, 1},     {4, 33, key::End, 4, 80},
      {9, 33, key::PgUp, 1, 33},     {9, 33, key::PgDn, 25, 33},   {3, 75, key::Tab, 3, 5},
      {3, 5, key::BackTab, 3, 75},   {3, 1, key::Tab, 3, 11},      {3, 1, key::BackTab, 3, 71},
      {3, 71, key::Tab, 3, 1},       {3, 80, key::Tab, 3, 10},
  };
  for (const Case& c : cases) {
    FreshEditor();
    // Setting these fields moves no marker, so the old one is taken off and a new one placed by
    // hand; otherwise MarkerCount would find two.
    Design.CursorRow = static_cast<uint8_t>(c.row);
    Design.CursorCol = static_cast<uint8_t>(c.col);
    InvertCell();  // take the marker off (1,1)
    PlaceMarker(c.col, c.row);
    RunMore(Keys({c.k}));
    EXPECT_EQ(Design.CursorRow, c.wantRow) << c.row << "," << c.col << " key " << KeyName(c.k);
    EXPECT_EQ(Design.CursorCol, c.wantCol) << c.row << "," << c.col << " key " << KeyName(c.k);
    EXPECT_EQ(AttrAt(c.wantCol, c.wantRow), 0x70);
    EXPECT_EQ(MarkerCount(), 1);
    EXPECT_EQ(WhereCol(), c.wantCol);
    EXPECT_EQ(WhereRow(), c.wantRow);
  }
}

TEST(Cursor, HomeOnColumnOneKeepsTheMarker) {
  RunEditor(Keys({key::Home, key::Home}));
  EXPECT_EQ(AttrAt(1, 1), 0x70);
  EXPECT_EQ(MarkerCount(), 1);
}

TEST(Cursor, MarkerLeavesBrightColoursExactly) {
  FreshEditor();
  PutTextAt(2, 1, 0x9E, "x");  // blinking yellow on blue
  RunMore(Keys({key::Right}));
  // The swap exchanges the two hex digits, 0x9E to 0xE9, and a second swap restores them, blink
  // and bright bits included.
  EXPECT_EQ(AttrAt(2, 1), 0xE9);
  RunMore(Keys({key::Right}));
  EXPECT_EQ(AttrAt(2, 1), 0x9E);
  EXPECT_EQ(AttrAt(1, 1), 0x07);
}

TEST(Cursor, PickPoint) {
  FreshEditor();
  bool cancelled = false;
  RunCall([&] { cancelled = PickPoint(); },
          Keys({'a', key::F1, key::Down, key::Right, key::AltB, key::Esc}));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Design.CursorRow, 2);
  EXPECT_EQ(Design.CursorCol, 2);

  // No fresh editor here: the pick starts from column 2, where the cancelled one left the cursor,
  // so Tab gives 12.
  Outcome o = RunCall([&] { cancelled = PickPoint(); }, Keys({key::Tab, key::Enter}));
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(Design.CursorCol, 12);
  EXPECT_EQ(MarkerCount(), 1);
}

TEST(StartUp, BannerThenEmptyDesign) {
  Outcome o = RunProgram({});
  EXPECT_EQ(o.kind, Outcome::ScriptDry);
  EXPECT_FALSE(CursorVisible);
  EXPECT_EQ(TextAt(37, 4, 11), "T A L V O R");
  EXPECT_EQ(AttrAt(37, 4), 4);
  EXPECT_EQ(TextAt(39, 5, 7), "ver 2.0");
  EXPECT_EQ(AttrAt(39, 5), 7);
  EXPECT_EQ(TextAt(33, 7, 3), "by ");
  EXPECT_EQ(std::string(kCreditLine).size(), 19u);
  EXPECT_EQ(AttrAt(33, 7), 3);
  EXPECT_EQ(TextAt(36, 17, 13), "press any key");
  EXPECT_EQ(CellAt(27, 3), (Cell{0xDA, 19}));
  EXPECT_EQ(CellAt(57, 10), (Cell{0xD9, 19}));
  EXPECT_EQ(CellAt(40, 6), (Cell{' ', 0}));
  EXPECT_EQ(CellAt(1, 1), (Cell{' ', 0}));

  // The key that closes the banner is not a command: F1 opens no help screen.
  RunProgram(Keys({key::F1}));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(ScreenRow(r), std::string(80, ' ')) << r;
  EXPECT_EQ(AttrAt(1, 1), 0x70);
  EXPECT_EQ(AttrAt(2, 1), 0x07);
}

TEST(StartUp, UnboundKeysDoNothing) {
  RunEditor({});
  SavedScreen before;
  SaveScreen(before);
  RunMore(Keys({"abcXYZ019 ", key::F3, key::F10, key::Ins, key::Del, key::CtrlLeft, 3, 26}));
  // CellAt takes the column first and counts from one; the saved cells are indexed row first from
  // zero.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(CellAt(c, r), before.cells[r - 1][c - 1]);
  EXPECT_EQ(Design.CursorRow, 1);
  EXPECT_EQ(Design.CursorCol, 1);
}

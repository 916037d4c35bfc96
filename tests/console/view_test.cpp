// The rows a 24-row window shows of the 25, and the boxes it keeps in view.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/view.h"
#include "harness.h"

TEST(ViewTop, CursorFirstThenTheBoxThenStayingPut) {
  struct Case {
    int rows, previous, cursor, boxTop, boxBottom, want;
  } cases[] = {
      {25, 0, 25, 0, 0, 0},    // a full window never scrolls
      {30, 0, 25, 0, 0, 0},
      {24, 0, 24, 0, 0, 0},    // row 24 is in view: stay
      {24, 0, 25, 0, 0, 1},    // row 25 scrolls by one
      {24, 1, 2, 0, 0, 1},     // back up: the view stays while the cursor is in it
      {24, 1, 1, 0, 0, 0},     // row 1 scrolls back
      {24, 1, 12, 11, 13, 1},  // a box that is in view either way: stay
      {24, 1, 12, 1, 13, 0},   // a box from row 1: the view moves to show it whole
      {24, 0, 20, 10, 25, 1},  // a box down to row 25 likewise
      {24, 1, 12, 1, 25, 1},   // a box of 25 rows cannot fit: stay
      {24, 0, 1, 2, 25, 0},    // it would fit, but then the cursor would not show
      {24, 0, 25, 1, 24, 1},   // the cursor wins over the box
  };
  for (const Case& c : cases)
    EXPECT_EQ(ViewTop(c.rows, c.previous, c.cursor, c.boxTop, c.boxBottom), c.want)
        << c.rows << " rows, from " << c.previous << ", cursor on " << c.cursor << ", box " << c.boxTop << ".."
        << c.boxBottom;
}

TEST(BoxRows, FramesMarkTheirRowsAndSavedScreensNestThem) {
  InitConsole();
  EXPECT_EQ(RowsToKeepInView.top, 0);
  DrawFrame(2, 26, 9, 56, kSingleFrame);  // rows 3..10
  EXPECT_EQ(RowsToKeepInView.top, 3);
  EXPECT_EQ(RowsToKeepInView.bottom, 10);

  SavedScreen outer;
  SaveScreen(outer);
  EXPECT_EQ(RowsToKeepInView.top, 0) << "a saved screen starts a new box";
  DrawFrame(9, 30, 15, 49, kDoubleFrame);
  DrawFrame(18, 18, 24, 62, kSingleFrame);
  EXPECT_EQ(RowsToKeepInView.top, 10) << "two boxes of one dialog are kept in view together";
  EXPECT_EQ(RowsToKeepInView.bottom, 25);
  SavedScreen inner;
  SaveScreen(inner);
  MarkBoxRows(0, 30);  // cut to the screen
  EXPECT_EQ(RowsToKeepInView.top, 1);
  EXPECT_EQ(RowsToKeepInView.bottom, 25);
  RestoreScreen(inner);
  EXPECT_EQ(RowsToKeepInView.top, 10);
  RestoreScreen(outer);
  EXPECT_EQ(RowsToKeepInView.top, 3);
  EXPECT_EQ(RowsToKeepInView.bottom, 10);
  ClearScreen();
  EXPECT_EQ(RowsToKeepInView.top, 0) << "a cleared screen has no box";
  DrawFrame(4, 4, 6, 20, kSingleFrame);
  BlankScreen();
  EXPECT_EQ(RowsToKeepInView.top, 0);
}

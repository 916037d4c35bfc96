#include <gtest/gtest.h>

#include "harness.h"

TEST(Console, PutCharAtLastCellStays) {
  InitConsole();
  TextAttr = 0x1E;
  GotoCell(80, 25);
  PutChar('X');
  EXPECT_EQ(CharAt(80, 25), 'X');
  EXPECT_EQ(AttrAt(80, 25), 0x1E);
  EXPECT_EQ(WhereCol(), 80);
  EXPECT_EQ(WhereRow(), 25);
  EXPECT_EQ(CharAt(79, 25), ' ');
  EXPECT_EQ(CharAt(1, 1), ' ');
}

/*
 * Feeds keystrokes to the editor and checks how an object is moved, copied, deleted or centred. A
 * test builds a small design, puts the cursor on a cell, runs the keys, then compares the object
 * table, the occupancy map, the GET order and the drawn screen with what is expected. Refusals are
 * run twice: once to see the message while it is still open, then from a new setup with one more
 * key to close it, so that the design can be compared with a snapshot taken before the command.
 */
#include <gtest/gtest.h>

#include "commands/arrange.h"
#include "design/model.h"
#include "fixture.h"
#include "harness.h"

namespace {
// A command that picks a point: its key, the message's key, the way there, the end key.
std::vector<uint8_t> PickTo(uint8_t command, int row, int col, uint8_t end = key::Enter) {
  // The blank closes the prompt so that the moves after it reach the cursor. The target is an
  // absolute cell, which is why tests can build these keys before the design they act on exists.
  return fx::Cat({Keys({command, ' '}), fx::GoTo(row, col), Keys({end})});
}

}  // namespace

// The cursor at (6, 15) lies inside the frame (rows 3 to 8, columns 10 to 20) and one row under
// the word, so a lookup by enclosing rectangle or by a neighbouring row would wrongly find
// something.
TEST(ObjectCommands, NothingAtTheCursorIsReportedAndChangesNothing) {
  const uint8_t commands[] = {key::AltM, key::AltR, key::AltD, key::AltC, key::AltE, key::AltK};
  for (uint8_t command : commands) {
    SCOPED_TRACE(int(command));
    // Inside a box is free: a box is found only on its frame.
    auto setup = [] {
      FreshEditor();
      fx::Box(3, 10, 8, 20);
      fx::Say(5, 12, "word");
      fx::Show(6, 15);
    };
    // This run ends with the message still open, so the design is set up again before the
    // snapshot; the extra blank in the second run closes the message.
    fx::StopsAtMessage(setup, Keys({command}), "There is no object here");
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(Keys({command, ' '}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(Design.CursorRow, 6);
    EXPECT_EQ(Design.CursorCol, 15);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// The object is picked up by its middle, column 12, yet its first cell lands on the picked cell:
// 17 to 17 + 5 - 1 = 21. Keeping the distance from the cursor to the left end would have put it at
// 15.
TEST(MoveObject, PutsTheUpperLeftOnThePickedCell) {
  FreshEditor();
  int s = fx::Say(5, 10, "hello");
  fx::Show(5, 12);
  fx::StopsAtMessage([] {}, Keys({key::AltM}),
                     "Move cursor to new location for upper-left of object and hit enter");
  FreshEditor();
  s = fx::Say(5, 10, "hello");
  fx::Show(5, 12);
  RunMore(PickTo(key::AltM, 8, 17));
  EXPECT_EQ(fx::Extent(s), (std::vector<int>{8, 17, 8, 21}));
  // Rows and columns count from 1 but the row string counts from 0, so column 17 is index 16.
  EXPECT_EQ(ScreenRow(8).substr(16, 5), "hello");
  EXPECT_EQ(ScreenRow(5).substr(9, 5), "     ");
  EXPECT_EQ(Design.CursorRow, 8);
  EXPECT_EQ(Design.CursorCol, 17);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The old and new frames share most of their top and bottom rows (columns 11 to 20). The move
// works only if the object's own cells do not count as an obstacle, and the old left edge at
// column 10 must be freed afterwards.
TEST(MoveObject, ABoxMovesOneColumnOntoItsOwnOldFrame) {
  FreshEditor();
  int s = fx::Box(3, 10, 6, 20, true);
  fx::Show(3, 10);
  RunMore(PickTo(key::AltM, 3, 11));
  EXPECT_EQ(fx::Extent(s), (std::vector<int>{3, 11, 6, 21}));
  // CharAt takes the column first and OccupancyMap the row first, so this and the map check below
  // name the same cell, row 4, column 10.
  EXPECT_EQ(CharAt(10, 4), ' ');
  EXPECT_EQ(CharAt(21, 4), Cp437("║")[0]);
  EXPECT_EQ(OccupancyMap[4][10], 0);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Esc gives up the move but not the cursor's travel: it stays on row 7 where the pick ended.
// Placing a new SAY there afterwards shows that no cell was left occupied.
TEST(MoveObject, EscOnAFreePlaceLeavesEverythingAsItWas) {
  FreshEditor();
  int s = fx::Say(5, 10, "hello");
  fx::Show(5, 10);
  fx::Snapshot before = fx::Snap();
  RunMore(PickTo(key::AltM, 7, 10, key::Esc));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(fx::Extent(s), (std::vector<int>{5, 10, 5, 14}));
  EXPECT_EQ(Design.CursorRow, 7);
  EXPECT_EQ(fx::AllProblems(), "");
  // The cancelled place holds nothing.
  fx::Say(7, 10, "world");
}

// The limits are tested on the far end of the object, not on the picked cell, which is itself on
// the screen. The five-letter SAY at column 77 would end at 81, and the four-row box at row 23
// would end at 26. Esc meets the same check as Enter, so it also brings up the message.
TEST(MoveObject, PastTheBoundaryIsRefusedWhetherEnterOrEscEndedThePick) {
  struct Case {
    const char* what;
    int row, col;
  } cases[] = {{"past column 80", 12, 77}, {"past row 25", 23, 2}};
  for (uint8_t end : {key::Enter, key::Esc})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (end == key::Esc ? " Esc" : " Enter"));
      auto setup = [] {
        FreshEditor();
        fx::Say(5, 10, "hello");
        fx::Box(10, 2, 13, 6);
        fx::Show(5, 10);
      };
      // The SAY for the column case, the box (4 rows) for the row case.
      auto keys = c.row == 12 ? PickTo(key::AltM, c.row, c.col, end)
                              : fx::Cat({fx::GoTo(10, 2), PickTo(key::AltM, c.row, c.col, end)});
      fx::StopsAtMessage(setup, keys, "Coordinates are greater than boundary");
      setup();
      fx::Snapshot before = fx::Snap();
      RunMore(fx::Cat({keys, Keys({' '})}));
      EXPECT_EQ(fx::DesignDiff(before), "");
      EXPECT_EQ(Design.CursorRow, c.row);
      EXPECT_EQ(Design.CursorCol, c.col);
      EXPECT_EQ(fx::AllProblems(), "");
    }
}

// From column 8 the SAY would cover columns 8 to 12, and the other one starts at 12, so a single
// shared cell is enough to refuse. Its text must be visible again at (5, 10) after the refusal,
// while the cursor stays at the picked column.
TEST(MoveObject, OntoAnotherObjectIsRefusedAndRedrawnAtTheOldPlace) {
  for (uint8_t end : {key::Enter, key::Esc}) {
    auto setup = [] {
      FreshEditor();
      fx::Say(5, 10, "hello");
      fx::Say(8, 12, "world");
      fx::Show(5, 10);
    };
    fx::StopsAtMessage(setup, PickTo(key::AltM, 8, 8, end), "Objects overlap");
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(fx::Cat({PickTo(key::AltM, 8, 8, end), Keys({' '})}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(ScreenRow(5).substr(9, 5), "hello");
    EXPECT_EQ(Design.CursorCol, 8);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// One cell to the right, the copy would take columns 11 to 15 while the source keeps 10 to 14.
// Unlike a move, a copy must treat the source's cells as taken, because the source stays where it
// is.
TEST(CopyObject, ALiteralSayCopiesToAnotherRowButNotOneCellRight) {
  auto setup = [] {
    FreshEditor();
    fx::Say(5, 10, "hello");
    fx::Show(5, 10);
  };
  fx::StopsAtMessage(setup, Keys({key::AltR}), "Move to upper-left location of new object and hit enter");
  fx::StopsAtMessage(setup, PickTo(key::AltR, 5, 11), "Objects overlap");
  setup();
  fx::Snapshot before = fx::Snap();
  RunMore(fx::Cat({PickTo(key::AltR, 5, 11), Keys({' '})}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(fx::AllProblems(), "");

  RunMore(fx::Cat({fx::GoTo(5, 10), PickTo(key::AltR, 9, 30)}));
  // The copy gets slot 2, the first free one, which also shows that the refused attempt before it
  // kept no slot.
  ASSERT_TRUE(ObjectTable[2].InUse);
  EXPECT_EQ(fx::Extent(2), (std::vector<int>{9, 30, 9, 34}));
  EXPECT_EQ(ObjectTable[2].Text, "hello");
  EXPECT_EQ(ScreenRow(9).substr(29, 6), "hello ");
  EXPECT_EQ(Design.CursorRow, 9);
  EXPECT_EQ(Design.CursorCol, 30);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The box is picked by its bottom-right corner and is 3 rows by 7 columns, so a copy at (10, 40)
// ends at (12, 46). Colours 14 on 1 give the attribute 1 * 16 + 14 = 0x1E.
TEST(CopyObject, ABoxCopiesWithItsFrameAndColours) {
  FreshEditor();
  int s = fx::Box(2, 2, 4, 8, true);
  ObjectTable[s].Foreground = 14;
  ObjectTable[s].Background = 1;
  fx::Show(4, 8);
  RunMore(PickTo(key::AltR, 10, 40));
  ASSERT_TRUE(ObjectTable[2].InUse);
  EXPECT_EQ(fx::Extent(2), (std::vector<int>{10, 40, 12, 46}));
  EXPECT_TRUE(ObjectTable[2].DoubleFrame);
  EXPECT_EQ(CharAt(46, 12), Cp437("╝")[0]);
  EXPECT_EQ(AttrAt(46, 12), 0x1E);
  EXPECT_EQ(fx::AllProblems(), "");
}

// A copy at column 77 would end at 81 and stops with a message, which needs a closing blank. Esc
// on a free place ends without one, so its key sequence has no blank.
TEST(CopyObject, EscOrPastTheBoundaryChangesNothing) {
  auto setup = [] {
    FreshEditor();
    fx::Say(5, 10, "hello");
    fx::Show(5, 10);
  };
  fx::StopsAtMessage(setup, PickTo(key::AltR, 6, 77), "Coordinates greater than boundary");
  for (const auto& keys : {fx::Cat({PickTo(key::AltR, 6, 77), Keys({' '})}),
                           PickTo(key::AltR, 7, 20, key::Esc)}) {
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(keys);
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(ObjectsInUse(), 1);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// The second Esc answers the question for a new name and keeps "A". The source is first in the GET
// order, but the copy is appended at position 3 instead of following it, so the positions of the
// existing GETs do not shift.
TEST(CopyObject, AGetCopyGoesLastInTheOrderAndEscKeepsItsName) {
  FreshEditor();
  int a = fx::Get(3, 10, "A", 5);
  int b = fx::Get(4, 10, "B", 5);
  fx::Show(3, 10);
  RunMore(fx::Cat({PickTo(key::AltR, 6, 10), Keys({key::Esc})}));
  ASSERT_TRUE(ObjectTable[3].InUse);
  EXPECT_EQ(ObjectTable[3].Kind, 'G');
  EXPECT_EQ(ObjectTable[3].VarName, "A");
  EXPECT_EQ(ObjectTable[3].OrderPosition, 3);
  EXPECT_EQ(GetOrder.Entries[3], 3);
  EXPECT_EQ(ObjectTable[a].OrderPosition, 1);
  EXPECT_EQ(ObjectTable[b].OrderPosition, 2);
  EXPECT_EQ(ScreenRow(6).substr(9, 5), "A____");
  EXPECT_EQ(fx::AllProblems(), "");
}

// The name has 10 letters and the source is 8 wide. The table keeps the full name, while the
// extent stays 10 to 17 and the screen shows just the first 8 letters.
TEST(CopyObject, AVariableCopyTakesTheNewNameInTheSourceWidth) {
  for (bool isGet : {true, false}) {
    SCOPED_TRACE(isGet ? "GET" : "variable SAY");
    auto setup = [isGet] {
      FreshEditor();
      isGet ? fx::Get(3, 10, "AMOUNT", 8) : fx::VarSay(3, 10, "AMOUNT", 8);
      fx::Show(3, 10);
    };
    fx::StopsAtMessage(setup, PickTo(key::AltR, 6, 10), "Enter new variable");
    setup();
    RunMore(fx::Cat({PickTo(key::AltR, 6, 10), Keys({"TOTALSUM12", key::Enter})}));
    ASSERT_TRUE(ObjectTable[2].InUse);
    EXPECT_EQ(ObjectTable[2].VarName, "TOTALSUM12");
    EXPECT_EQ(ObjectTable[1].VarName, "AMOUNT");
    EXPECT_EQ(fx::Extent(2), (std::vector<int>{6, 10, 6, 17}));
    EXPECT_EQ(ScreenRow(6).substr(9, 9), "TOTALSUM ");
    EXPECT_EQ(fx::AllProblems(), "");
    // A name typed over with blanks keeps the source's: a variable needs one.
    setup();
    RunMore(fx::Cat({PickTo(key::AltR, 6, 10), Keys({"   ", key::Enter})}));
    ASSERT_TRUE(ObjectTable[2].InUse);
    EXPECT_EQ(ObjectTable[2].VarName, "AMOUNT");
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// Both cases of Y delete. The last part reuses the design left by the final pass of the loop,
// whose 'n' kept the object.
TEST(DeleteObject, OnlyYDeletes) {
  for (uint8_t answer : {uint8_t('N'), key::Esc, uint8_t('n')}) {
    auto setup = [] {
      FreshEditor();
      fx::Say(5, 10, "hello");
      fx::Show(5, 12);
    };
    fx::StopsAtMessage(setup, Keys({key::AltD}), "Delete Item (Y/N): ");
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(Keys({key::AltD, answer}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(fx::AllProblems(), "");
  }
  RunMore(Keys({key::AltD, 'y'}));
  EXPECT_FALSE(ObjectTable[1].InUse);
  EXPECT_EQ(ObjectTable[1].Kind, ' ');
  EXPECT_EQ(ScreenRow(5).substr(9, 5), "     ");
  EXPECT_EQ(fx::AllProblems(), "");
}

// Deleting closes the gap in the order, not in the table: C keeps its slot while its position goes
// from 3 to 2 and then to 1. NextPosition is one past the last GET, so it falls from 4 to 3 to 2.
TEST(DeleteObject, GetsAfterTheDeletedOneMoveUpInTheOrder) {
  FreshEditor();
  int a = fx::Get(3, 10, "A", 5), b = fx::Get(4, 10, "B", 5), c = fx::Get(5, 10, "C", 5);
  fx::Show(4, 11);
  RunMore(Keys({key::AltD, 'Y'}));
  EXPECT_EQ(GetOrder.NextPosition, 3);
  EXPECT_EQ(GetOrder.Entries[1], a);
  EXPECT_EQ(GetOrder.Entries[2], c);
  EXPECT_EQ(ObjectTable[c].OrderPosition, 2);
  EXPECT_FALSE(ObjectTable[b].InUse);
  // The cursor is still on row 4 where B was, so one Up reaches A on row 3.
  RunMore(Keys({key::Up, key::AltD, 'Y'}));
  EXPECT_EQ(GetOrder.NextPosition, 2);
  EXPECT_EQ(GetOrder.Entries[1], c);
  EXPECT_EQ(ObjectTable[c].OrderPosition, 1);
  EXPECT_EQ(fx::AllProblems(), "");
}

// A box owns its frame cells and nothing inside them. Clearing the whole rectangle would wipe the
// word at row 5 and its entries in the map.
TEST(DeleteObject, ABoxGivesUpOnlyItsFrame) {
  FreshEditor();
  fx::Box(3, 10, 8, 20);
  int inside = fx::Say(5, 12, "inside");
  fx::Show(8, 15);
  RunMore(Keys({key::AltD, 'Y'}));
  EXPECT_FALSE(ObjectTable[1].InUse);
  EXPECT_EQ(ScreenRow(3).substr(9, 11), std::string(11, ' '));
  EXPECT_EQ(CharAt(10, 5), ' ');
  EXPECT_EQ(ScreenRow(5).substr(11, 6), "inside");
  EXPECT_EQ(OccupancyMap[5][12], inside);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The expected left column is 40 - width / 2 in whole numbers, but at least 1. Width 11 gives 40 -
// 5 = 35 and an end at 45; width 80 would give 0 and is held at 1.
TEST(CentreObject, PutsTheObjectInTheMiddleAndKeepsItOnTheScreen) {
  struct Case {
    int width, left, right;
  } cases[] = {{1, 40, 40}, {10, 35, 44}, {11, 35, 45}, {79, 1, 79}, {80, 1, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    FreshEditor();
    int s = fx::Say(7, 1, std::string(static_cast<size_t>(c.width), 'w'));
    fx::Show(7, 1);
    RunMore(Keys({key::AltC}));
    EXPECT_EQ(fx::Extent(s), (std::vector<int>{7, c.left, 7, c.right}));
    EXPECT_EQ(Design.CurrentSlot, s);
    EXPECT_EQ(Design.CursorCol, 1);  // the cursor does not follow
    EXPECT_EQ(ScreenRow(7).find('w'), static_cast<size_t>(c.left - 1));
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// The box is 11 wide, so centring puts its edges at columns 35 and 45. A SAY at 35 is hit by the
// left edge and blocks the move; at 40 it is enclosed without being touched. The rows do not
// change.
TEST(CentreObject, ABoxWhoseCentredFrameCrossesAnObjectStaysWhereItWas) {
  auto setup = [] {
    FreshEditor();
    fx::Box(3, 2, 8, 12);
    fx::Say(5, 35, "x");  // on the centred left edge
    fx::Show(3, 2);
  };
  fx::StopsAtMessage(setup, Keys({key::AltC}), "Objects overlap");
  setup();
  fx::Snapshot before = fx::Snap();
  RunMore(Keys({key::AltC, ' '}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(CharAt(2, 3), Cp437("┌")[0]);
  EXPECT_EQ(fx::AllProblems(), "");
  // With the inside clear of the frame it centres around the SAY.
  FreshEditor();
  fx::Box(3, 2, 8, 12);
  fx::Say(5, 40, "x");
  fx::Show(3, 2);
  RunMore(Keys({key::AltC}));
  EXPECT_EQ(fx::Extent(1), (std::vector<int>{3, 35, 8, 45}));
  EXPECT_EQ(fx::AllProblems(), "");
}

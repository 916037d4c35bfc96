/*
 * Draws boxes by keystrokes and checks the frame, the cells it owns and the slot it takes in the
 * object table. The command takes a slot first, then lets the user pick the opposite corner,
 * checks the frame against other objects and asks whether it is double. Giving up the pick or
 * being refused must therefore hand the slot back. The last tests look at slot allocation itself,
 * the lowest free number first and a full table of 100.
 */
#include <gtest/gtest.h>

#include "commands/box.h"
#include "design/model.h"
#include "fixture.h"
#include "harness.h"

namespace {
// Alt-B from (row, col), with the opposite corner reached by the moves.
std::vector<uint8_t> BoxKeys(std::initializer_list<KeyArg> moves, char frame = 'N') {
  // The blank closes the prompt, Enter fixes the corner and the letter answers the frame question.
  // With no moves the opposite corner is the starting cell.
  std::vector<uint8_t> k = Keys({key::AltB, ' '});
  auto m = Keys(moves);
  k.insert(k.end(), m.begin(), m.end());
  k.push_back(key::Enter);
  k.push_back(static_cast<uint8_t>(frame));
  return k;
}
}  // namespace

// Three rows down and ten columns right of (3, 10) give the corner (6, 20). Frame cells carry the
// slot number in the map and inside cells stay 0, which is what lets other objects be placed
// within a box.
TEST(CreateBox, DrawsTheFrameInTheNewObjectColoursAndEndsOnTheBottomRight) {
  auto setup = [] { fx::StartAt(3, 10); };
  const auto pick = fx::Cat({Keys({key::AltB, ' '}), fx::Times(key::Down, 3),
                             fx::Times(key::Right, 10), Keys({key::Enter})});
  fx::StopsAtMessage(setup, Keys({key::AltB}),
                     "Move cursor to opposite corner for box and hit enter");
  fx::StopsAtMessage(setup, pick, "Double Box (Y/N): ");
  EXPECT_TRUE(ObjectTable[1].InUse);  // registered while the question is open
  // The run above stopped with the frame question open, so the editor is started afresh before the
  // full sequence.
  setup();
  RunMore(fx::Cat({pick, Keys({'n'})}));

  const ScreenObject& o = ObjectTable[1];
  ASSERT_TRUE(o.InUse);
  EXPECT_EQ(o.Kind, 'B');
  EXPECT_EQ((std::vector<int>{o.Top, o.Left, o.Bottom, o.Right}), (std::vector<int>{3, 10, 6, 20}));
  EXPECT_FALSE(o.DoubleFrame);
  EXPECT_EQ(o.Foreground, 7);
  EXPECT_EQ(o.Background, 0);
  EXPECT_EQ(CharAt(10, 3), Cp437("┌")[0]);
  EXPECT_EQ(CharAt(20, 3), Cp437("┐")[0]);
  EXPECT_EQ(CharAt(10, 6), Cp437("└")[0]);
  EXPECT_EQ(CharAt(20, 6), Cp437("┘")[0]);
  EXPECT_EQ(CharAt(15, 3), Cp437("─")[0]);
  EXPECT_EQ(CharAt(10, 4), Cp437("│")[0]);
  EXPECT_EQ(CharAt(15, 4), ' ');
  EXPECT_EQ(OccupancyMap[4][15], 0);
  EXPECT_EQ(OccupancyMap[5][20], 1);
  EXPECT_EQ(Design.CursorRow, 6);
  EXPECT_EQ(Design.CursorCol, 20);
  EXPECT_EQ(AttrAt(20, 6), 0x70);  // the marker on the last corner
  // Colours 7 on 0 make 0x07; the marker at the cursor shows the same two colours swapped, 0x70.
  EXPECT_EQ(AttrAt(10, 3), 0x07);
  EXPECT_EQ(fx::AllProblems(), "");
}

// The two picked corners are sorted into top, left, bottom and right before they are stored. The
// cursor also goes to the bottom right whichever way the pick went: in the second case the pick
// ends at (3, 10) but the cursor finishes at (6, 20).
TEST(CreateBox, AnyStartingCornerGivesTheSameBox) {
  struct Case {
    int row, col;
    uint8_t vertical, horizontal;
  } cases[] = {
      {3, 10, key::Down, key::Right},  // top-left to bottom-right
      {6, 20, key::Up, key::Left},     // bottom-right to top-left
      {3, 20, key::Down, key::Left},   // top-right to bottom-left
      {6, 10, key::Up, key::Right},    // bottom-left to top-right
  };
  for (const Case& c : cases) {
    fx::StartAt(c.row, c.col);
    std::vector<uint8_t> k = Keys({key::AltB, ' '});
    for (int i = 0; i < 3; ++i) k.push_back(c.vertical);
    for (int i = 0; i < 10; ++i) k.push_back(c.horizontal);
    k.push_back(key::Enter);
    k.push_back('Y');
    RunMore(k);
    const ScreenObject& o = ObjectTable[1];
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ((std::vector<int>{o.Top, o.Left, o.Bottom, o.Right}), (std::vector<int>{3, 10, 6, 20}));
    EXPECT_TRUE(o.DoubleFrame);
    EXPECT_EQ(CharAt(10, 3), Cp437("╔")[0]);
    EXPECT_EQ(CharAt(20, 6), Cp437("╝")[0]);
    EXPECT_EQ(Design.CursorRow, 6);
    EXPECT_EQ(Design.CursorCol, 20);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// All four corners fall on one cell here, and it shows the vertical line instead of a corner sign.
// Using (25, 80) also checks that the last cell of the screen is accepted.
TEST(CreateBox, EnterWithoutMovingMakesAOneCellBox) {
  fx::StartAt(25, 80);
  RunMore(BoxKeys({}, 'Y'));
  const ScreenObject& o = ObjectTable[1];
  EXPECT_EQ((std::vector<int>{o.Top, o.Left, o.Bottom, o.Right}), (std::vector<int>{25, 80, 25, 80}));
  EXPECT_EQ(CharAt(80, 25), Cp437("║")[0]);
  EXPECT_EQ(OccupancyMap[25][80], 1);
  EXPECT_EQ(fx::AllProblems(), "");
}

// A box one row high is a plain horizontal line without corner signs, here columns 5 to 9, and one
// that is one column wide is a plain vertical line, rows 2 to 4. Neither may claim a neighbouring
// cell.
TEST(CreateBox, OneRowAndOneColumnBoxesOwnExactlyTheirRun) {
  fx::StartAt(2, 5);
  RunMore(BoxKeys({key::Right, key::Right, key::Right, key::Right}, 'Y'));
  EXPECT_EQ(ScreenRow(2).substr(4, 5), Cp437("═════"));
  // Starting again empties the design, so the second box is slot 1 too, as the map checks expect.
  fx::StartAt(2, 5);
  RunMore(BoxKeys({key::Down, key::Down}, 'N'));
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(CharAt(5, r), Cp437("│")[0]);
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(OccupancyMap[r][5], 1);
  EXPECT_EQ(OccupancyMap[3][6], 0);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Once the corner is accepted, creation cannot be cancelled: Esc, another letter and a function
// key each leave the question open until Y or N comes. Editing an existing box differs, as Esc at
// the same question gives the edit up.
TEST(CreateBox, EscAtTheFrameQuestionAsksAgain) {
  auto setup = [] { fx::StartAt(3, 3); };
  const auto keys = Keys({key::AltB, ' ', key::Right, key::Right, key::Enter, key::Esc, 'X', key::F1,
                          key::Esc});
  fx::StopsAtMessage(setup, keys, "Double Box (Y/N): ");
  setup();
  RunMore(fx::Cat({keys, Keys({'y'})}));
  EXPECT_TRUE(ObjectTable[1].DoubleFrame);
  EXPECT_EQ(ScreenRow(3).substr(2, 3), Cp437("═══"));
  EXPECT_FALSE(ShowsMessage("Double Box"));
  EXPECT_EQ(fx::AllProblems(), "");
}

// The slot is already reserved during the pick, so Esc has to release it or the table would slowly
// fill with empty entries. The cursor stays at (4, 4), where the pick ended.
TEST(CreateBox, EscWhilePickingGivesTheSlotBackAndDrawsNothing) {
  fx::StartAt(3, 3);
  fx::Snapshot before = fx::Snap();
  RunMore(Keys({key::AltB, ' ', key::Down, key::Right, key::Esc}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(ObjectsInUse(), 0);
  EXPECT_EQ(Design.CursorRow, 4);
  EXPECT_EQ(Design.CursorCol, 4);
  EXPECT_EQ(fx::AllProblems(), "");
}

// Five down and eleven right from (4, 9) end at (9, 20). The SAY, the GET and the smaller box lie
// strictly inside that frame, so enclosing them is no overlap. They hold slots 1 to 3 and the new
// box gets 4.
TEST(CreateBox, AroundObjectsIsAcceptedWhenItsFrameIsClear) {
  FreshEditor();
  fx::Say(5, 10, "inside");
  fx::Get(6, 10, "NAME", 8);
  fx::Box(7, 10, 8, 12);
  fx::Show(4, 9);
  RunMore(BoxKeys({key::Down, key::Down, key::Down, key::Down, key::Down, key::Right,
                   key::Right, key::Right, key::Right, key::Right, key::Right, key::Right,
                   key::Right, key::Right, key::Right, key::Right}));
  ASSERT_TRUE(ObjectTable[4].InUse) << ScreenDump();
  EXPECT_EQ((std::vector<int>{ObjectTable[4].Top, ObjectTable[4].Left, ObjectTable[4].Bottom,
                              ObjectTable[4].Right}),
            (std::vector<int>{4, 9, 9, 20}));
  EXPECT_EQ(ScreenRow(5).substr(9, 6), "inside");
  EXPECT_EQ(fx::AllProblems(), "");
}

// Each case touches another object with some part of the frame. From (12, 2) to (14, 6), for
// example, the right edge passes (13, 6), a letter of the word in columns 4 to 7. From (16, 2) to
// (20, 40) it is just the final corner that meets the GET.
TEST(CreateBox, AFrameOnAnotherObjectIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    int row, col;  // starting corner
    int down, right;
  } cases[] = {
      {"crosses the other box's frame", 2, 12, 3, 10},
      {"touches its corner", 8, 20, 2, 5},
      {"shares its edge", 2, 20, 6, 2},
      {"passes over the SAY", 12, 2, 2, 4},
      {"ends on the GET", 16, 2, 4, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto setup = [&] {
      FreshEditor();
      fx::Box(3, 10, 8, 20);
      fx::Say(13, 4, "word");
      fx::Get(20, 40, "NAME", 4);
      fx::Show(c.row, c.col);
    };
    const auto keys = fx::Cat({Keys({key::AltB, ' '}), fx::Times(key::Down, c.down),
                               fx::Times(key::Right, c.right), Keys({key::Enter})});
    fx::StopsAtMessage(setup, keys, "Box overlaps with another object");
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(fx::Cat({keys, Keys({' '})}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_FALSE(ObjectTable[4].InUse);
    // A refusal undoes the box but leaves the cursor at the corner that was picked.
    EXPECT_EQ(Design.CursorRow, c.row + c.down);
    EXPECT_EQ(Design.CursorCol, c.col + c.right);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

// Slot 7 is freed before slot 3, yet 3 is used first: the order of deletion does not matter. When
// both gaps are filled the next box takes 9, and after a new screen the count begins at 1 again.
TEST(AllocateSlot, TakesTheLowestFreeSlot) {
  FreshEditor();
  for (int i = 1; i <= 8; ++i) fx::Box(2 * i, 1, 2 * i, 1);  // slot i on row 2i
  fx::Show(1, 1);
  RunMore(fx::Cat({fx::GoTo(14, 1), Keys({key::AltD, 'Y'}), fx::GoTo(6, 1), Keys({key::AltD, 'Y'})}));
  ASSERT_FALSE(ObjectTable[7].InUse);
  ASSERT_FALSE(ObjectTable[3].InUse);
  RunMore(fx::Cat({fx::GoTo(1, 80), BoxKeys({})}));
  EXPECT_EQ(Design.CurrentSlot, 3);
  EXPECT_EQ(ObjectTable[3].Left, 80);
  RunMore(fx::Cat({fx::GoTo(2, 80), BoxKeys({})}));
  EXPECT_EQ(Design.CurrentSlot, 7);
  EXPECT_EQ(ObjectTable[7].Top, 2);
  EXPECT_EQ(fx::AllProblems(), "");
  RunMore(fx::Cat({fx::GoTo(3, 80), BoxKeys({})}));
  EXPECT_EQ(Design.CurrentSlot, 9);
  RunMore(Keys({DropChanges(key::AltN), 'Y'}));
  RunMore(BoxKeys({}));
  EXPECT_EQ(Design.CurrentSlot, 1);
  EXPECT_EQ(ObjectsInUse(), 1);
}

TEST(AllocateSlot, AHundredObjectsRefuseEveryCreatingCommand) {
  auto setup = [] {
    FreshEditor();
    // Ten SAYs to a row, eight columns apart: number 37 goes to row 4, column 57. The longest text
    // has three characters, so none touch and rows 11 to 25 stay free.
    for (int i = 0; i < 100; ++i) fx::Say(1 + i / 10, 1 + 8 * (i % 10), "s" + std::to_string(i));
    fx::Show(20, 40);
  };
  // Box, SAY and GET are refused by their first key, before any question is asked. The copy must
  // first get a valid place, otherwise a different message could come up.
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
  } cases[] = {
      {"box", Keys({key::AltB})},
      {"say", Keys({key::AltS})},
      {"get", Keys({key::AltG})},
      // Copy a SAY to a free row: the pick comes before the slot.
      {"copy", Keys({key::PgUp, key::Home, key::AltR, ' ', key::PgDn, key::Enter})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::StopsAtMessage(setup, c.keys, "You have exceeded maximum items");
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(fx::Cat({c.keys, Keys({' '})}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(Design.CurrentSlot, 0);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

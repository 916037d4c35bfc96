// Lining up and spacing the selection, centring in the box around it: each
// all or nothing, each one undo step.
#include <gtest/gtest.h>

#include "design/history.h"
#include "design/model.h"
#include "design/selection.h"
#include "fixture.h"
#include "harness.h"

namespace {
void Select(std::initializer_list<int> slots) {
  for (int s : slots) Selected[s] = true;
  fx::Show(25, 80);
  ResetHistory();  // the design as built counts as the start
}

int Left(int slot) { return ObjectTable[slot].Left; }
int Top(int slot) { return ObjectTable[slot].Top; }
}  // namespace

TEST(Align, EdgesColumnsAndRowsGoWhereAFormDesignerPutsThem) {
  // Left edges: to the leftmost; right edges: to the rightmost.
  FreshEditor();
  int a = fx::Say(3, 12, "one"), b = fx::Say(4, 10, "three"), c = fx::Say(6, 15, "x");
  Select({a, b, c});
  RunMore(Keys({key::F7}));
  EXPECT_EQ(Left(a), 10);
  EXPECT_EQ(Left(b), 10);
  EXPECT_EQ(Left(c), 10);
  EXPECT_EQ(fx::AllProblems(), "");
  RunMore(Keys({key::F8}));
  EXPECT_EQ(ObjectTable[a].Right, 14);
  EXPECT_EQ(ObjectTable[b].Right, 14);
  EXPECT_EQ(Left(c), 14);
  EXPECT_EQ(SelectedCount(), 3);  // the selection stands for the next command
  EXPECT_EQ(fx::AllProblems(), "");

  // Columns: labels to the leftmost label, GETs under the rightmost GET
  // start, each row's gap kept where its label moves.
  FreshEditor();
  int l1 = fx::Say(3, 5, "Name:"), g1 = fx::Get(3, 11, "NAME", 8, 'C');
  int l2 = fx::Say(4, 5, "Address:"), g2 = fx::Get(4, 14, "ADDR", 8, 'C');
  int l3 = fx::Say(5, 6, "City:"), g3 = fx::Get(5, 12, "CITY", 8, 'C');
  Select({l1, g1, l2, g2, l3, g3});
  RunMore(Keys({key::F9}));
  EXPECT_EQ(Left(l1), 5);
  EXPECT_EQ(Left(l2), 5);
  EXPECT_EQ(Left(l3), 5);
  EXPECT_EQ(Left(g1), 14);
  EXPECT_EQ(Left(g2), 14);
  EXPECT_EQ(Left(g3), 14);
  EXPECT_EQ(fx::AllProblems(), "");

  // Rows: the first and last stay, those between spread evenly (rounded).
  FreshEditor();
  int r1 = fx::Say(3, 5, "a"), r2a = fx::Say(4, 5, "b"), r2b = fx::Get(4, 9, "B", 3), r3 = fx::Say(5, 5, "c"),
      r4 = fx::Say(12, 5, "d");
  Select({r1, r2a, r2b, r3, r4});
  RunMore(Keys({key::AltJ}));
  EXPECT_EQ(Top(r1), 3);
  EXPECT_EQ(Top(r2a), 6);
  EXPECT_EQ(Top(r2b), 6);  // a row moves as one
  EXPECT_EQ(Top(r3), 9);
  EXPECT_EQ(Top(r4), 12);
  EXPECT_EQ(fx::AllProblems(), "");

  // One undo step takes the whole arrangement back.
  ASSERT_TRUE(UndoStep());
  EXPECT_EQ(Top(r2a), 4);
  EXPECT_EQ(Top(r3), 5);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(Align, RefusedAsAWholeWhereItWouldOverlapOrLeaveTheScreen) {
  struct Case {
    const char* what;
    uint8_t command;
    const char* message;
    void (*setup)();
  } cases[] = {
      {"two on one row, left edges", key::F7, "Objects overlap",
       [] { Select({fx::Say(3, 5, "ab"), fx::Say(3, 10, "cd"), fx::Say(4, 2, "e")}); }},
      {"a row spaced onto an object left out", key::AltJ, "Objects overlap",
       [] {
         Select({fx::Say(2, 5, "a"), fx::Say(3, 5, "b"), fx::Say(10, 5, "c")});
         fx::Say(6, 5, "stay");
       }},
      {"columns pushed past column 80", key::F9, "Coordinates are greater than boundary",
       [] {
         Select({fx::Say(3, 5, "a"), fx::Say(3, 20, "b"), fx::Say(3, 75, "ccccc"), fx::Say(4, 5, "d"),
                 fx::Say(4, 30, "e")});
       }},
      {"no selection", key::F7, "Select two or more objects with F3 first", [] { fx::Say(3, 5, "a"); }},
      {"one selected", key::F8, "Select two or more objects with F3 first", [] { Select({fx::Say(3, 5, "a")}); }},
      {"two rows to space", key::AltJ, "Select objects on three or more rows with F3 first",
       [] { Select({fx::Say(3, 5, "a"), fx::Say(7, 5, "b")}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto setup = [&c] {
      FreshEditor();
      c.setup();
      fx::Show(25, 80);
      ResetHistory();
    };
    fx::StopsAtMessage(setup, Keys({c.command}), c.message);
    setup();
    fx::Snapshot before = fx::Snap();
    RunMore(Keys({c.command, ' '}));
    EXPECT_EQ(fx::DesignDiff(before), "");
    EXPECT_EQ(UndoableSteps(), 0);
    EXPECT_EQ(fx::AllProblems(), "");
  }
}

TEST(CentreInBox, TheObjectOrTheGroupBetweenTheSidesOfTheInnermostBox) {
  FreshEditor();
  fx::Box(3, 10, 12, 50);  // inside: columns 11..49, 39 wide
  const int inner = fx::Box(8, 20, 11, 40);  // inside 21..39, 19 wide
  const int hello = fx::Say(5, 12, "hello");
  fx::Show(5, 12);
  RunMore(Keys({key::AltP}));
  EXPECT_EQ(Left(hello), 28);  // 11 + (39 - 5) / 2
  EXPECT_EQ(fx::AllProblems(), "");

  // A group inside the inner box, centred as a block (7 wide: 22..28).
  const int a = fx::Say(9, 22, "abc"), b = fx::Say(10, 24, "defgh");
  Select({a, b});
  RunMore(Keys({key::AltP}));
  EXPECT_EQ(Left(a), 27);  // 21 + (19 - 7) / 2 = 27
  EXPECT_EQ(Left(b), 29);
  EXPECT_EQ(fx::AllProblems(), "");

  // The inner box itself centres in the outer one (21 wide: 11 + 9 = 20,
  // where it stands already: no change, no step).
  (void)inner;
  RunMore(Keys({key::Esc}));
  ResetHistory();
  fx::Show(8, 20);
  RunMore(Keys({key::AltP}));
  EXPECT_EQ(UndoableSteps(), 0);

  // Outside every box: said, nothing moves.
  auto setup = [] {
    FreshEditor();
    fx::Box(3, 10, 6, 20);
    fx::Say(8, 12, "out");
    fx::Show(8, 12);
  };
  fx::StopsAtMessage(setup, Keys({key::AltP}), "There is no box around the object");
}

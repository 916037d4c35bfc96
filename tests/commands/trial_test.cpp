// F5: the GETs of the design read in place, then the design back unchanged.
#include <gtest/gtest.h>

#include "commands/trial.h"
#include "fixture.h"

namespace {
// A framed form: CODE (@! picture, five wide), QTY (range 1..99) and BORN (a
// date without picture), read in the GET order CODE, QTY, BORN although BORN
// stands above QTY on the screen; a valid clause that must not run.
int code, qty, born;
void Build() {
  FreshEditor();
  fx::Box(2, 2, 8, 40, true);
  fx::Say(3, 4, "Code:");
  code = build::Enter(build::Get(build::kLowestFree, 3, 12,
                                 {.type = 'S', .var = "CODE", .length = 5, .picture = "@!",
                                  .valid = "CHECK()"},
                                 14, 1));
  born = build::Enter(build::Get(build::kLowestFree, 4, 12, {.type = 'D', .var = "BORN", .length = 8},
                                 0, 7));
  qty = build::Enter(build::Get(build::kLowestFree, 6, 12,
                                {.type = 'N', .var = "QTY", .length = 3, .range = "1,99"}, 0, 7));
  // QTY before BORN in the reading order.
  RemoveGet(ObjectTable[born].OrderPosition);
  AppendGet(born);
  fx::Show(10, 30);
}

std::vector<uint8_t> Trial(std::initializer_list<KeyArg> typed) {
  std::vector<uint8_t> k = Keys({key::F5, ' '});
  std::vector<uint8_t> t = Keys(typed);
  k.insert(k.end(), t.begin(), t.end());
  return k;
}
}  // namespace

TEST(TrialRun, FieldsInPlaceInTheirColoursAndTheNoteFirst) {
  Build();
  RunMore(Keys({key::F5}));
  EXPECT_TRUE(ShowsMessage("Trial run: PgDn or Esc ends. Prefield and valid clauses are not run."))
      << ScreenDump();
  Build();
  RunMore(Trial({}));
  // The first GET in the order is being edited, in its own colours, with the
  // others shown empty where the design has them.
  EXPECT_EQ(WhereCol(), 12);
  EXPECT_EQ(WhereRow(), 3);
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(TextAt(12, 3, 5), "     ") << ScreenDump();
  EXPECT_EQ(AttrAt(12, 3), MakeAttr(14, 1));
  EXPECT_EQ(TextAt(12, 4, 8), "  /  /  ");
  EXPECT_EQ(AttrAt(12, 6), MakeAttr(0, 7));
  EXPECT_EQ(TextAt(4, 3, 5), "Code:");  // the rest of the design stays in view
}

TEST(TrialRun, PicturesAndRangesApplyAndTheDesignComesBackExactly) {
  Build();
  const fx::Snapshot before = fx::Snap();
  // @! upper-cases; the valid clause does not keep the user in CODE.
  RunMore(Trial({"ab1", key::Enter, "0", key::Enter}));
  // 0 is outside 1..99: the READ stays on QTY.
  EXPECT_EQ(WhereRow(), 6) << ScreenDump();
  EXPECT_EQ(WhereCol(), 12);
  EXPECT_EQ(TextAt(12, 3, 5), "AB1  ");

  Build();
  RunMore(Trial({"ab1", key::Enter, "0", key::Enter, key::Backspace, "42", key::Enter, "123199",
                 key::PgDn}));
  // Afterwards the values typed, in the reading order.
  EXPECT_EQ(TrialValueText(1), "CODE = AB1");
  EXPECT_EQ(TrialValueText(2), "QTY = 42");
  EXPECT_EQ(TrialValueText(3), "BORN = 12/31/99");
  EXPECT_TRUE(ShowsAnywhere("QTY = 42")) << ScreenDump();
  EXPECT_TRUE(ShowsAnywhere("Values typed"));

  Build();
  RunMore(Trial({"ab1", key::Enter, "0", key::Enter, key::Backspace, "42", key::Enter, "123199",
                 key::PgDn, key::Enter}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(CellAt(c, r), before.cells[r - 1][c - 1]) << fx::CellText(c, r, CellAt(c, r));
  EXPECT_EQ(fx::AllProblems(), "");
  EXPECT_EQ(TextAttr, MakeAttr(Design.NewForeground, Design.NewBackground));
}

TEST(TrialRun, EscEndsAtOnceAndKeepsWhatWasTyped) {
  Build();
  const fx::Snapshot before = fx::Snap();
  RunMore(Trial({"xy", key::Esc, key::Esc}));
  EXPECT_EQ(TrialValueText(1), "CODE = XY");
  EXPECT_EQ(TrialValueText(2), "QTY = 0");
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(TrialRun, DecimalsAndNoGets) {
  FreshEditor();
  build::Enter(build::Get(build::kLowestFree, 1, 1,
                          {.type = 'R', .var = "RATE", .length = 8, .decimals = 2}, 0, 7));
  fx::Show(1, 1);
  RunMore(Trial({"12.5", key::PgDn, key::Enter}));
  EXPECT_EQ(TrialValueText(1), "RATE = 12.50");
  EXPECT_EQ(fx::AllProblems(), "");

  auto empty = [] {
    FreshEditor();
    fx::Say(5, 5, "no fields here");
    fx::Show(5, 5);
  };
  fx::StopsAtMessage(empty, Keys({key::F5}), "There are no GETs to try");
  empty();
  const fx::Snapshot before = fx::Snap();
  RunMore(Keys({key::F5, ' '}));
  EXPECT_EQ(fx::DesignDiff(before), "");
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(TrialRun, TheValuesListSaysHowItClosesAndAnyKeyDoes) {
  // Three values: the list says any key closes it, and a letter does.
  Build();
  RunMore(Trial({key::PgDn}));
  EXPECT_TRUE(ShowsAnywhere(" Any key closes ")) << ScreenDump();
  Build();
  const fx::Snapshot before = fx::Snap();
  SavedScreen shown;
  SaveScreen(shown);
  RunMore(Trial({key::PgDn, 'x'}));
  EXPECT_TRUE(ScreenIs(shown)) << ScreenDump();
  EXPECT_EQ(fx::DesignDiff(before), "");

  // Twelve values do not fit in ten rows: the arrows scroll, another key closes.
  FreshEditor();
  for (int i = 0; i < 12; ++i)
    build::Enter(build::Get(build::kLowestFree, i + 1, 1, {.type = 'N', .var = "V" + std::to_string(i + 1), .length = 2},
                            0, 7));
  fx::Show(20, 40);
  SaveScreen(shown);
  RunMore(Keys({key::F5, ' ', key::PgDn}));
  EXPECT_TRUE(ShowsAnywhere(" Arrows scroll, any other key closes ")) << ScreenDump();
  EXPECT_TRUE(ShowsAnywhere("V1 = 0"));
  EXPECT_FALSE(ShowsAnywhere("V12 = 0"));
  fx::Show(20, 40);
  RunMore(Keys({key::F5, ' ', key::PgDn, key::Down, key::Down}));
  EXPECT_TRUE(ShowsAnywhere("V12 = 0")) << ScreenDump();
  EXPECT_FALSE(ShowsAnywhere("V1 = 0"));
  fx::Show(20, 40);
  RunMore(Keys({key::F5, ' ', key::PgDn, key::Down, key::Enter}));
  EXPECT_TRUE(ScreenIs(shown)) << ScreenDump();
}

// A GET whose picture is shorter than its display length owns all its cells
// in the trial run, as in the generated programs: no part of its name shows.
TEST(TrialRun, AShortPictureStillOwnsTheDisplayLength) {
  FreshEditor();
  build::Enter(build::Get(build::kLowestFree, 2, 5, {.type = 'C', .var = "FLAGS", .length = 6, .picture = "LLL"},
                          0, 7));
  build::Enter(build::Get(build::kLowestFree, 3, 5, {.type = 'C', .var = "NOTE", .length = 4}, 0, 7));
  fx::Show(10, 10);
  RunMore(Trial({"t"}));
  EXPECT_EQ(TextAt(5, 2, 7), "T      ") << ScreenDump();
  for (int c = 5; c <= 10; ++c) EXPECT_EQ(AttrAt(c, 2), MakeAttr(0, 7)) << c;
}

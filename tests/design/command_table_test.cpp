// The command table: what the loop runs, and the help pages drawn from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "box_fixture.h"
#include "builders.h"
#include "console/device.h"
#include "design/editor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "harness.h"

namespace {
// Counts how often a table row's command ran; tests that depend on the number set it back to 0
// first.
int ran = 0;
void Count() { ++ran; }

void Remove(KeyCode k) {
  // Matches on the key code, so every row bound to that key goes and the loop finds nothing to run
  // for it.
  std::erase_if(Commands, [k](const Command& c) { return c.key == k; });
}

// The rows of the F1 screen, then only what a test adds to the Shift-F1 page.
void OnlyTheF1Rows() {
  // A zero f1.row marks a command without a place on the F1 screen. Shift-F1 is then added back,
  // since the key opens the page only through a row of the table.
  std::erase_if(Commands, [](const Command& c) { return !c.f1.row; });
  Commands.push_back({key::ShiftF1, "Shift-F1", ShowMoreHelp, "more commands", {}});
}

// The text of row `row` from column 3 to 78, blanks at the end dropped.
std::string Entry(int row) {
  std::string t = TextAt(3, row, 76);
  // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased and the entry is "".
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}
}  // namespace

TEST(CommandTable, EveryKeyOnceWithItsWordsAndNoTwoEntriesOnTopOfEachOther) {
  FreshEditor();
  std::set<KeyCode> keys;
  std::set<std::string> names;
  for (const Command& c : Commands) {
    SCOPED_TRACE(c.name ? c.name : "(no name)");
    EXPECT_TRUE(keys.insert(c.key).second) << KeyName(c.key) << " twice";
    // Stops the test here, because a null name would be undefined behaviour in the std::string
    // built from it below.
    ASSERT_TRUE(c.name && *c.name);
    EXPECT_EQ(c.name, KeyName(c.key));  // one way of writing a key, here and in messages
    EXPECT_TRUE(names.insert(c.name).second);
    EXPECT_TRUE(c.words && *c.words);
    EXPECT_TRUE(c.run);
    if (!c.f1.row) continue;
    ASSERT_TRUE(c.f1.text);
    const int last = c.f1.col + static_cast<int>(std::string(c.f1.text).size()) - 1;
    EXPECT_TRUE(c.f1.row >= 2 && c.f1.row <= 24 && c.f1.col >= 3 && last <= 79) << c.f1.text;
    for (const Command& d : Commands) {
      if (&d == &c || d.f1.row != c.f1.row) continue;
      const int dLast = d.f1.col + static_cast<int>(std::string(d.f1.text).size()) - 1;
      // Two entries on one row are apart when either ends before the other begins: columns 3..24
      // and 20..30 fail, as neither 24 < 20 nor 30 < 3 holds.
      EXPECT_TRUE(last < d.f1.col || dLast < c.f1.col) << c.f1.text << " / " << d.f1.text;
    }
  }
}

TEST(CommandTable, TheLoopRunsWhatTheTableSaysCursorKeysIncluded) {
  EditorWithABox();
  ran = 0;
  Remove(key::AltD);
  Remove(key::Right);
  for (Command& c : Commands)
    if (c.key == key::Down) c.run = Count;
  Commands.push_back({key::CtrlF1 + 9, "Ctrl-F10", Count, "count", {}});
  SavedScreen before;
  SaveScreen(before);
  ASSERT_EQ(RunMore(Keys({key::CtrlF1 + 9, key::Down, key::Right, key::AltD})).kind, Outcome::ScriptDry);
  // Ctrl-F10 and the rebound Down each count once; Right and Alt-D have lost their rows and do
  // nothing, so the cursor stays put too.
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(Design.CursorRow, 5);
  EXPECT_EQ(Design.CursorCol, 1);
  EXPECT_TRUE(ObjectTable[1].InUse);  // Alt-D has no row any more
  EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
}

TEST(CommandTable, TheF1ScreenShowsTheRowsOfTheTable) {
  FreshEditor();
  for (Command& c : Commands)
    if (c.key == key::AltA) c.f1.text = "ALT-A = Something else";
  Remove(key::AltR);
  RunMore(Keys({key::F1}));
  EXPECT_EQ(Entry(4), "ALT-A = Something else                 ALT-B = Create a Box");
  // The changed text is 22 characters in columns 3 to 24, so column 25 is the first blank after
  // it.
  EXPECT_EQ(AttrAt(3 + 22, 4), 112);  // the blanks up to the second entry are written
  EXPECT_EQ(Entry(14), "");
  EXPECT_EQ(AttrAt(3, 14), 240);
}

TEST(MoreHelp, ListsTheRowsTheF1ScreenDoesNotAndGivesTheScreenBack) {
  EditorWithABox();
  OnlyTheF1Rows();
  Commands.push_back({key::AltU, "Alt-U", Count, "undo the last change", {}});
  Commands.push_back({key::CtrlZ, "Ctrl-Z", Count, "undo the last change", {}});
  // Unusual colours, so that a page that failed to put them back would show in the checks after it
  // closes.
  SayAttr = 0x21;
  FrameFillAttr = 0x43;
  SavedScreen before;
  SaveScreen(before);
  ASSERT_EQ(RunMore(Keys({key::ShiftF1})).kind, Outcome::ScriptDry);

  EXPECT_EQ(TextAt(36, 2, 11), "TALVOR v2.0");
  EXPECT_EQ(Entry(3), "=============================== More Commands ===========================");
  const std::string want[] = {"SHIFT-F1 = more commands", "ALT-U = undo the last change",
                              "CTRL-Z = undo the last change", ""};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("row " + std::to_string(4 + i));
    EXPECT_EQ(Entry(4 + i), want[i]);
    const int written = static_cast<int>(want[i].size());
    // Only the text's own cells have 112: the 28 characters of the ALT-U row cover columns 3 to
    // 30, and 31 to 79 keep 240.
    for (int c = 3; c <= 79; ++c) ASSERT_EQ(AttrAt(c, 4 + i), c < 3 + written ? 112 : 240) << c;
  }
  EXPECT_EQ(CellAt(2, 1), (Cell{0xDA, 19}));
  EXPECT_EQ(CellAt(80, 25), (Cell{0xD9, 19}));
  EXPECT_EQ(TextAt(29, 25, 25), "press any key to continue");
  // The frame starts in column 2, so column 1 still shows the design.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(CellAt(1, r), before.cells[r - 1][0]) << r;
  EXPECT_FALSE(ShowsAnywhere("ALT-A"));

  ran = 0;
  EditorWithABox();
  OnlyTheF1Rows();
  Commands.push_back({key::AltU, "Alt-U", Count, "undo the last change", {}});
  SayAttr = 0x21;
  FrameFillAttr = 0x43;
  // Same start as before with one key more: Right closes the page and is used up by that, so the
  // cursor does not move.
  ASSERT_EQ(RunMore(Keys({key::ShiftF1, key::Right})).kind, Outcome::ScriptDry);
  EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Design.CursorCol, 1);  // the key only closed the page
  EXPECT_EQ(SayAttr, 0x21);
  EXPECT_EQ(FrameFillAttr, 0x43);
  EXPECT_EQ(ColorStackDepth, 0);
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 5);
  EXPECT_FALSE(CursorVisible);
}

TEST(MoreHelp, AListLongerThanAPageGoesOnOverTheNextAndLongWordsWrapInTheFrame) {
  EditorWithABox();
  // Text is 76 columns wide and "F3 = " takes 5, leaving 71. The 69 w's fit; the 80 v's are longer
  // than a line and split into 71 and 9, with "end" following.
  const std::string longWords = std::string(69, 'w') + " " + std::string(80, 'v') + " end";
  OnlyTheF1Rows();
  Commands.push_back({key::F3, "F3", Count, longWords.c_str(), {}});
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("K" + std::to_string(i));
  // Runs after names is complete, because a growing vector could move its strings and leave the
  // table with dead pointers. The key offset works out to i, giving 20 different codes.
  for (int i = 0; i < 20; ++i)
    Commands.push_back({static_cast<KeyCode>(key::CtrlF1 + i % 10 + (i / 10) * 10), names[i].c_str(),
                        Count, "x", {}});
  SavedScreen before;
  SaveScreen(before);
  // Shift-F1, F3 on three rows and 16 more on the first page; the last four on the second.
  ASSERT_EQ(RunMore(Keys({key::ShiftF1})).kind, Outcome::ScriptDry);
  EXPECT_EQ(Entry(5), "F3 = " + std::string(69, 'w'));
  EXPECT_EQ(Entry(6), "     " + std::string(71, 'v'));
  EXPECT_EQ(Entry(7), "     " + std::string(9, 'v') + " end");
  EXPECT_EQ(CellAt(80, 6), (Cell{0xB3, 19}));
  // Rows 4 to 23 hold a page: Shift-F1 on 4, F3 on 5 to 7, then K0 on 8 through K15 on 23.
  EXPECT_EQ(Entry(23), "K15 = x");
  auto more = Commands;
  EditorWithABox();
  // The extended table is put in place after the fixture, so each run has the same box and the
  // same rows.
  Commands = more;
  ASSERT_EQ(RunMore(Keys({key::ShiftF1, 'x'})).kind, Outcome::ScriptDry);
  EXPECT_EQ(Entry(4), "K16 = x");
  EXPECT_EQ(Entry(7), "K19 = x");
  EXPECT_EQ(Entry(8), "");
  EXPECT_EQ(TextAt(29, 25, 25), "press any key to continue");
  EditorWithABox();
  Commands = more;
  // The first x turns to the second page, the second closes it.
  ASSERT_EQ(RunMore(Keys({key::ShiftF1, 'x', 'x'})).kind, Outcome::ScriptDry);
  EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
}

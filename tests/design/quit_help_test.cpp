/*
 * Drives the editor with scripted keys on an in-memory screen and checks its quit question, its
 * new-screen question and its help page. RunMore carries on from the state the last run left, so
 * EditorWithABox rebuilds the design before each new script. A run that ends in ScriptDry stopped
 * because the keys gave out, which lets a test look at a dialog that is still open. To prove that
 * a dialog leaves no trace, the tests save the screen beforehand and compare every cell
 * afterwards, along with the cursor, the colour settings and the depth of the colour stack.
 */
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "builders.h"
#include "console/device.h"
#include "design/cursor.h"
#include "design/editor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "harness.h"

namespace {
// TextAt takes column, row and length, so this reads columns 30 to 50 of row 13. The 21 characters
// include the blank after the colon.
bool AskKeyShown() { return TextAt(30, 13, 21) == "Are you sure? (Y/N): "; }
}  // namespace

// Each answer gets two runs: the first stops short of the answer to show the question still
// waiting, the second sends the same keys plus the answer.
TEST(Quit, OtherKeysAreIgnoredAndNoGoesBack) {
  for (uint8_t answer : {uint8_t('n'), uint8_t('N'), key::Esc}) {
    EditorWithABox();
    SavedScreen before;
    SaveScreen(before);
    // The question stays up through keys that do not answer it.
    EXPECT_EQ(RunMore(Keys({DropChanges(key::AltQ), 'X', key::F1, key::Enter, 'q'})).kind, Outcome::ScriptDry);
    EXPECT_TRUE(AskKeyShown());
    // The first run left the question open, so the second needs a new editor. The screen saved
    // above still serves, because the fixture draws the same design again.
    EditorWithABox();
    Outcome o = RunMore(Keys({DropChanges(key::AltQ), 'X', key::F1, key::Enter, 'q', answer}));
    EXPECT_EQ(o.kind, Outcome::ScriptDry);  // back in the command loop
    // ScriptDry also came from the run that left the question open, so the outcome alone does not
    // prove a return to the loop; the restored screen below does.
    EXPECT_EQ(MemoryDeviceKeysLeft(), 0);
    EXPECT_TRUE(ScreenIs(before)) << int(answer) << "\n" << ScreenDump();
    EXPECT_FALSE(CursorVisible);
    EXPECT_EQ(WhereCol(), 1);
    EXPECT_EQ(WhereRow(), 5);
    EXPECT_TRUE(ObjectTable[1].InUse);
    EXPECT_EQ(CheckModelInvariants(), "");
    EXPECT_EQ(ColorStackDepth, 0);
  }
}

TEST(Quit, YesEndsWithCodeZeroAndAClearedScreen) {
  for (uint8_t answer : {uint8_t('y'), uint8_t('Y')}) {
    EditorWithABox();
    Outcome o = RunMore(Keys({DropChanges(key::AltQ), 'X', answer}));
    EXPECT_EQ(o.kind, Outcome::Exited);
    EXPECT_EQ(o.exitCode, 0);
    // All 2000 cells must be blank in attribute 7. ASSERT stops at the first wrong cell instead of
    // reporting each one.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) ASSERT_EQ(CellAt(c, r), (Cell{' ', 7})) << c << "," << r;
    EXPECT_TRUE(CursorVisible);
  }
}

TEST(NewScreen, YesEmptiesTheDesignOtherAnswersKeepIt) {
  for (uint8_t answer : {uint8_t('n'), uint8_t('N'), key::Esc}) {
    EditorWithABox();
    SavedScreen before;
    SaveScreen(before);
    RunMore(Keys({DropChanges(key::AltN), 'X', answer}));
    EXPECT_TRUE(ScreenIs(before)) << int(answer);
    EXPECT_TRUE(ObjectTable[1].InUse);
    EXPECT_FALSE(CursorVisible);
  }
  for (uint8_t answer : {uint8_t('y'), uint8_t('Y')}) {
    EditorWithABox();
    // A home row other than 0 is set first, so that the check for 0 below can only pass if the
    // command resets it.
    Design.HomeRow = 4;
    Outcome o = RunMore(Keys({DropChanges(key::AltN), key::F2, answer}));
    EXPECT_EQ(o.kind, Outcome::ScriptDry);
    EXPECT_FALSE(ObjectTable[1].InUse);
    EXPECT_EQ(OccupancyMap[3][1], 0);
    EXPECT_EQ(Design.CursorRow, 1);
    EXPECT_EQ(Design.CursorCol, 1);
    EXPECT_EQ(Design.HomeRow, 0);
    EXPECT_EQ(CheckModelInvariants(), "");
    // The marker is back at the top left: 0x70 is attribute 7 with foreground and background
    // swapped.
    EXPECT_EQ(CellAt(1, 1), (Cell{' ', 0x70}));
    EXPECT_EQ(CellAt(1, 3), (Cell{' ', 7}));
    EXPECT_FALSE(CursorVisible);
  }
}

// The script holds F1 alone, so it runs dry with the help page still up, and the checks read that
// page.
TEST(Help, ScreenLayout) {
  EditorWithABox();
  SavedScreen before;
  SaveScreen(before);
  ASSERT_EQ(RunMore(Keys({key::F1})).kind, Outcome::ScriptDry);

  // Columns are screen columns, the left text starting at column 3. A secondCol of 0 means the row
  // has no right-hand text.
  struct Line {
    int row;
    const char* left;
    int secondCol;
    const char* right;
  } lines[] = {
      {3, "======== Screen Commands ========", 42, "======== Object Commands ========"},
      {4, "ALT-A = Change Screen's color", 42, "ALT-B = Create a Box"},
      {5, "ALT-I = Change colors for new object", 42, "ALT-G = Create an Input object (\"GET\")"},
      {6, "ALT-N = Start a new screen", 42, "ALT-S = Create a Text object (\"SAY\")"},
      {8, "========= Edit Commands =========", 42, "========= File Commands ========="},
      {9, "ALT-C = Center an object", 42, "ALT-F = Save screen to file"},
      {10, "ALT-D = Delete an object", 42, "ALT-L = Load screen from file"},
      {11, "ALT-E = Edit an object's data", 42, "ALT-Q = Quit TALVOR"},
      {12, "ALT-K = Change an object's colors", 42, "ALT-T = Convert screen using template"},
      {13, "ALT-M = Move an object", 42, "ALT-X = Save screen as Version 1 file"},
      {14, "ALT-R = Copy an object", 0, ""},
      {15, "================================= Special ===============================", 0, ""},
      {16, "ALT-H = Move Home coordinates", 42, "ALT-O = Reorder GETs for conversion"},
      {17, "ALT-Z = Set new Start Coordinates", 42, "F2 = View/Create Get from dbf File"},
      {19, "================================ Cursor Keys ============================", 0, ""},
      {20, "LEFT ARROW  - Move left 1 space", 44, "HOME - Move to beginning of line"},
      {21, "RIGHT ARROW - Move right 1 space", 44, "END  - Move to end of line"},
      {22, "UP ARROW    - Move up 1 line", 44, "PGUP - Move to top of screen"},
      {23, "DOWN ARROW  - Move down 1 line", 44, "PGDN - Move to bottom of screen"},
      {24, "BACKTAB     - Move left 10 spaces", 44, "TAB  - MOVE right 10 spaces"},
  };
  for (const Line& l : lines) {
    std::string want = l.left;
    // Index 0 of the string is column 3, hence the 3 taken off. On row 6 the left text is 26 long,
    // so 42 - 3 - 26 = 13 blanks put the right text at column 42. A left text longer than
    // secondCol - 3 would wrap the unsigned count.
    if (l.secondCol) want += std::string(static_cast<size_t>(l.secondCol - 3) - want.size(), ' ') + l.right;
    // Taken before the padding to 77, because the colour changes where the text ends: row 6 has 75
    // characters, so columns 3 to 77 are 112 and columns 78 and 79 are 240.
    const int written = static_cast<int>(want.size());
    want += std::string(77 - want.size(), ' ');
    EXPECT_EQ(TextAt(3, l.row, 77), want) << "row " << l.row;
    for (int c = 3; c <= 79; ++c)
      ASSERT_EQ(AttrAt(c, l.row), c < 3 + written ? 112 : 240) << c << "," << l.row;
  }
  EXPECT_EQ(TextAt(3, 2, 77), std::string(33, ' ') + "TALVOR v2.0" + std::string(33, ' '));
  EXPECT_EQ(TextAt(36, 2, 11), "TALVOR v2.0");
  // The two rows the table above skips are blank across the full width.
  for (int row : {7, 18}) {
    EXPECT_EQ(TextAt(3, row, 77), std::string(77, ' '));
    EXPECT_EQ(AttrAt(40, row), 240);
  }
  // The frame in 19 on columns 2..80, the bottom line carrying the prompt.
  EXPECT_EQ(CellAt(2, 1), (Cell{0xDA, 19}));
  EXPECT_EQ(CellAt(80, 1), (Cell{0xBF, 19}));
  EXPECT_EQ(CellAt(2, 25), (Cell{0xC0, 19}));
  EXPECT_EQ(CellAt(80, 25), (Cell{0xD9, 19}));
  EXPECT_EQ(CellAt(40, 1), (Cell{0xC4, 19}));
  EXPECT_EQ(CellAt(2, 13), (Cell{0xB3, 19}));
  EXPECT_EQ(CellAt(80, 13), (Cell{0xB3, 19}));
  // The prompt fills columns 29 to 53, so the frame line must run right up to it at column 28 and
  // resume at column 54.
  EXPECT_EQ(CellAt(28, 25), (Cell{0xC4, 19}));
  EXPECT_EQ(TextAt(29, 25, 25), "press any key to continue");
  EXPECT_EQ(AttrAt(29, 25), 112);
  EXPECT_EQ(CellAt(54, 25), (Cell{0xC4, 19}));
  // Column 1 keeps the design, marker included.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(CellAt(1, r), before.cells[r - 1][0]) << r;
  EXPECT_FALSE(CursorVisible);
}

TEST(Help, AnyKeyGivesBackTheScreenAndTheSettings) {
  for (uint8_t k : {uint8_t('x'), key::F1, key::Right, key::Esc}) {
    EditorWithABox();
    // Three different values, so that a setting left changed or swapped with another by the help
    // page shows up below.
    SayAttr = 0x21;
    GetFieldAttr = 0x32;
    FrameFillAttr = 0x43;
    SavedScreen before;
    SaveScreen(before);
    Outcome o = RunMore(Keys({key::F1, k}));
    EXPECT_EQ(o.kind, Outcome::ScriptDry);
    EXPECT_TRUE(ScreenIs(before)) << KeyName(k) << "\n" << ScreenDump();
    EXPECT_EQ(SayAttr, 0x21);
    EXPECT_EQ(GetFieldAttr, 0x32);
    EXPECT_EQ(FrameFillAttr, 0x43);
    EXPECT_EQ(ColorStackDepth, 0);
    EXPECT_EQ(Design.CursorRow, 5);  // the key is consumed, not a cursor move
    EXPECT_EQ(Design.CursorCol, 1);
    EXPECT_EQ(WhereCol(), 1);
    EXPECT_EQ(WhereRow(), 5);
    EXPECT_FALSE(CursorVisible);
  }
}

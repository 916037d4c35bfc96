/*
 * Drives the message boxes, the yes/no prompt and the colour stack on an in-memory screen and
 * checks the cells, attributes, cursor and settings they leave. Positions read back are console
 * ones, counted from 1, while the library counts from 0. A call given too few keys ends as
 * ScriptDry with its box still drawn, which is how the waiting state is examined; a call given its
 * key returns, and the screen is then compared with the copy saved before. The library's state is
 * global, so a test begins with FreshLibrary, and runs it again where a cut-off call has left a
 * box or a stack entry behind.
 */
#include <gtest/gtest.h>

#include "dialogs_support.h"

namespace {
struct Settings {
  uint8_t say, get, frame, fill, edit;
  bool operator==(const Settings&) const = default;
};
// The values go in by position, so their order must match the struct's members; the push and pop
// test compares the result with literal numbers in that order.
Settings Now() { return {SayAttr, GetFieldAttr, FrameAttr, FrameFillAttr, GetEditAttr}; }
}  // namespace

TEST(MessageBox, GeometryWhileWaitingAndRestoredAfter) {
  FreshLibrary();
  PaintBackground();
  GotoCell(5, 7);
  CursorOff();
  SavedScreen before;
  SaveScreen(before);
  // Both `before` and `colours` are used again after the second start-up below, because
  // FreshLibrary and PaintBackground produce the same settings and the same screen each time.
  const Settings colours = Now();
  // Fourteen letters need a frame 16 wide, console columns 32..47. The label is 13 long and covers
  // 33..45 of the bottom line, which leaves one frame character at 46.
  ASSERT_EQ(RunCall([] { MessageBox(-1, -1, "File not found"); }).kind, Outcome::ScriptDry);
  // Library column 32: the frame spans library rows 11..13, columns 31..46.
  EXPECT_EQ(CellAt(32, 12), (Cell{0xC9, 31}));
  EXPECT_EQ(CellAt(47, 12), (Cell{0xBB, 31}));
  EXPECT_EQ(CellAt(32, 14), (Cell{0xC8, 31}));
  EXPECT_EQ(CellAt(47, 14), (Cell{0xBC, 31}));
  EXPECT_EQ(CellAt(32, 13), (Cell{0xBA, 31}));
  // The saved cells are indexed from 0, row first: cells[12][30] is console column 31, row 13,
  // just outside the frame.
  EXPECT_EQ(CellAt(31, 13), before.cells[12][30]);
  EXPECT_EQ(CellAt(48, 13), before.cells[12][47]);
  EXPECT_EQ(CellAt(40, 11), before.cells[10][39]);
  EXPECT_EQ(TextAt(33, 13, 14), "File not found");
  EXPECT_EQ(AttrAt(33, 13), 78);
  EXPECT_EQ(AttrAt(46, 13), 78);
  EXPECT_EQ(TextAt(33, 14, 13), "Press Any Key");
  EXPECT_EQ(AttrAt(33, 14), 28);
  EXPECT_EQ(AttrAt(45, 14), 28);
  EXPECT_EQ(CellAt(46, 14), (Cell{0xCD, 31}));
  EXPECT_FALSE(CursorVisible);
  EXPECT_EQ(ColorStackDepth, 1);

  FreshLibrary();
  PaintBackground();
  GotoCell(5, 7);
  CursorOff();
  Outcome o = RunCall([] { MessageBox(-1, -1, "File not found"); }, Keys({key::F2}));
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_EQ(MemoryDeviceKeysLeft(), 0);
  EXPECT_TRUE(ScreenIs(before));
  EXPECT_EQ(Now(), colours);
  EXPECT_EQ(ColorStackDepth, 0);
  // The cursor was off before the call, so the box switches it on rather than putting the earlier
  // state back.
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(WhereCol(), 5);
  EXPECT_EQ(WhereRow(), 7);
}

TEST(MessageBox, ShortTextsLetTheLabelCoverTheCorners) {
  // Centred, "Press Any Key" always starts at console column 33 (library 32).
  struct Case {
    // The left corners fit (79 - length) div 2: 13 letters give 33, 8 give 35, 34 give 22 and 77
    // give 1. The label fills 33..45, so a bottom corner is lost when it falls in that range, as
    // 35 and 44 both do for 8 letters.
    std::string text;
    int left, right;  // console columns of the frame's corners
    bool leftCovered, rightCovered;
  } cases[] = {
      {"Thirteen char", 33, 47, true, false},
      {"Eight ch", 35, 44, true, true},
      {"A much longer message for this box", 22, 57, false, false},
      {std::string(77, 'm'), 1, 79, false, false},  // the longest that fits
  };
  for (const Case& c : cases) {
    FreshLibrary();
    RunCall([&] { MessageBox(-1, -1, c.text); });
    EXPECT_EQ(TextAt(33, 14, 13), "Press Any Key") << c.text;
    EXPECT_EQ(CharAt(c.left, 12), '\xC9') << c.text;
    EXPECT_EQ(CharAt(c.right, 12), '\xBB') << c.text;
    EXPECT_EQ(CharAt(c.left, 14) != '\xC8', c.leftCovered) << c.text;
    EXPECT_EQ(CharAt(c.right, 14) != '\xBC', c.rightCovered) << c.text;
  }
}

TEST(ShowMessage, DrawsAndReturnsWithoutSavingTheScreen) {
  FreshLibrary();
  const Settings colours = Now();
  // The row comes first here, unlike in AskKey. The place is that of the text: library row 3,
  // column 10 is console (11, 4), and the frame lies one cell further out, from (10, 3) to (16,
  // 5).
  Outcome o = RunCall([] { ShowMessage(3, 10, "Hello"); }, Keys({'x'}));
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_EQ(MemoryDeviceKeysLeft(), 1);  // no key taken
  EXPECT_EQ(CellAt(10, 3), (Cell{0xC9, 31}));
  EXPECT_EQ(CellAt(16, 5), (Cell{0xBC, 31}));
  EXPECT_EQ(TextAt(11, 4, 5), "Hello");
  EXPECT_EQ(AttrAt(11, 4), 78);
  EXPECT_EQ(Now(), colours);
  EXPECT_EQ(ColorStackDepth, 0);
}

TEST(AskKey, GeometryAndTheCursor) {
  FreshLibrary();
  PaintBackground();
  SavedScreen before;
  SaveScreen(before);
  RunCall([] { AskKey(true, -1, -1, "Are you sure?"); });
  // Library column 29: the frame spans rows 11..13, columns 28..50.
  EXPECT_EQ(CellAt(29, 12), (Cell{0xC9, 78}));
  EXPECT_EQ(CellAt(51, 12), (Cell{0xBB, 78}));
  EXPECT_EQ(CellAt(29, 14), (Cell{0xC8, 78}));
  EXPECT_EQ(CellAt(51, 14), (Cell{0xBC, 78}));
  EXPECT_EQ(CellAt(28, 13), before.cells[12][27]);
  EXPECT_EQ(CellAt(52, 13), before.cells[12][51]);
  // AskKey adds eight characters to the 13 of the prompt, 21 in all, at columns 30..50. The cursor
  // waits on the last of them, the blank after the colon.
  EXPECT_EQ(TextAt(30, 13, 21), "Are you sure? (Y/N): ");
  EXPECT_EQ(AttrAt(30, 13), 47);
  EXPECT_EQ(AttrAt(50, 13), 47);
  EXPECT_EQ(TextAt(33, 14, 13), "ESC to Cancel");
  EXPECT_EQ(AttrAt(33, 14), 79);
  EXPECT_EQ(CellAt(32, 14), (Cell{0xCD, 78}));
  EXPECT_EQ(WhereCol(), 50);
  EXPECT_EQ(WhereRow(), 13);
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(CursorShape, 3);
}

// A letter is returned in upper case however it was typed. Alt-N has a key code of its own and
// does not count as N.
TEST(AskKey, OnlyYNAndEscAnswer) {
  struct Case {
    std::vector<uint8_t> keys;
    uint8_t answer;
  } cases[] = {
      {Keys({'X', key::F1, key::Enter, key::Up, key::AltN, 'y'}), 'Y'},
      {Keys({'Y'}), 'Y'},
      {Keys({'n'}), 'N'},
      {Keys({'N'}), 'N'},
      {Keys({'a', key::Esc}), key::Esc},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    PaintBackground();
    GotoCell(3, 4);
    SavedScreen before;
    SaveScreen(before);
    const Settings colours = Now();
    // Starts at a value that is no answer, so a call that never returned fails the comparison too.
    uint8_t got = 0;
    Outcome o = RunCall([&] { got = AskKey(true, -1, -1, "Are you sure?"); }, c.keys);
    EXPECT_EQ(o.kind, Outcome::Returned);
    EXPECT_EQ(got, c.answer);
    EXPECT_EQ(MemoryDeviceKeysLeft(), 0);
    EXPECT_TRUE(ScreenIs(before));
    EXPECT_EQ(WhereCol(), 3);
    EXPECT_EQ(Now(), colours);
    EXPECT_EQ(CursorShape, 3);
  }
  // Keys that do not answer leave the box waiting.
  FreshLibrary();
  EXPECT_EQ(RunCall([] { AskKey(true, -1, -1, "Sure?"); }, Keys({'X', key::F1, key::Enter})).kind,
            Outcome::ScriptDry);
}

TEST(AskKey, ShortPromptsMoveTheLabelLeft) {
  struct Case {
    const char* prompt;
    bool framed;
    int labelCol;  // console column of "ESC to Cancel"; 0 for none
    int promptCol;
  } cases[] = {
      {"Five.", true, 34, 34},  // L = 5: (5 - 6) div 2 = 0, the prompt's own column
      {"Six ok", true, 33, 33},  // L = 6
      {"Four", true, 33, 34},    // L = 4: one column further left
      {"Are you sure?", false, 0, 30},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    RunCall([&] { AskKey(c.framed, -1, -1, c.prompt); });
    EXPECT_EQ(TextAt(c.promptCol, 13, static_cast<int>(std::string(c.prompt).size())), c.prompt);
    if (c.labelCol) {
      EXPECT_EQ(TextAt(c.labelCol, 14, 13), "ESC to Cancel") << c.prompt;
    } else {
      // The background is not painted in this test, so an untouched row is 80 blanks.
      EXPECT_EQ(ScreenRow(14), std::string(80, ' '));
      EXPECT_EQ(CharAt(c.promptCol - 1, 12), ' ');
    }
  }
  // Given places: column first.
  FreshLibrary();
  // The given place is the text's, so the frame's corner is one cell up and to the left of it.
  RunCall([] { AskKey(true, 5, 3, "Ok"); });
  EXPECT_EQ(TextAt(6, 4, 10), "Ok (Y/N): ");
  EXPECT_EQ(CellAt(5, 3), (Cell{0xC9, 78}));
}

TEST(ColorStack, PushChangePopRestoresTheFiveSettings) {
  FreshLibrary();
  SayAttr = 1;
  GetFieldAttr = 2;
  FrameAttr = 3;
  FrameFillAttr = 4;
  GetEditAttr = 5;
  // FrameFill and LineWidth change after the push just as the colours do, but they are not on the
  // stack and must keep the changed values after the pop.
  FrameFill = true;
  LineWidth = 80;
  qz_PushColors();
  EXPECT_EQ(ColorStackDepth, 1);
  SayAttr = GetFieldAttr = FrameAttr = FrameFillAttr = GetEditAttr = 99;
  FrameFill = false;
  LineWidth = 20;
  qz_PopColors();
  EXPECT_EQ(Now(), (Settings{1, 2, 3, 4, 5}));
  EXPECT_FALSE(FrameFill);
  EXPECT_EQ(LineWidth, 20);
  EXPECT_EQ(ColorStackDepth, 0);
}

TEST(ColorStack, NestedPushesComeBackInOrder) {
  FreshLibrary();
  // Ten entries fill the stack; the tests below use the eleventh push as the misuse.
  for (int i = 1; i <= 10; ++i) {
    SayAttr = static_cast<uint8_t>(i);
    qz_PushColors();
  }
  EXPECT_EQ(ColorStackDepth, 10);
  for (int i = 10; i >= 1; --i) {
    qz_PopColors();
    EXPECT_EQ(SayAttr, i);
  }
}

TEST(ColorStack, MisuseWithErrorCodeZeroIsSilent) {
  FreshLibrary();
  PaintBackground();
  SavedScreen before;
  SaveScreen(before);
  SayAttr = 1;
  for (int i = 0; i < 10; ++i) qz_PushColors();
  // Differs from the ten pushed values, so an eleventh push that overwrote the top entry would
  // show up in the pop below.
  SayAttr = 2;
  Outcome o = RunCall([] { qz_PushColors(); });
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_EQ(ColorStackDepth, 10);
  EXPECT_EQ(FailedRoutine, "qz_PushColors");
  qz_PopColors();
  EXPECT_EQ(SayAttr, 1);  // the tenth entry, not overwritten by the eleventh push

  FreshLibrary();
  SayAttr = 9;
  o = RunCall([] { qz_PopColors(); });
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_EQ(SayAttr, 9);
  EXPECT_EQ(ColorStackDepth, 0);
  EXPECT_EQ(FailedRoutine, "qz_PopColors");
}

TEST(ColorStack, EleventhPushAfterAReadIsFatal) {
  FreshLibrary();
  std::string v;
  Outcome o = RunCall(
      [&] {
        GetString(0, 0, v, 3, "");
        // A finished READ leaves LibraryErrorCode at -1. Under that code the same misuse that was
        // silent at 0 draws the error screen and ends the program, still with exit code 0.
        ReadGets();
        for (int i = 0; i < 11; ++i) qz_PushColors();
      },
      Keys({key::Enter}));
  EXPECT_EQ(o.kind, Outcome::Exited);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(ColorStackDepth, 10);
  EXPECT_EQ(TextAt(32, 7, 5), "DBF: ");
  EXPECT_EQ(TextAt(32, 8, 5), "NDX: ");
  EXPECT_EQ(TextAt(32, 10, 11), "FATAL ERROR");
  EXPECT_EQ(TextAt(32, 12, 22), " -1  Operation Failed ");
  EXPECT_EQ(TextAt(34, 14, 13), "qz_PushColors");
  EXPECT_EQ(CharAt(33, 14), ' ');
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(AttrAt(c, r), 63) << c << "," << r;
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 24);
}

TEST(ColorStack, PopAtDepthZeroAfterAReadIsFatal) {
  FreshLibrary();
  std::string v;
  Outcome o = RunCall(
      [&] {
        GetString(0, 0, v, 3, "");
        // A READ left with Esc has the same effect on the error code as one ended with Enter.
        ReadGets();
        qz_PopColors();
      },
      Keys({key::Esc}));
  EXPECT_EQ(o.kind, Outcome::Exited);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(TextAt(34, 14, 12), "qz_PopColors");
}

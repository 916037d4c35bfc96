/*
 * Checks the console by writing to its in-memory Screen grid and reading cells, attributes and
 * cursor back, then checks how queued input is read. The fixture resets the console before each of
 * its tests, so blank cells start as a space in attribute 7. Drawing calls take their colours and
 * widths from globals such as SayAttr, FrameAttr and LineWidth, which must be set before the call.
 * GotoCell and PutTextAt count column, then row, from 1, while SayAt and DrawFrame count row, then
 * column, from 0.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "console/device.h"
#include "harness.h"

namespace {
struct ConsoleTest : ::testing::Test {
  void SetUp() override {
    InitConsole();
    UseDevice(&MemoryDevice);
    // An empty script makes ReadKeyCode return false once the queue is drained; KeyQueue relies on
    // that.
    MemoryDeviceSetScript(nullptr, 0);
  }
};
}  // namespace

TEST_F(ConsoleTest, PutCharAtLastCellWritesOnlyThatCellAndStays) {
  TextAttr = 0x1E;
  GotoCell(80, 25);
  PutChar('X');
  PutChar('Y');  // the cursor stays on the last cell; the screen never scrolls
  EXPECT_EQ(CharAt(80, 25), 'Y');
  EXPECT_EQ(AttrAt(80, 25), 0x1E);
  EXPECT_EQ(WhereCol(), 80);
  EXPECT_EQ(WhereRow(), 25);
  // The sweep over the other 1999 cells catches a scroll or a wrap to 1,1, which the checks on the
  // last cell alone would miss.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (!(r == 25 && c == 80)) {
        ASSERT_EQ(CellAt(c, r), (Cell{' ', 7})) << c << "," << r;
      }
}

TEST_F(ConsoleTest, PutCharWrapsToNextRow) {
  GotoCell(80, 3);
  PutChar('a');
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 4);
}

TEST_F(ConsoleTest, InvertCellSwapsHalvesAndTwiceRestores) {
  // The high and low four bits trade places, so 0x1E becomes 0xE1. Bit 7 moves with its half: 0x8F
  // becomes 0xF8.
  struct Case {
    uint8_t before, after;
  } cases[] = {{0x1E, 0xE1}, {0x70, 0x07}, {0x8F, 0xF8}, {0x00, 0x00}};
  for (const Case& c : cases) {
    PutTextAt(5, 5, c.before, "Q");
    GotoCell(5, 5);
    InvertCell();
    EXPECT_EQ(AttrAt(5, 5), c.after);
    EXPECT_EQ(CharAt(5, 5), 'Q');
    InvertCell();
    EXPECT_EQ(AttrAt(5, 5), c.before);
    EXPECT_EQ(WhereCol(), 5);
  }
}

TEST_F(ConsoleTest, SayAtWrapsUnderItsFirstCharacter) {
  SayAttr = 0x4F;
  // Row 3, column 36 from 0 is cell 37,4 from 1. Eleven characters fill columns 37 to 47, so 36
  // and 48 must stay blank.
  SayAt(3, 36, "ABCDEFGHIJK");
  EXPECT_EQ(TextAt(37, 4, 11), "ABCDEFGHIJK");
  EXPECT_EQ(CharAt(36, 4), ' ');
  EXPECT_EQ(CharAt(48, 4), ' ');
  EXPECT_EQ(AttrAt(37, 4), 0x4F);
  EXPECT_EQ(TextAttr, 0x4F);

  // Only columns 76 to 80 are left on the row, so five characters fit and the rest continue at
  // column 76 of row 2, not at column 1.
  SayAt(0, 75, "0123456789");
  EXPECT_EQ(TextAt(76, 1, 5), "01234");
  EXPECT_EQ(TextAt(76, 2, 5), "56789");
  EXPECT_EQ(CharAt(1, 2), ' ');
}

TEST_F(ConsoleTest, SayAtOnLastRowDropsWhatDoesNotFit) {
  // Row 24 from 0 is the last row. The second half would need a row 26, so it is dropped and
  // nothing above scrolls.
  SayAt(24, 75, "0123456789");
  EXPECT_EQ(TextAt(76, 25, 5), "01234");
  for (int r = 1; r < 25; ++r) EXPECT_EQ(ScreenRow(r), std::string(80, ' '));
}

TEST_F(ConsoleTest, SayAtHonoursLineWidthAndLeavesCursor) {
  GotoCell(10, 10);
  LineWidth = 4;
  SayAt(1, 0, "abcdefgh");
  // The blank fifth cell shows that the break came from LineWidth and not from the screen edge.
  EXPECT_EQ(TextAt(1, 2, 5), "abcd ");
  EXPECT_EQ(TextAt(1, 3, 5), "efgh ");
  EXPECT_EQ(WhereCol(), 10);
  EXPECT_EQ(WhereRow(), 10);
}

TEST_F(ConsoleTest, DrawFrameFillsThenFrames) {
  // 25 rows of 80 are 2000 cells; filling them all with 'z' makes a write one cell outside the
  // frame visible.
  PutTextAt(1, 1, 0x70, std::string(2000, 'z'));
  FrameFill = true;
  FrameFillAttr = 0;
  FrameAttr = 19;
  DrawFrame(2, 26, 9, 56, kSingleFrame);
  EXPECT_EQ(CellAt(27, 3), (Cell{0xDA, 19}));
  EXPECT_EQ(CellAt(57, 3), (Cell{0xBF, 19}));
  EXPECT_EQ(CellAt(27, 10), (Cell{0xC0, 19}));
  EXPECT_EQ(CellAt(57, 10), (Cell{0xD9, 19}));
  EXPECT_EQ(CellAt(40, 3), (Cell{0xC4, 19}));
  EXPECT_EQ(CellAt(40, 10), (Cell{0xC4, 19}));
  EXPECT_EQ(CellAt(27, 6), (Cell{0xB3, 19}));
  EXPECT_EQ(CellAt(57, 6), (Cell{0xB3, 19}));
  EXPECT_EQ(CellAt(40, 6), (Cell{' ', 0}));
  EXPECT_EQ(CellAt(26, 6), (Cell{'z', 0x70}));
  EXPECT_EQ(CellAt(58, 6), (Cell{'z', 0x70}));
  EXPECT_EQ(CellAt(40, 2), (Cell{'z', 0x70}));
  EXPECT_EQ(CellAt(40, 11), (Cell{'z', 0x70}));
  EXPECT_EQ(TextAttr, 19);
}

TEST_F(ConsoleTest, DrawFrameOfOneRowAndEmptySet) {
  FrameFill = false;
  FrameAttr = 0x1F;
  // Top and bottom fall on the same row, which ends up with the bottom corners, 0xC8 and 0xBC.
  DrawFrame(4, 10, 4, 14, kDoubleFrame);
  // Later characters overwrite earlier ones: the edges win over the corners.
  EXPECT_EQ(TextAt(11, 5, 5), "\xC8\xCD\xCD\xCD\xBC");
  PutTextAt(1, 8, 0x70, std::string(80, 'q'));
  // With an empty set the border is drawn as blanks in FrameAttr. FrameFill is off, so these
  // blanks come from the border itself.
  DrawFrame(7, 2, 8, 4, "");
  EXPECT_EQ(TextAt(3, 8, 3), "   ");
  EXPECT_EQ(AttrAt(3, 8), 0x1F);
}

TEST_F(ConsoleTest, ColourSettersAndMakeAttr) {
  TextAttr = 0;
  SetBackground(1);
  SetForeground(14);
  EXPECT_EQ(TextAttr, 0x1E);
  SetBackground(9);
  // 9 & 7 is 1. The mask leaves bit 7 out, so only the three background bits are checked.
  EXPECT_EQ((TextAttr >> 4) & 7, 1);
  TextAttr = 0x9E;
  SetForeground(3);
  EXPECT_EQ(TextAttr, 0x13);  // blink cleared, background kept
  EXPECT_EQ(MakeAttr(14, 1), 0x1E);
  EXPECT_EQ(MakeAttr(20, 0), 4);  // foreground taken mod 16
}

TEST_F(ConsoleTest, WriteInRectAndFillRect) {
  // Three columns by two rows hold six characters; "gh" is dropped.
  WriteInRect(10, 2, 12, 3, 0x21, "abcdefgh");
  EXPECT_EQ(TextAt(10, 2, 3), "abc");
  EXPECT_EQ(TextAt(10, 3, 3), "def");
  EXPECT_EQ(CharAt(10, 4), ' ');
  WriteInRect(12, 2, 10, 3, 0x21, "zz");  // left > right writes nothing
  EXPECT_EQ(TextAt(10, 2, 3), "abc");
  FillRect(10, 2, 11, 3, 0x30);
  EXPECT_EQ(CellAt(11, 3), (Cell{' ', 0x30}));
  EXPECT_EQ(CellAt(12, 3), (Cell{'f', 0x21}));
  EXPECT_EQ(WhereCol(), 10);
  EXPECT_EQ(WhereRow(), 2);
}

TEST_F(ConsoleTest, PutTextAtStopsAfterLastCellAndPutCharsKeepsAttrs) {
  // Two cells remain, so "cd" is dropped instead of wrapping round to 1,1.
  PutTextAt(79, 25, 0x12, "abcd");
  EXPECT_EQ(TextAt(79, 25, 2), "ab");
  EXPECT_EQ(CellAt(1, 1), (Cell{' ', 7}));
  PutTextAt(1, 2, 0x40, "....");
  PutCharsAt(1, 2, "xy");
  EXPECT_EQ(CellAt(1, 2), (Cell{'x', 0x40}));
  EXPECT_EQ(CellAt(3, 2), (Cell{'.', 0x40}));
}

TEST_F(ConsoleTest, RestoreScreenGivesBackEveryCellAndCursor) {
  PutTextAt(1, 1, 0x1E, "marker");
  GotoCell(3, 1);
  InvertCell();
  SavedScreen saved;
  SaveScreen(saved);
  Cell before[25][80];
  // This separate copy lets the final comparison work without trusting what SavedScreen holds.
  std::copy(&Screen[0][0], &Screen[0][0] + 2000, &before[0][0]);
  BlankScreen();
  DrawFrame(0, 0, 24, 79, kDoubleFrame);
  GotoCell(40, 20);
  RestoreScreen(saved);
  EXPECT_TRUE(std::equal(&Screen[0][0], &Screen[0][0] + 2000, &before[0][0]));
  EXPECT_EQ(WhereCol(), 3);
  EXPECT_EQ(WhereRow(), 1);
}

TEST_F(ConsoleTest, CursorShapes) {
  SetCursorShape(7);
  EXPECT_FALSE(CursorVisible);
  SetCursorShape(3);
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(CursorShape, 3);
  CursorOff();
  // 8 shows the cursor again and keeps the earlier shape, whereas 7 hides it.
  SetCursorShape(8);
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(CursorShape, 3);
}

TEST_F(ConsoleTest, KeyQueue) {
  KeyCode k = 99;
  EXPECT_FALSE(ReadKeyCode(k));
  // A failed read leaves the caller's variable untouched.
  EXPECT_EQ(k, 99);
  for (int i = 0; i < kKeyQueueSize; ++i) EXPECT_TRUE(StuffKey(static_cast<uint8_t>('a' + i)));
  EXPECT_FALSE(StuffKey('z'));
  EXPECT_EQ(PendingKeys(), kKeyQueueSize);
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 'a');
  FlushKeys();
  EXPECT_TRUE(StuffKey(13));
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 13);
  EXPECT_FALSE(ReadKeyCode(k));
}

TEST_F(ConsoleTest, StuffedKeysComeBeforeTheDevice) {
  const KeyCode typed[] = {'x'};
  MemoryDeviceSetScript(typed, 1);
  // The stuffed key is read first although the device script was set before it.
  StuffKey(13);
  KeyCode k;
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 13);
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 'x');
}

// Keys, mouse reports, resizes and a hang-up share one queue: the mouse
// loops get keys and reports in order, key readers only the keys, and nobody
// sees a resize.
TEST_F(ConsoleTest, OneQueueKeepsTheOrderAndEachReaderTakesItsKinds) {
  const MouseEvent press{MouseEvent::Press, 1, 5, 3}, release{MouseEvent::Release, 1, 9, 4};
  const InputEvent resize{InputEvent::Resize, 0, {}};
  auto queueAll = [&] {
    for (const InputEvent& e : {MouseInput(press), KeyInput('a'), resize, MouseInput(release), KeyInput('b')})
      QueueInput(e);
  };
  queueAll();
  KeyCode k = 0;
  MouseEvent m;
  // True means a key was stored in k, false a mouse report in m.
  ASSERT_FALSE(WaitKeyOrMouse(k, m));
  EXPECT_EQ(m, press);
  ASSERT_TRUE(WaitKeyOrMouse(k, m));
  EXPECT_EQ(k, 'a');
  ASSERT_FALSE(WaitKeyOrMouse(k, m));
  EXPECT_EQ(m, release);
  ASSERT_TRUE(WaitKeyOrMouse(k, m));
  EXPECT_EQ(k, 'b');
  EXPECT_FALSE(InputQueued());

  queueAll();
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 'a');
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 'b');
  // Reading keys discards the reports and the resize passed on the way, so nothing is left over.
  EXPECT_FALSE(InputQueued());

  // What is put back comes first; only keys count against the stuffed limit.
  QueueInput(KeyInput('c'));
  PutBackInput(MouseInput(release));
  InputEvent front;
  ASSERT_TRUE(PeekInput(front));
  EXPECT_EQ(front, MouseInput(release));
  // Starts at 1 because 'c' already takes one of the kKeyQueueSize places; the mouse report put
  // back takes none.
  for (int i = 1; i < kKeyQueueSize; ++i) EXPECT_TRUE(StuffKey('x'));
  EXPECT_FALSE(StuffKey('y'));
  EXPECT_EQ(PendingKeys(), kKeyQueueSize);
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 'c');
}

TEST_F(ConsoleTest, AHangUpEndsTheRunAfterTheKeysBeforeIt) {
  QueueInput(KeyInput('a'));
  QueueInput(InputEvent{InputEvent::HangUp, 0, {}});
  QueueInput(KeyInput('b'));  // nothing after a hang-up is read
  KeyCode k = 0;
  ASSERT_TRUE(ReadKeyCode(k));
  EXPECT_EQ(k, 'a');
  try {
    // The hang-up surfaces as a ProgramEnded exception, not as a false return, so callers cannot
    // mistake it for an empty queue.
    ReadKeyCode(k);
    ADD_FAILURE() << "the hang-up was read past";
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.code, 128 + SIGHUP);
  }
  EXPECT_FALSE(InputQueued());
}

TEST(Keys, AltCodes) {
  struct Case {
    char c;
    uint8_t code;
  } cases[] = {{'q', key::AltQ}, {'Q', key::AltQ}, {'e', 145}, {'b', 175}, {'m', 177},
               {'z', 171},       {'l', 165},       {'9', 255}, {'1', 247}, {'0', 129}};
  for (const Case& c : cases) EXPECT_EQ(AltKeyCode(c.c), c.code) << c.c;
  // 0 means the character has no Alt code.
  EXPECT_EQ(AltKeyCode('-'), 0);
}

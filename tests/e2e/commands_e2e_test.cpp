// Painting a screen in the real program: a double box, a SAY inside it, a GET
// beside it, and a refused copy.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

TEST(CommandsEndToEnd, BoxSayGetAndARefusal) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintBoxSayAndGet(s);
  if (HasFatalFailure()) return;

  TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.Text(10, 3, 31), "╔" + [] {
    std::string line;
    for (int i = 0; i < 29; ++i) line += "═";
    return line;
  }() + "╗");
  EXPECT_EQ(scr.At(10, 8).glyph, "╚");
  EXPECT_EQ(scr.At(40, 8).glyph, "╝");
  EXPECT_EQ(scr.At(10, 5).glyph, "║");
  EXPECT_EQ(scr.At(40, 6).glyph, "║");
  EXPECT_EQ(scr.Text(45, 5, 9), "AMOUNT__ ");
  ExpectColours(scr, 10, 3, 7, 0);  // box: the colours for new objects
  ExpectColours(scr, 12, 5, 7, 0);  // SAY: the same
  ExpectColours(scr, 45, 5, 0, 7);  // GET: crosswise
  ExpectColours(scr, 52, 5, 7, 0);  // the marker on the GET's last cell swaps them

  // Copying the SAY one cell to the right is refused in a message box.
  s.SendRepeated("Left", 40);
  s.Send({"M-r"});
  ASSERT_TRUE(s.WaitFor("Move to upper-left location of new object and hit enter")) << s.Dump();
  s.Type(" ");
  s.Send({"Right"});
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Objects overlap")) << s.Dump();
  scr = s.WaitStill();
  // "Objects overlap" is 15 long: the text on row 13 from column 33, framed by
  // columns 32 and 48 on rows 12 to 14, "Press Any Key" on the bottom line.
  EXPECT_EQ(scr.Text(33, 13, 15), "Objects overlap");
  ExpectColours(scr, 33, 13, 14, 4);
  EXPECT_EQ(scr.At(32, 12).glyph, "╔");
  EXPECT_EQ(scr.At(48, 14).glyph, "╝");
  ExpectColours(scr, 32, 12, 15, 1);
  EXPECT_EQ(scr.Text(33, 14, 13), "Press Any Key");
  ExpectColours(scr, 33, 14, 12, 1);
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Objects overlap"); }))
      << s.Dump();
  scr = s.WaitStill();
  EXPECT_EQ(scr.Text(12, 5, 6), "Hello ");
  EXPECT_EQ(scr.Text(10, 13, 31), std::string(31, ' '));
}

// Rearranging the painted design: widen the GET, move it, delete the SAY and
// recolour the box, each seen on the screen.
TEST(CommandsEndToEnd, EditMoveDeleteAndRecolour) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintBoxSayAndGet(s);
  if (HasFatalFailure()) return;

  // Alt-E on the GET (the cursor stands on its last cell): display length 10.
  s.Send({"M-e"});
  ASSERT_TRUE(s.WaitFor("Display Length:")) << s.Dump();
  for (int i = 0; i < 6; ++i) s.Send({"Enter"});
  s.Type("10");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(45, 5, 11) == "AMOUNT____ " && !scr.Contains("Display Length:");
  })) << s.Dump();

  // Alt-M: its upper-left to row 12, column 45.
  s.Send({"M-m"});
  ASSERT_TRUE(s.WaitFor("Move cursor to new location for upper-left of object and hit enter"))
      << s.Dump();
  s.Type(" ");
  s.SendRepeated("Down", 7);
  s.SendRepeated("Left", 9);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(45, 12, 10) == "AMOUNT____" && scr.Text(45, 5, 10) == std::string(10, ' ');
  })) << s.Dump();

  // Alt-D on the SAY at (5, 12), answered y.
  s.SendRepeated("Up", 7);
  s.SendRepeated("Left", 33);
  s.Send({"M-d"});
  ASSERT_TRUE(s.WaitFor("Delete Item (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(13, 5, 4) == "    " && !scr.Contains("Delete Item");
  })) << s.Dump();

  // Alt-K on the box's top-left corner: yellow on blue.
  s.SendRepeated("Up", 2);
  s.SendRepeated("Left", 2);
  s.Send({"M-k"});
  ASSERT_TRUE(s.WaitFor("Save (Y or N)?:")) << s.Dump();
  s.Type("14");
  s.Send({"Enter"});
  s.Type("1");
  s.Send({"Enter"});
  s.Type("Y");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return !scr.Contains("Save (Y or N)?:") && scr.At(20, 3).fg == AnsiOf(14);
  })) << s.Dump();
  const TermScreen scr = s.WaitStill();
  ExpectColours(scr, 20, 3, 14, 1);
  ExpectColours(scr, 40, 8, 14, 1);
  ExpectColours(scr, 45, 12, 0, 7);  // the GET keeps its colours
  EXPECT_EQ(scr.At(10, 3).glyph, "╔");
}

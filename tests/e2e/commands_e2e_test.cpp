// Painting a screen in the real program: a double box, a SAY inside it, a GET
// beside it, and a refused copy.
#include <gtest/gtest.h>

#include <string>

#include "tmux.h"

namespace {
bool GlyphAt(TmuxSession& s, int col, int row, const std::string& glyph) {
  return s.WaitUntil([&](const TermScreen& scr) { return scr.At(col, row).glyph == glyph; });
}

void ExpectColours(const TermScreen& scr, int col, int row, int fg, int bg) {
  EXPECT_EQ(scr.At(col, row).fg, AnsiOf(fg)) << "fg at " << col << "," << row;
  EXPECT_EQ(scr.At(col, row).bg, AnsiOf(bg)) << "bg at " << col << "," << row;
}
}  // namespace

TEST(CommandsEndToEnd, BoxSayGetAndARefusal) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.PassBanner()) << s.Dump();

  // A double box from (3, 10) to (8, 40).
  s.SendRepeated("Down", 2);
  s.SendRepeated("Right", 9);
  s.Send({"M-b"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner for box and hit enter")) << s.Dump();
  s.Type(" ");
  s.SendRepeated("Down", 5);
  s.SendRepeated("Right", 30);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(GlyphAt(s, 10, 3, "╔")) << s.Dump();

  // A literal SAY inside it, at (5, 12).
  s.SendRepeated("Up", 3);
  s.SendRepeated("Left", 28);
  s.Send({"M-s"});
  ASSERT_TRUE(s.WaitFor("(S)tring or (V)ariable:")) << s.Dump();
  s.Type("s");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter String:")) << s.Dump();
  s.Type("Hello");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(12, 5, 5) == "Hello" && !scr.Contains("Enter String:");
  })) << s.Dump();

  // A GET beside the box, from (5, 45), eight wide.
  s.SendRepeated("Right", 29);
  s.Send({"M-g"});
  ASSERT_TRUE(s.WaitFor("Enter field type (B/C/D/I/L/N/R/S):")) << s.Dump();
  s.Type("n");
  s.Send({"Enter"});
  s.Type("AMOUNT");
  for (int i = 0; i < 5; ++i) s.Send({"Enter"});
  s.Type("8");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("AMOUNT__")) << s.Dump();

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

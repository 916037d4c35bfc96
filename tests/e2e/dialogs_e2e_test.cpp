// The confirm box of Alt-Q and the help screen in the real program: what they
// show, which keys answer, and that the design comes back cell for cell.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "harness.h"
#include "paint.h"
#include "tmux.h"

namespace {
// "" when both screens show the same glyphs in the same colours; otherwise the first difference.
std::string Difference(const TermScreen& a, const TermScreen& b) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const TermCell &x = a.At(c, r), &y = b.At(c, r);
      // A blank's foreground cannot be seen.
      const bool blank = x.glyph == " " || x.glyph == "\u00a0";
      if (x.glyph != y.glyph || (!blank && (x.fg != y.fg || x.bold != y.bold)) || x.bg != y.bg ||
          x.blink != y.blink || x.reverse != y.reverse)
        return "column " + std::to_string(c) + ", row " + std::to_string(r) + ": '" + x.glyph +
               "' " + std::to_string(x.fg) + "/" + std::to_string(x.bg) + " against '" + y.glyph +
               "' " + std::to_string(y.fg) + "/" + std::to_string(y.bg);
    }
  return "";
}

bool MarkerAt(const TermScreen& scr, int col, int row) {
  // A blank on light grey: its foreground cannot be seen.
  return scr.At(col, row).glyph == " " && scr.At(col, row).bg == AnsiOf(7);
}

void CloseBanner(TmuxSession& s) {
  ASSERT_TRUE(s.PassBanner()) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 1, 1); })) << s.Dump();
}
}  // namespace

TEST(DialogsEndToEnd, QuitIgnoresOtherKeysGoesBackOnNoAndEndsOnYes) {
  // Without the alternate screen the pane keeps the program's last screen
  // after it has ended, so the cleared screen can be seen.
  TmuxOptions o;
  o.command = std::string("tmux set-option -w alternate-screen off; stty -a > before.txt; \"") +
              TALVOR_BINARY + "\"; echo $? > status.txt; stty -a > after.txt";
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  s.Send({"Down", "Down", "Right", "Right", "Right", "Right"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 5, 3); })) << s.Dump();
  const TermScreen design = s.WaitStill();

  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Are you sure? (Y/N): ")) << s.Dump();
  const TermScreen asked = s.WaitStill();
  EXPECT_EQ(asked.Text(30, 13, 21), "Are you sure? (Y/N): ");
  EXPECT_EQ(asked.At(29, 12).glyph, "╔");
  EXPECT_EQ(asked.At(51, 14).glyph, "╝");
  EXPECT_EQ(asked.Text(33, 14, 13), "ESC to Cancel");
  EXPECT_EQ(asked.At(30, 13).fg, AnsiOf(15));
  EXPECT_EQ(asked.At(30, 13).bg, AnsiOf(2));

  // X is no answer: the question stays exactly as it was.
  s.Type("X");
  EXPECT_EQ(Difference(s.WaitStill(300), asked), "") << s.Dump();

  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("Are you sure?"); }))
      << s.Dump();
  EXPECT_EQ(Difference(s.WaitStill(), design), "") << s.Dump();
  // Still the editor: the marker moves on.
  s.Send({"Right"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 6, 3); })) << s.Dump();

  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Are you sure? (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(WaitForFile(s.dir() + "/after.txt")) << s.Dump();
  EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), "0\n");
  EXPECT_EQ(ReadFileBytes(s.dir() + "/after.txt"), ReadFileBytes(s.dir() + "/before.txt"));
  const TermScreen end = s.WaitStill();
  for (int r = 1; r <= 23; ++r) {
    ASSERT_EQ(end.Row(r), std::string(80, ' ')) << "row " << r << s.Dump();
    for (int c = 1; c <= 80; ++c)
      ASSERT_TRUE(end.At(c, r).bg == -1 || end.At(c, r).bg == AnsiOf(0)) << c << "," << r;
  }
}

TEST(DialogsEndToEnd, HelpAndAKeyGiveTheScreenBackCellForCell) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  // Something in column 1, which the help screen leaves uncovered: a double
  // box from row 2, column 1 to row 6, column 20, and the marker beside it.
  s.Send({"Down", "M-b"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner for box and hit enter")) << s.Dump();
  s.Type(" ");
  s.Send({"Down", "Down", "Down", "Down"});
  for (int i = 0; i < 19; ++i) s.Send({"Right"});
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.At(1, 2).glyph == "╔" && !scr.Contains("Double Box");
  })) << s.Dump();
  s.Send({"Down", "Home"});
  const TermScreen design = s.WaitStill();
  ASSERT_EQ(design.At(1, 4).glyph, "║") << s.Dump();

  for (const char* k : {"Right", "x", "F1"}) {
    s.Send({"F1"});
    ASSERT_TRUE(s.WaitFor("press any key to continue")) << s.Dump();
    const TermScreen help = s.WaitStill();
    EXPECT_EQ(help.Text(36, 2, 11), "TALVOR v2.0");
    EXPECT_EQ(help.Text(3, 3, 33), "======== Screen Commands ========");
    EXPECT_EQ(help.Text(42, 11, 19), "ALT-Q = Quit TALVOR");
    EXPECT_EQ(help.Text(44, 24, 27), "TAB  - MOVE right 10 spaces");
    EXPECT_EQ(help.Text(29, 25, 25), "press any key to continue");
    EXPECT_EQ(help.At(2, 1).glyph, "┌");
    EXPECT_EQ(help.At(3, 3).fg, AnsiOf(0));
    EXPECT_EQ(help.At(3, 3).bg, AnsiOf(7));
    for (int r = 1; r <= 25; ++r)
      EXPECT_EQ(help.At(1, r).glyph, design.At(1, r).glyph) << "column 1, row " << r;

    s.Send({k});
    ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
      return !scr.Contains("press any key to continue");
    })) << k << s.Dump();
    EXPECT_EQ(Difference(s.WaitStill(), design), "") << "closed with " << k << s.Dump();
  }
}

TEST(DialogsEndToEnd, ShiftF1ListsTheFurtherCommandsAndGivesTheScreenBack) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  // A box and the marker under the page, to come back cell for cell.
  PaintDoubleBox(s);
  ASSERT_FALSE(HasFatalFailure());
  const TermScreen design = s.WaitStill();

  s.Send({"S-F1"});
  ASSERT_TRUE(s.WaitFor("More Commands")) << s.Dump();
  const TermScreen page = s.WaitStill();
  EXPECT_EQ(page.Text(36, 2, 11), "TALVOR v2.0");
  EXPECT_EQ(page.Text(3, 4, 16), "F1 = help screen");
  EXPECT_EQ(page.Text(3, 5, 10), "SHIFT-F1 =");
  EXPECT_FALSE(page.Contains("ALT-A ="));
  EXPECT_EQ(page.Text(29, 25, 25), "press any key to continue");
  EXPECT_EQ(page.At(2, 1).glyph, "┌");
  EXPECT_EQ(page.At(3, 4).fg, AnsiOf(0));
  EXPECT_EQ(page.At(3, 4).bg, AnsiOf(7));
  EXPECT_EQ(page.At(20, 4).bg, AnsiOf(7));

  // A key for each page (the commands fill more than one), then the design.
  for (int pages = 0; pages < 5 && s.WaitStill().Contains("More Commands"); ++pages) s.Send({"Left"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("More Commands"); }))
      << s.Dump();
  EXPECT_EQ(Difference(s.WaitStill(), design), "") << s.Dump();
}

// F10 in the real program: the list of every command, narrowed by typing,
// runs the chosen one by key or click; the status line and Shift-F1 name it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

TEST(CommandListEndToEnd, TypingNarrowsTheListAndEnterRunsTheCommand) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  const TermScreen design = s.WaitStill();
  s.Send({"F10"});
  ASSERT_TRUE(s.WaitFor("Shift-F1 explains them")) << s.Dump();
  TermScreen list = s.WaitStill();
  EXPECT_EQ(list.Text(1, 2, 1), "╔");
  EXPECT_EQ(list.Text(3, 3, 4), "Left");
  EXPECT_EQ(list.At(3, 3).bg, AnsiOf(0));  // the bar, yellow on black
  EXPECT_EQ(list.At(3, 4).bg, AnsiOf(1));  // the list, cyan on blue
  s.Type("double");
  ASSERT_TRUE(s.WaitFor("Find: double_")) << s.Dump();
  list = s.WaitStill();
  EXPECT_EQ(list.Text(3, 3, 5), "Alt-B") << s.Dump();
  EXPECT_EQ(list.Text(3, 4, 5), "Alt-E") << s.Dump();  // "...then single or double" too
  EXPECT_EQ(list.Text(3, 5, 5), "     ") << s.Dump();  // and no other
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Find:"); })) << s.Dump();
  EXPECT_EQ(ScreenDiff(s.WaitStill(), design), "") << s.Dump();

  // Chosen from the list, Alt-B draws a box as its key does.
  s.Send({"F10"});
  ASSERT_TRUE(s.WaitFor("Shift-F1 explains them")) << s.Dump();
  s.Type("create a box");
  ASSERT_TRUE(s.WaitFor("Find: create a box_")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner for box and hit enter")) << s.Dump();
  s.SendRepeated("Down", 2);
  s.SendRepeated("Right", 4);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 1, 5) == "┌───┐"; })) << s.Dump();

  // A click on an item runs it: Alt-N, whose question then shows.
  s.Send({"F10"});
  ASSERT_TRUE(s.WaitFor("Shift-F1 explains them")) << s.Dump();
  s.Type("start a new");
  ASSERT_TRUE(s.WaitFor("Find: start a new_")) << s.Dump();
  s.SendBytes(Sgr(0, 20, 3));
  s.SendBytes(Sgr(0, 20, 3, true));
  ASSERT_TRUE(s.WaitFor("(Y/N)")) << s.Dump();
}

TEST(CommandListEndToEnd, TheStatusLineAndShiftF1NameIt) {
  TmuxOptions o;
  o.cols = 100;
  o.rows = 30;
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Row(26).rfind("Row 1, Col 1  empty  (new screen)  ", 0) == 0 &&
           t.Text(60, 26, 21) == "F1 help  F10 commands";
  })) << s.Dump();
  s.Send({"S-F1"});
  ASSERT_TRUE(s.WaitFor("More Commands")) << s.Dump();
  const TermScreen page = s.WaitStill();
  EXPECT_TRUE(page.Contains("SHIFT-F1 = help for the commands the F1 screen does not list (F10 lists"))
      << s.Dump();
  EXPECT_TRUE(page.Contains("F10 = command list: every command")) << s.Dump();
}

// In a window of 24 rows the list is seen whole, title to filter line.
TEST(CommandListEndToEnd, TheListFitsTwentyFourRows) {
  TmuxOptions o;
  o.rows = 24;
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  // The view scrolled down by a row first: the marker on the window's last
  // row. The view keeps its top where it can, so F10 sent before the scroll
  // was shown would open the list in the unscrolled view.
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    const TermCell& m = t.At(1, 24);
    return m.reverse || m.bg == AnsiOf(7);
  })) << s.Dump();
  s.Send({"F10"});
  ASSERT_TRUE(s.WaitFor("Find: _")) << s.Dump();
  const TermScreen list = s.WaitStill();
  EXPECT_TRUE(list.Contains("Shift-F1 explains them")) << s.Dump();
  EXPECT_NE(list.Row(23).find("Find: _"), std::string::npos) << s.Dump();
}

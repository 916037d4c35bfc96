// The clipboard in the real program: a framed label cut from one design and
// pasted twice into a new one.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

TEST(ClipboardEndToEnd, CutThenPasteIntoANewScreen) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintBoxSayAndGet(s);
  if (HasFatalFailure()) return;

  // Select the box with "Hello" (from (2, 9) to (9, 41)) and cut it.
  s.Send({"PPage", "Home", "Down", "Right"});
  s.SendRepeated("Right", 7);
  s.Send({"F3"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner of the selection and hit enter")) << s.Dump();
  s.Type(" ");
  s.SendRepeated("Down", 7);
  s.SendRepeated("Right", 32);
  s.Send({"Enter"});
  s.Send({"C-x"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Hello") && !t.Contains("╔"); }))
      << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("AMOUNT__"));

  DropChanges(s, "M-n");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("AMOUNT"); })) << s.Dump();

  // At the cursor, (12, 20), and then where it was cut from, (3, 10).
  s.SendRepeated("Down", 11);
  s.SendRepeated("Right", 19);
  s.Send({"C-v"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(22, 14, 5) == "Hello"; })) << s.Dump();
  s.Send({"M-v"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(12, 5, 5) == "Hello"; })) << s.Dump();
  const TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.At(20, 12).glyph, "╔");
  EXPECT_EQ(scr.At(50, 17).glyph, "╝");
  EXPECT_EQ(scr.At(10, 3).glyph, "╔");
  EXPECT_EQ(scr.At(40, 8).glyph, "╝");
  EXPECT_FALSE(scr.Contains("AMOUNT"));
  // A third paste on the same cell finds it taken.
  s.Send({"Escape"});
  s.Send({"C-v"});
  ASSERT_TRUE(s.WaitFor("Objects overlap")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Objects overlap"); })) << s.Dump();

  // Alt-W copies the one object under the cursor, "Hello" at (14, 22), and the
  // design keeps it; Ctrl-V puts the copy at (20, 1).
  s.Send({"Down", "Down", "Right", "Right", "M-w"});
  s.Send({"PPage", "Home"});
  s.SendRepeated("Down", 19);
  s.Send({"C-v"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 20, 5) == "Hello"; })) << s.Dump();
  EXPECT_EQ(s.Screen().Text(22, 14, 5), "Hello");
  EXPECT_EQ(s.Screen().At(1, 19).glyph, " ");  // the box stayed out of it
}

// A SAY refused for an overlap keeps its text and is placed again, with the
// cursor keys or a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

namespace {
// Alt-S with a literal text at the cursor, up to the refusal and the request
// for another place.
void RefusedSay(TmuxSession& s, const std::string& text) {
  EnterSayText(s, text);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("String overlaps with another object")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitFor("Move cursor to a free place for the string and hit enter")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("free place"); })) << s.Dump();
}
}  // namespace

TEST(ReplaceSayEndToEnd, ARefusedSayIsPlacedAgainByKeysOrByAClick) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  PaintDoubleBox(s);  // the cursor ends on its corner (8, 40)
  if (HasFatalFailure()) return;
  s.SendRepeated("Up", 3);  // (5, 40), on the right frame
  RefusedSay(s, "Again");
  if (HasFatalFailure()) return;
  s.Send({"Right", "Right", "Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(42, 5, 5) == "Again"; })) << s.Dump();
  EXPECT_EQ(s.Screen().At(40, 5).glyph, "║");

  // Onto the frame's top left corner, then a click on (20, 15).
  s.Send({"PPage", "Home"});
  s.SendRepeated("Down", 2);
  s.SendRepeated("Right", 9);
  RefusedSay(s, "Clicked");
  if (HasFatalFailure()) return;
  s.SendBytes(Sgr(0, 20, 15));
  s.SendBytes(Sgr(0, 20, 15, true));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(20, 15, 7) == "Clicked"; }))
      << s.Dump();
  EXPECT_EQ(s.Screen().At(10, 3).glyph, "╔");
}

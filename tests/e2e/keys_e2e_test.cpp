// Keys in the real program: Esc and a letter for the Alt-letters a terminal
// keeps for itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "design/editor.h"
#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace {

bool MarkerAt(const TermScreen& scr, int col, int row) {
  return scr.At(col, row).fg == AnsiOf(0) && scr.At(col, row).bg == AnsiOf(7);
}

TEST(KeysEndToEnd, EscThenFSavesEscTwiceOrAloneChangesNothing) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  // Esc twice, then f: f alone, which does nothing; the editor still answers.
  s.Send({"Escape", "Escape"});
  s.Type("f");
  s.Send({"Right"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 2, 1); })) << s.Dump();
  EXPECT_FALSE(s.WaitStill().Contains("Enter Filename:")) << s.Dump();

  // Esc, then f after the wait has run out: no save either.
  s.Send({"Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(kEscPrefixMs + 300));
  s.Type("f");
  s.Send({"Right"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 3, 1); })) << s.Dump();
  EXPECT_FALSE(s.WaitStill().Contains("Enter Filename:")) << s.Dump();

  // Esc, then f: Alt-F's prompt, and the design is saved.
  s.Send({"Escape"});
  s.Type("f");
  ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
  s.Type("esc.dat");
  s.Send({"Enter"});
  ASSERT_TRUE(WaitForFile(s.dir() + "/esc.dat")) << s.Dump();
  EXPECT_EQ(ReadFileBytes(s.dir() + "/esc.dat").size(), 113u);
}

}  // namespace

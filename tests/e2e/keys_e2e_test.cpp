// Keys in the real program: Esc and a letter for the Alt-letters a terminal
// keeps for itself; letters beyond ASCII typed into a text.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "design/editor.h"
#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace {

bool MarkerAt(const TermScreen& scr, int col, int row) {
  // A blank on light grey: its foreground cannot be seen.
  return scr.At(col, row).glyph == " " && scr.At(col, row).bg == AnsiOf(7);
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

// A loaded machine may leave the program unscheduled while keys arrive: an
// Escape sent before it still reaches it alone, not as Alt with the key after
// it. The program is stopped while the keys go out and continued later.
TEST(KeysEndToEnd, AnEscapeSentToAStalledProgramStillArrivesAlone) {
  TmuxOptions o;
  o.command = std::string("sh -c 'echo $$ > talvor.pid; exec \"") + TALVOR_BINARY + "\"'; exec sleep 600";
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForFile(s.dir() + "/talvor.pid"));
  const pid_t pid = std::atoi(ReadFileBytes(s.dir() + "/talvor.pid").c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  std::thread resume([pid] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    kill(pid, SIGCONT);
  });
  // Esc twice, then f: f alone, as when nothing stalls (taken together, the
  // second Esc and f would be Alt-F and its prompt).
  s.Send({"Escape", "Escape"});
  s.Type("f");
  s.Send({"Right"});
  resume.join();
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 2, 1); })) << s.Dump();
  EXPECT_FALSE(s.WaitStill().Contains("Enter Filename:")) << s.Dump();
}

// What tmux types is UTF-8; the SAY keeps code page 437 and shows the glyphs
// again, after a save and a load too. The euro sign has no place in code
// page 437: it is refused and the dialog goes on.
TEST(KeysEndToEnd, TypedUtf8LandsInTheSayAndComesBackFromTheFile) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.Send({"M-s"});
  ASSERT_TRUE(s.WaitFor("(S)tring or (V)ariable:")) << s.Dump();
  s.Type("S");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter String:")) << s.Dump();
  const std::string typed = "Straße café ñü Ω ─║ 5€!";
  const std::string kept = "Straße café ñü Ω ─║ 5!";
  s.Type(typed);
  ASSERT_TRUE(s.WaitFor(kept)) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("Enter String:")) << "the dialog ended early";
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
    return !scr.Contains("Enter String:") && scr.Text(1, 1, 22) == kept;
  })) << s.Dump();

  s.Send({"M-f"});
  ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
  s.Type("typed.dat");
  s.Send({"Enter"});
  ASSERT_TRUE(WaitForFile(s.dir() + "/typed.dat")) << s.Dump();
  EXPECT_NE(ReadFileBytes(s.dir() + "/typed.dat").find(Cp437(kept)), std::string::npos);

  s.Send({"M-n"});
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return !scr.Contains("Straße"); }))
      << s.Dump();
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("typed.dat");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return scr.Text(1, 1, 22) == kept; }))
      << s.Dump();
}

}  // namespace

// WaitStill returns once the program has taken every key sent and shown what
// they did: the screen it gives already holds the last of 300 moves.
// A wait is met only on a screen taken once the program had shown all it
// wrote: here the text waited for comes, then the program works a while before
// the rest of its output, as a frame split by the terminal would.
TEST(KeysEndToEnd, WaitForIsMetOnlyOnceTheProgramHasShownAllItWrote) {
  TmuxOptions o;
  o.command =
      "printf first; i=0; while [ $i -lt 300000 ]; do i=$((i + 1)); done; printf ' second'; exec sleep 600";
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("first")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("first second")) << s.Dump();
}

TEST(KeysEndToEnd, WaitStillWaitsForTheProgramToTakeEveryKey) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.SendRepeated("Right", 300);
  const TermScreen scr = s.WaitStill();
  EXPECT_EQ(s.Idle(), 1) << "the program is not seen waiting";
  EXPECT_TRUE(MarkerAt(scr, 61, 1)) << s.Dump();
}

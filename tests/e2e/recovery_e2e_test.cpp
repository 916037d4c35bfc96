// Work kept in the real program: undo and redo by their keys; kill -HUP,
// -TERM and a crash give the terminal back and leave the unsaved design in a
// recovery file that loads again; an unchanged design leaves none.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace {

// The program in `dir` from a shell that records its pid and exit status and
// then stays, so the pane lives on as the user's terminal would. A crash is
// passed straight to the default action, without a sanitizer's report.
TmuxOptions RunIn(const std::string& dir) {
  TmuxOptions o;
  o.workdir = dir;
  o.command = std::string("ASAN_OPTIONS=handle_segv=0 sh -c 'echo $$ > talvor.pid; exec \"") +
              TALVOR_BINARY + "\"'; echo $? > status.txt; exec sleep 600";
  return o;
}

void KillProgram(TmuxSession& s, const std::string& dir, int sig) {
  ASSERT_TRUE(WaitForFile(dir + "/talvor.pid")) << s.Dump();
  const int pid = std::atoi(ReadFileBytes(dir + "/talvor.pid").c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, sig), 0);
  ASSERT_TRUE(WaitForFile(dir + "/status.txt")) << s.Dump();
}

// A SAY typed at the cursor.
void TypeSay(TmuxSession& s, const std::string& text) {
  s.Send({"M-s"});
  ASSERT_TRUE(s.WaitFor("(S)tring or (V)ariable:")) << s.Dump();
  s.Type("s");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter String:")) << s.Dump();
  s.Type(text);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
    return scr.Contains(text) && !scr.Contains("Enter String:");
  })) << s.Dump();
}

TEST(RecoveryEndToEnd, UndoAndRedoByBothKeys) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.SendRepeated("Down", 2);
  const TermScreen empty = s.WaitStill();  // undo brings the cursor back here
  TypeSay(s, "undo me");
  if (HasFatalFailure()) return;
  const TermScreen painted = s.WaitStill();
  for (const char* undo : {"M-u", "C-z"}) {
    SCOPED_TRACE(undo);
    s.Send({undo});
    ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return ScreenDiff(scr, empty).empty(); }))
        << s.Dump();
    s.Send({std::string(undo) == "M-u" ? "C-y" : "M-y"});
    ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return ScreenDiff(scr, painted).empty(); }))
        << s.Dump();
  }
}

TEST(RecoveryEndToEnd, ASignalLeavesTheChangedDesignInAFileThatLoads) {
  const struct {
    int sig;
    bool userFile;  // a talvor.save of the user's is there already
    const char* recovery;
  } cases[] = {
      {SIGHUP, false, "talvor.save"},
      {SIGTERM, true, "talvor.save.1"},
      {SIGSEGV, false, "talvor.save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sig);
    ScopedWorkDir work;
    const std::string dir = work.path;
    if (c.userFile) WriteFileBytes(dir + "/talvor.save", "the user's own");
    TermScreen painted;
    {
      TmuxSession s(RunIn(dir));
      Begin(s);
      if (HasFatalFailure()) return;
      s.SendRepeated("Down", 4);
      s.SendRepeated("Right", 6);
      TypeSay(s, "kept after the end");
      if (HasFatalFailure()) return;
      painted = s.WaitStill();
      KillProgram(s, dir, c.sig);
      if (HasFatalFailure()) return;
      // The terminal is back: the shell's screen, its cursor shown.
      EXPECT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
        return scr.Contains("talvor: the unsaved design was written to " + dir + "/" + c.recovery);
      })) << s.Dump();
      EXPECT_FALSE(s.AlternateScreen());
      EXPECT_TRUE(s.CursorNow().visible);
      EXPECT_NE(ReadFileBytes(dir + "/status.txt"), "0\n");
    }
    if (c.userFile) {
      EXPECT_EQ(ReadFileBytes(dir + "/talvor.save"), "the user's own");
    }

    TmuxSession s(RunIn(dir));
    Begin(s);
    if (HasFatalFailure()) return;
    s.Send({"M-l"});
    ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
    s.Type(c.recovery);
    s.Send({"Enter"});
    ASSERT_TRUE(s.WaitFor("kept after the end")) << s.Dump();
    EXPECT_EQ(ScreenDiff(s.WaitStill(), painted), "") << s.Dump();
  }
}

TEST(RecoveryEndToEnd, AnUnchangedDesignLeavesNoFile) {
  // Moving the cursor changes nothing; a saved change is no unsaved work.
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "only the cursor moved");
    ScopedWorkDir work;
    const std::string dir = work.path;
    TmuxSession s(RunIn(dir));
    Begin(s);
    if (HasFatalFailure()) return;
    s.SendRepeated("Right", 3);
    if (saved) {
      TypeSay(s, "saved");
      if (HasFatalFailure()) return;
      s.Send({"M-f"});
      ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
      s.Type("mine.dat");
      s.Send({"Enter"});
      ASSERT_TRUE(WaitForFile(dir + "/mine.dat")) << s.Dump();
      s.WaitStill();
    }
    KillProgram(s, dir, SIGHUP);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(s.AlternateScreen());
    EXPECT_TRUE(s.CursorNow().visible);
    EXPECT_FALSE(s.Screen().Contains("unsaved design")) << s.Dump();
    const std::string expected = saved ? "mine.dat status.txt talvor.pid" : "status.txt talvor.pid";
    std::string names;
    for (const auto& n : DirectoryNames(dir)) names += (names.empty() ? "" : " ") + n;
    EXPECT_EQ(names, expected);
  }
}

}  // namespace

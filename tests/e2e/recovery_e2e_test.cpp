// Work kept in the real program: undo and redo by their keys; kill -HUP,
// -TERM and a crash give the terminal back and leave the unsaved design in a
// recovery file that loads again; an unchanged design leaves none.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

// The signal, and a second one at once when `then` is not 0.
void KillProgram(TmuxSession& s, const std::string& dir, int sig, int then = 0) {
  ASSERT_TRUE(WaitForFile(dir + "/talvor.pid")) << s.Dump();
  const int pid = std::atoi(ReadFileBytes(dir + "/talvor.pid").c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, sig), 0);
  if (then) kill(pid, then);  // the process may be gone already
  ASSERT_TRUE(WaitForFile(dir + "/status.txt")) << s.Dump();
}

// The unsaved design the signal and terminal tests leave behind: a SAY at
// (5, 7) on a fresh editor; `painted` is its screen.
void PaintUnsaved(TmuxSession& s, TermScreen& painted) {
  Begin(s);
  if (::testing::Test::HasFatalFailure()) return;
  s.SendRepeated("Down", 4);
  s.SendRepeated("Right", 6);
  TypeSay(s, "kept after the end");
  if (::testing::Test::HasFatalFailure()) return;
  painted = s.WaitStill();
}

// The recovery file loads with Alt-L in a new run and shows the screen PaintUnsaved left.
void ExpectLoadsAsPainted(const std::string& dir, const std::string& file, const TermScreen& painted) {
  TmuxSession s(RunIn(dir));
  Begin(s);
  if (::testing::Test::HasFatalFailure()) return;
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type(file);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("kept after the end")) << s.Dump();
  EXPECT_EQ(ScreenDiff(s.WaitStill(), painted), "") << s.Dump();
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
    int then = 0;   // a second signal right behind the first, during the write
  } cases[] = {
      {SIGHUP, false, "talvor.save"},
      {SIGTERM, true, "talvor.save.1"},
      {SIGSEGV, false, "talvor.save"},
      {SIGHUP, false, "talvor.save", SIGHUP},
      {SIGHUP, true, "talvor.save.1", SIGTERM},
      {SIGTERM, false, "talvor.save", SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig) + " then " + std::to_string(c.then));
    ScopedWorkDir work;
    const std::string dir = work.path;
    if (c.userFile) WriteFileBytes(dir + "/talvor.save", "the user's own");
    TermScreen painted;
    {
      TmuxSession s(RunIn(dir));
      PaintUnsaved(s, painted);
      if (HasFatalFailure()) return;
      KillProgram(s, dir, c.sig, c.then);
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

    ExpectLoadsAsPainted(dir, c.recovery, painted);
    if (HasFatalFailure()) return;
  }
}

// Ctrl-C, which the too-small window's message offers to end the run at once,
// keeps the unsaved design as an interrupt from outside does.
TEST(RecoveryEndToEnd, CtrlCAtTheSizeMessageLeavesTheChangedDesignInAFile) {
  ScopedWorkDir work;
  const std::string dir = work.path;
  TermScreen painted;
  {
    TmuxSession s(RunIn(dir));
    PaintUnsaved(s, painted);
    if (HasFatalFailure()) return;
    s.Resize(70, 20);
    ASSERT_TRUE(s.WaitFor("Ctrl-C ends it at once")) << s.Dump();
    s.Send({"C-c"});
    ASSERT_TRUE(WaitForFile(dir + "/status.txt")) << s.Dump();
    EXPECT_EQ(ReadFileBytes(dir + "/status.txt"), std::to_string(128 + SIGINT) + "\n");
    // The line is wrapped at the 70 columns of the pane.
    EXPECT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
      return (scr.Row(1) + scr.Row(2)).find("talvor: the unsaved design was written to " + dir + "/talvor.save") !=
             std::string::npos;
    })) << s.Dump();
    EXPECT_FALSE(s.AlternateScreen());
  }
  ExpectLoadsAsPainted(dir, "talvor.save", painted);
}

// Whether a TALVOR process still runs in `dir` (its working directory).
bool ProgramRunsIn(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path binary = std::filesystem::canonical(TALVOR_BINARY, ec);
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ignored;
    if (std::filesystem::read_symlink(e.path() / "exe", ignored) == binary &&
        std::filesystem::read_symlink(e.path() / "cwd", ignored) == dir)
      return true;
  }
  return false;
}

// The terminal closed under the program, in each way a user's terminal goes:
// TALVOR started from an interactive shell, from `sh -c` (stderr to a file,
// which stays), as the pane's own process, with stderr into a pipe nobody
// reads, and the whole tmux server killed.
// The unsaved design is in the recovery file, whole, and loads to the same screen.
TEST(RecoveryEndToEnd, ClosingTheTerminalLeavesTheDesignInARecoveryFile) {
  const std::string bin = std::string("\"") + TALVOR_BINARY + "\"";
  const struct {
    const char* name;
    std::string command;  // the pane's; empty: TALVOR itself
    std::string typed;    // then typed into the pane's shell
    bool server;          // kill-server instead of kill-pane
    bool errFile;         // stderr goes to err.txt
  } cases[] = {
      {"interactive shell", "PS1='ready> ' exec bash --norc --noprofile -i", bin, false, false},
      {"sh -c", bin + " 2>err.txt; echo ended", "", false, true},
      {"the pane's own process", "", "", false, false},
      // Its stderr a pipe whose reader is gone: the line gets EPIPE, the file is written all the same.
      {"stderr into a closed pipe", "exec bash --norc --noprofile -c '" + bin + " 2> >(exit 0)'", "", false, false},
      {"tmux kill-server", "PS1='ready> ' exec bash --norc --noprofile -i", bin, true, false},
  };
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.name);
    ScopedWorkDir work;
    const std::string dir = work.path;
    TermScreen painted;
    {
      TmuxOptions o;
      o.workdir = dir;
      o.command = c.command;
      TmuxSession s(o);
      ASSERT_TRUE(s.started()) << s.error();
      if (!c.typed.empty()) {
        ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Contains("ready> "); })) << s.Dump();
        s.Type(c.typed);
        s.Send({"Enter"});
      }
      PaintUnsaved(s, painted);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(ProgramRunsIn(dir));
      if (c.server) s.KillServer();
      else s.KillPane();
      for (int waited = 0; ProgramRunsIn(dir) && waited < TmuxSession::kTimeoutMs; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_FALSE(ProgramRunsIn(dir)) << "the program outlived its terminal";
    }
    std::string names;
    for (const auto& n : DirectoryNames(dir)) names += (names.empty() ? "" : " ") + n;
    EXPECT_EQ(names, c.errFile ? "err.txt talvor.save" : "talvor.save");
    if (c.errFile) {
      EXPECT_EQ(ReadFileBytes(dir + "/err.txt"),
                "talvor: the unsaved design was written to " + dir + "/talvor.save\n");
    }

    ExpectLoadsAsPainted(dir, "talvor.save", painted);
  }();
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

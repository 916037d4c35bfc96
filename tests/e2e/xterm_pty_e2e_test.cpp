// The program on a bare pty as an xterm: what it sends to the terminal itself
// (tmux would swallow these sequences).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {
// Runs the program as a child on a pseudo-terminal and keeps its raw output in `out`, so the tests
// can check escape sequences and terminal modes from the outside. Each test constructs a run with
// a TERM value, waits for the start prompt, then sends keys or a signal and collects the exit with
// Wait. ReadUntil is the only reader of the pty, so `out` grows only while it runs.
struct PtyRun {
  pid_t pid = -1;
  int fd = -1;
  std::string out;  // everything the program wrote

  explicit PtyRun(const char* term) {
    struct winsize ws = {25, 80, 0, 0};
    pid = forkpty(&fd, nullptr, nullptr, &ws);
    // The child must never return into the test runner, so a failed exec ends it at once with
    // status 127.
    if (pid == 0) {
      setenv("TERM", term, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(TALVOR_BINARY, TALVOR_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyRun() {
    // A result of 0 means the child is still running; after Wait has reaped it, waitpid fails and
    // no signal goes to a stale pid.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
  }
  // Reads until `text` has come (from `from` on), the pty closes, or 15 s pass.
  bool ReadUntil(const std::string& text, size_t from = 0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (out.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      struct pollfd p = {fd, POLLIN, 0};
      // The short poll timeout brings the loop back to the deadline check even when the program
      // stays silent.
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return out.find(text, from) != std::string::npos;
      out.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void Send(const std::string& bytes) {
    ssize_t ignored = write(fd, bytes.data(), bytes.size());
    (void)ignored;
  }
  int Wait() {
    int st = 0;
    waitpid(pid, &st, 0);
    // Death by a signal is reported the way a shell does it: SIGTERM (15) gives 143.
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
};
}  // namespace

TEST(XtermEndToEnd, AltKeysAsEscapeSequencesAndTheSettingPutBack) {
  PtyRun run("xterm-256color");
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(run.ReadUntil("press any key")) << run.out;
  // metaSendsEscape saved and switched on, so that Alt-Q arrives as Esc q.
  EXPECT_NE(run.out.find("\x1b[?1036s\x1b[?1036h"), std::string::npos);
  run.Send("\r");
  // Only output after this point counts, so earlier text cannot satisfy the next wait.
  size_t mark = run.out.size();
  run.Send("\x1bq");
  ASSERT_TRUE(run.ReadUntil("Are you sure?", mark)) << run.out.substr(mark);
  run.Send("y");
  run.ReadUntil("\x1b[?1036r");
  EXPECT_EQ(run.Wait(), 0);
  // Put back after the alternate screen was left.
  size_t left = run.out.rfind("\x1b[?1049l"), back = run.out.rfind("\x1b[?1036r");
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  EXPECT_GT(back, left);
}

TEST(XtermEndToEnd, OtherTerminalsGetNoXtermSetting) {
  PtyRun run("screen-256color");
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(run.ReadUntil("press any key")) << run.out;
  EXPECT_EQ(run.out.find("1036"), std::string::npos);
  kill(run.pid, SIGTERM);
  EXPECT_EQ(run.Wait(), 128 + SIGTERM);
}

TEST(XtermEndToEnd, ACrashPutsTheTerminalModesBack) {
  PtyRun run("xterm-256color");
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(run.ReadUntil("press any key")) << run.out;
  struct termios t;
  ASSERT_EQ(tcgetattr(run.fd, &t), 0);
  ASSERT_EQ(t.c_lflag & (ECHO | ICANON), 0u) << "raw while running";
  size_t mark = run.out.size();
  kill(run.pid, SIGSEGV);
  run.ReadUntil("\x1b[?1049l", mark);
  EXPECT_NE(run.Wait(), 0);
  // Asked only after Wait, when the child can no longer change the modes; the pty's master side is
  // still open.
  ASSERT_EQ(tcgetattr(run.fd, &t), 0);
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
  EXPECT_NE(run.out.find("\x1b[?1036r", mark), std::string::npos);
}

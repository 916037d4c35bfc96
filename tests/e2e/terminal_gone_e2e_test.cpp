// The terminal going away under the real program, each way in a chosen order:
// the input ending with no signal at all, the kernel's hang-up, SIGHUP before,
// during and after the recovery write, a second ending signal in the write,
// SIGPIPE, and a stderr whose reader is gone. The program runs on a bare pty
// of its own; where an order matters, the test traces the program's system
// calls and acts while it stands at the one named (the design's bytes about to
// be written, the line about to go to stderr), so the order is the same on a
// loaded machine. Each way leaves exactly one recovery file, holding the
// design the same keys give headlessly, and the stderr line once where stderr
// still goes somewhere. Last, keys from a terminal of their own that goes
// away while the one showing the program stays: that one gets its modes back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "design/model.h"
#include "files/screencodec.h"
#include "harness.h"
#include "vtscreen.h"

namespace {

enum class Act {
  CloseTerminal,
  Hup,
  Term,
  Pipe,
  CloseErrReader,
  Key,  // a cursor key, which the program answers on the terminal
};

// Where the program is held while the step's acts are done.
enum class At {
  Now,     // nowhere: it runs on
  Wake,    // a signal handler's one byte to the wake pipe
  Output,  // anything for the terminal
  Bytes,   // the recovery file's bytes (a screen file's signature first)
  Line,    // the line for stderr
};

struct Step {
  At at;
  std::vector<Act> acts;
};

struct PtyRun {
  pid_t pid = -1;
  int master = -1;  // the program's output
  int input = -1;   // where the keys go: the same pty, or one of their own
  int errRead = -1;  // stderr's pipe, when it goes to one
  bool traced = false;
  std::string out;

  // `controlling`: the pty is the program's controlling terminal, so closing
  // it sends the kernel's SIGHUP; otherwise no signal comes by itself.
  // With `ownInput` the keys come from a second pty (raw, as a user would
  // set it), which alone goes away; stderr then goes to the first, where the
  // program's screen stays.
  PtyRun(const std::string& dir, bool controlling, bool errPipe, bool ownInput = false) {
    int slave = -1, inSlave = -1;
    struct winsize ws = {25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return;
    input = master;
    if (ownInput) {
      if (openpty(&input, &inSlave, nullptr, nullptr, &ws) != 0) return;
      struct termios raw;
      tcgetattr(inSlave, &raw);
      cfmakeraw(&raw);
      tcsetattr(inSlave, TCSANOW, &raw);
    }
    int errFds[2] = {-1, -1};
    if (errPipe && pipe(errFds) != 0) return;
    pid = fork();
    if (pid == 0) {
      setsid();
      if (controlling && ioctl(slave, TIOCSCTTY, 0) != 0) _exit(125);
      const int err = errPipe    ? errFds[1]
                      : ownInput ? dup(slave)
                                 : open((dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (chdir(dir.c_str()) != 0 || err < 0) _exit(126);
      dup2(ownInput ? inSlave : slave, 0);
      dup2(slave, 1);
      dup2(err, 2);
      closefrom(3);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("TMUX");
      unsetenv("STY");
      execl(TALVOR_BINARY, TALVOR_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(slave);
    if (inSlave >= 0) close(inSlave);
    if (errPipe) {
      close(errFds[1]);
      errRead = errFds[0];
    }
  }
  ~PtyRun() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, __WALL);
    }
    if (input >= 0 && input != master) close(input);
    if (master >= 0) close(master);
    if (errRead >= 0) close(errRead);
  }

  void Send(const std::string& bytes) {
    ssize_t ignored = write(input, bytes.data(), bytes.size());
    (void)ignored;
  }
  // Reads until the output, played back, shows the console's screen; the last
  // difference when 15 s pass first.
  std::string ReadUntilShown() {
    Cell want[kScreenRows][kScreenCols];
    std::memcpy(want, Screen, sizeof want);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
      VtScreen v(kScreenRows, kScreenCols);
      v.Play(out);
      const std::string diff = v.error.empty() ? VtDiff(v, want, 0) : v.error;
      if (diff.empty() || std::chrono::steady_clock::now() > end) return diff;
      struct pollfd p = {master, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[8192];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return diff;
      out.append(buf, static_cast<size_t>(n));
    }
  }

  void Do(Act a) {
    switch (a) {
      case Act::CloseTerminal:
        if (input != master) close(input);
        else close(master), master = -1;
        input = -1;
        break;
      case Act::Hup: kill(pid, SIGHUP); break;
      case Act::Term: kill(pid, SIGTERM); break;
      case Act::Pipe: kill(pid, SIGPIPE); break;
      case Act::CloseErrReader: close(errRead), errRead = -1; break;
      case Act::Key: Send("\x1bOC"); break;
    }
  }

  // Holds the program (it keeps running until the first step's wait).
  bool Trace() {
    if (ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) return false;
    if (ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr) != 0) return false;
    int st = 0;
    if (waitpid(pid, &st, __WALL) != pid || !WIFSTOPPED(st)) return false;
    traced = true;
    return true;
  }

  std::string Peek(unsigned long long addr, size_t n) {
    std::string s(n, '\0');
    struct iovec local = {s.data(), n}, remote = {reinterpret_cast<void*>(addr), n};
    const ssize_t got = process_vm_readv(pid, &local, 1, &remote, 1, 0);
    s.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return s;
  }

  bool Matches(At at, const struct __ptrace_syscall_info& info) {
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY || info.entry.nr != SYS_write) return false;
    const unsigned long long fd = info.entry.args[0], buf = info.entry.args[1], len = info.entry.args[2];
    switch (at) {
      case At::Wake: return len == 1 && Peek(buf, 1) == "!";
      case At::Bytes: return fd > 2 && len > 0 && Peek(buf, 1) == std::string(1, static_cast<char>(kSignatureV2));
      case At::Line: return fd == 2 && Peek(buf, 7) == "talvor:";
      case At::Output: return fd == 1;
      case At::Now: return true;
    }
    return false;
  }

  // Lets the traced program run to the write named, and holds it there
  // (stopped on entry to that call); false when it ended first.
  bool RunTo(At at) {
    int pass = 0;
    for (;;) {
      if (ptrace(PTRACE_SYSCALL, pid, nullptr, pass) != 0) return false;
      pass = 0;
      int st = 0;
      if (waitpid(pid, &st, __WALL) != pid || !WIFSTOPPED(st)) return false;
      const int sig = WSTOPSIG(st);
      if (sig == (SIGTRAP | 0x80)) {
        struct __ptrace_syscall_info info;
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 && Matches(at, info)) return true;
      } else if ((st >> 16) == 0) {
        pass = sig;  // a signal on its way to the program
      }
    }
  }

  // How the program ended: its exit code, or 128 + the signal; -1 when it
  // still runs after 20 s.
  int Ended() {
    if (traced) {
      ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
      traced = false;
    }
    int st = 0;
    for (int waited = 0; waited < 20000; waited += 10) {
      if (waitpid(pid, &st, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
};

std::string Listing(const std::string& dir) {
  std::string names;
  for (const auto& n : DirectoryNames(dir)) names += (names.empty() ? "" : " ") + n;
  return names;
}

// The banner closed and a SAY typed five rows down and seven across: with no
// run, headlessly, `want` getting the screen file of that design; else on the
// run's terminal, each key once the screen shows what the keys before it
// show headlessly. With `openPrompt` a second SAY's prompt is left open.
bool TypeChange(PtyRun* run, std::string& want, bool openPrompt = false) {
  const std::vector<std::pair<std::string, std::vector<KeyCode>>> keys = {
      {"\r", {key::Enter}},
      {"\x1bOB\x1bOB\x1bOB\x1bOB\x1bOB\x1bOC\x1bOC\x1bOC\x1bOC\x1bOC\x1bOC\x1bOC",
       {key::Down, key::Down, key::Down, key::Down, key::Down, key::Right, key::Right, key::Right, key::Right,
        key::Right, key::Right, key::Right}},
      {"\x1bs", {key::AltS}},
      {"s\r", {'s', key::Enter}},
      {"kept after the end\r", KeyCodes({"kept after the end", key::Enter})},
      {"\x1bs", {key::AltS}},
  };
  const size_t typed = keys.size() - (openPrompt ? 0 : 1);
  std::vector<std::vector<KeyCode>> scripts;
  std::vector<KeyCode> script;
  for (size_t i = 0; i < typed; ++i) {
    script.insert(script.end(), keys[i].second.begin(), keys[i].second.end());
    scripts.push_back(script);
  }
  if (!run) return RunProgram(script).kind == Outcome::ScriptDry && EncodeScreenFile(TheDesign, 2, want);
  for (size_t i = 0; i < typed; ++i) {
    RunProgram(scripts[i]);
    run->Send(keys[i].first);
    const std::string diff = run->ReadUntilShown();
    EXPECT_EQ(diff, "") << "after key " << i;
    if (!diff.empty()) return false;
  }
  return true;
}

TEST(TerminalGone, EveryWayLeavesOneWholeRecoveryFileAndTheLineOnce) {
  const struct {
    const char* name;
    bool controlling;  // closing the terminal sends the kernel's SIGHUP
    bool errPipe;      // stderr to a pipe (else to err.txt)
    std::vector<Step> steps;
    bool line = true;  // stderr still goes somewhere
    bool inPrompt = false;  // the terminal goes while a prompt waits for its text
  } cases[] = {
      {"the input ends, no signal", false, false, {{At::Now, {Act::CloseTerminal}}}},
      {"the kernel's hang-up", true, false, {{At::Now, {Act::CloseTerminal}}}},
      {"EIO on output first, no signal", false, false,
       {{At::Now, {Act::Key}}, {At::Output, {Act::CloseTerminal}}}},
      {"the kernel's hang-up while the screen is written", true, false,
       {{At::Now, {Act::Key}}, {At::Output, {Act::CloseTerminal}}}},
      {"SIGHUP, then the terminal goes during the write", true, false,
       {{At::Now, {Act::Hup}}, {At::Bytes, {Act::CloseTerminal}}}},
      {"the input ends, SIGHUP during the write", false, false,
       {{At::Now, {Act::CloseTerminal}}, {At::Bytes, {Act::Hup}}}},
      {"the input ends, SIGHUP and SIGTERM during the write", false, false,
       {{At::Now, {Act::CloseTerminal}}, {At::Bytes, {Act::Hup, Act::Term}}}},
      {"the kernel's hang-up, SIGHUP again after the file", true, false,
       {{At::Now, {Act::CloseTerminal}}, {At::Line, {Act::Hup}}}},
      {"SIGHUP, then the input ends after the file", false, false,
       {{At::Now, {Act::Hup}}, {At::Line, {Act::CloseTerminal}}}},
      {"a second SIGHUP in the first one's handler, SIGTERM during the write", false, false,
       {{At::Now, {Act::Hup}}, {At::Wake, {Act::Hup}}, {At::Bytes, {Act::Term, Act::CloseTerminal}}}},
      {"SIGPIPE, then the kernel's hang-up", true, false, {{At::Now, {Act::Pipe, Act::CloseTerminal}}}},
      {"stderr's reader gone, then the kernel's hang-up", true, true,
       {{At::Now, {Act::CloseErrReader, Act::CloseTerminal}}}, false},
      {"the input ends in a prompt, no signal", false, false, {{At::Now, {Act::CloseTerminal}}}, true, true},
      {"the kernel's hang-up in a prompt", true, false, {{At::Now, {Act::CloseTerminal}}}, true, true},
  };

  std::string want;
  ASSERT_TRUE(TypeChange(nullptr, want));
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.name);
    ScopedWorkDir work;
    const std::string dir = work.path;
    int status = -1;
    {
      PtyRun run(dir, c.controlling, c.errPipe);
      ASSERT_GT(run.pid, 0);
      ASSERT_TRUE(TypeChange(&run, want, c.inPrompt));
      // Held before the first act, so that no later stop is missed.
      if (c.steps.size() > 1) {
        ASSERT_TRUE(run.Trace()) << "cannot trace the program";
      }
      for (const Step& step : c.steps) {
        if (step.at != At::Now) {
          ASSERT_TRUE(run.RunTo(step.at)) << "the program ended first";
        }
        for (Act a : step.acts) run.Do(a);
      }
      status = run.Ended();
    }
    EXPECT_EQ(status, 128 + SIGHUP);
    EXPECT_EQ(Listing(dir), c.errPipe ? "talvor.save" : "err.txt talvor.save");
    const std::string bytes = ReadFileBytes(dir + "/talvor.save");
    EXPECT_EQ(bytes, want) << "not the design, or not whole";
    static DesignModel loaded;
    ScreenFileReport report;
    EXPECT_EQ(DecodeScreenFile(bytes, loaded, report), ScreenFileStatus::Loaded);
    if (c.line) {
      EXPECT_EQ(ReadFileBytes(dir + "/err.txt"), "talvor: the unsaved design was written to " + dir + "/talvor.save\n");
    }
  }();
}

}  // namespace

namespace {
// The keys come from a terminal of their own, which goes away; the one that
// shows the program stays, gets its modes back and shows the line.
TEST(TerminalGone, TheInputsTerminalEndsTheShownOneIsGivenBack) {
  std::string want;
  ASSERT_TRUE(TypeChange(nullptr, want));
  ScopedWorkDir work;
  const std::string dir = work.path;
  PtyRun run(dir, true, false, true);
  ASSERT_GT(run.pid, 0);
  struct termios before, after;
  ASSERT_EQ(tcgetattr(run.master, &before), 0);
  ASSERT_TRUE(TypeChange(&run, want));
  run.Do(Act::CloseTerminal);
  EXPECT_EQ(run.Ended(), 128 + SIGHUP);
  for (char buf[4096];;) {
    const ssize_t n = read(run.master, buf, sizeof buf);
    if (n <= 0) break;
    run.out.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(Listing(dir), "talvor.save");
  EXPECT_EQ(ReadFileBytes(dir + "/talvor.save"), want);
  const std::string line = "talvor: the unsaved design was written to " + dir + "/talvor.save\r\n";
  const size_t at = run.out.find(line);
  EXPECT_NE(at, std::string::npos) << "the line on the terminal that stays";
  EXPECT_EQ(run.out.find(line, at + 1), std::string::npos) << "the line twice";
  ASSERT_EQ(tcgetattr(run.master, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal left raw";
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}
}  // namespace

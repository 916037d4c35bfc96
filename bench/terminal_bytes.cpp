// Bytes the real program sends to a pty: at start-up and per cursor key, on
// each terminal type the end-to-end tests use, beside nano's in the same run
// when nano is installed; and the peak memory of the session. Fails when a
// cursor key costs more than 24 bytes on average, when start-up costs more
// than 1.2 times nano's, or when the peak RSS passes 4 MiB.
//
// Start-up is held to nano's only where the terminal type can fill blanks
// cheaply (colour erase or repeat): elsewhere every blank of the black screen
// must be written as a cell, while nano leaves its blanks to the terminal's
// own colours.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr double kKeyLimit = 24;
constexpr double kStartFactor = 1.2;
constexpr long kRssLimitKib = 4096;
const char* const kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux", "vt100", "vt220"};

std::vector<std::string> failures;

struct Figures {
  double startBytes = 0, perKey = 0, mostPerKey = 0;
  long peakRssKib = 0;
  bool ran = false;
};
std::map<std::string, Figures> talvor, nano;

struct Program {
  pid_t pid = -1;
  int fd = -1;
};

Program Start(const char* term, const std::vector<std::string>& argv) {
  struct winsize ws = {25, 80, 0, 0};
  Program p;
  p.pid = forkpty(&p.fd, nullptr, nullptr, &ws);
  if (p.pid == 0) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("TMUX");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return p;
}

// What the program writes until it has been quiet for `quietMs`.
std::string ReadUntilQuiet(int fd, int quietMs, int firstWaitMs = 5000) {
  std::string out;
  int wait = firstWaitMs;
  for (;;) {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) break;
    char buf[8192];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    wait = quietMs;
  }
  return out;
}

void Send(int fd, const std::string& bytes) {
  ssize_t ignored = write(fd, bytes.data(), bytes.size());
  (void)ignored;
}

long PeakRssKib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void Stop(Program& p, const std::string& quitKeys) {
  for (char k : quitKeys) {
    Send(p.fd, std::string(1, k == 'Q' ? '\x1b' : k));
    if (k == 'Q') Send(p.fd, "q");  // Alt-Q
    ReadUntilQuiet(p.fd, 100, 1000);
  }
  for (int i = 0; i < 100; ++i) {
    ReadUntilQuiet(p.fd, 0, 10);
    if (waitpid(p.pid, nullptr, WNOHANG) == p.pid) {
      close(p.fd);
      return;
    }
  }
  kill(p.pid, SIGKILL);
  waitpid(p.pid, nullptr, 0);
  close(p.fd);
}

// The terminal type's own sequences for the cursor keys (keypad mode, which
// both programs turn on). Tab and Shift-Tab change nano's text, so nano gets
// the others only.
std::vector<std::string> CursorKeys(const char* term, bool withTabs) {
  std::vector<std::string> keys;
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return keys;
  for (const char* name : {"kcuf1", "kcud1", "kcub1", "kcuu1", "kcbt", "kend", "khome", "knp", "kpp"}) {
    if (!withTabs && std::strcmp(name, "kcbt") == 0) continue;
    char* s = tigetstr(const_cast<char*>(name));
    if (s && s != reinterpret_cast<char*>(-1)) keys.push_back(s);
  }
  if (withTabs) keys.push_back("\t");
  return keys;
}

bool CheapBlanks(const char* term) {
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return false;
  char* rep = tigetstr(const_cast<char*>("rep"));
  return tigetflag(const_cast<char*>("bce")) > 0 || (rep && rep != reinterpret_cast<char*>(-1));
}

void Session(benchmark::State& state, const char* term, bool isNano) {
  std::vector<std::string> argv = {TALVOR_BINARY};
  std::string file;
  if (isNano) {
    // A text to move about in that fits the window, as the design does.
    char name[] = "/tmp/talvor-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
      state.SkipWithError("mkstemp failed");
      return;
    }
    file = name;
    std::string text;
    for (int i = 0; i < 20; ++i) text += std::string(60, static_cast<char>('a' + i % 26)) + "\n";
    ssize_t ignored = write(fd, text.data(), text.size());
    (void)ignored;
    close(fd);
    argv = {"nano", "--ignorercfiles", file};
  }
  std::string start;
  if (isNano) {
    // Start-up as TALVOR's: the bare editor, with nothing loaded.
    Program bare = Start(term, {"nano", "--ignorercfiles"});
    start = ReadUntilQuiet(bare.fd, 200);
    Stop(bare, "\x18");
  }
  Program p = Start(term, argv);
  if (p.pid < 0) {
    state.SkipWithError("forkpty failed");
    return;
  }
  const std::string shown = ReadUntilQuiet(p.fd, 200);
  if (!isNano) start = shown;
  if (!isNano) {
    if (start.find("press any key") == std::string::npos) {
      failures.push_back(std::string(term) + ": TALVOR did not show its banner on the pty");
      state.SkipWithError("no banner");
      kill(p.pid, SIGKILL);
      waitpid(p.pid, nullptr, 0);
      return;
    }
    Send(p.fd, "\r");
    ReadUntilQuiet(p.fd, 150);
  }
  const std::vector<std::string> keys = CursorKeys(term, !isNano);
  size_t total = 0, most = 0, presses = 0, silent = 0;
  for (auto _ : state) {
    Send(p.fd, keys[presses % keys.size()]);
    const std::string out = ReadUntilQuiet(p.fd, 40, 2000);
    ++presses;
    total += out.size();
    most = std::max(most, out.size());
    if (out.empty()) ++silent;
  }
  if (!isNano) {
    Send(p.fd, "\x1bOP");  // the help screen and back: a whole screen drawn and restored
    ReadUntilQuiet(p.fd, 150);
    Send(p.fd, "\r");
    ReadUntilQuiet(p.fd, 150);
  }
  Figures f;
  f.ran = true;
  f.startBytes = static_cast<double>(start.size());
  f.perKey = presses ? static_cast<double>(total) / static_cast<double>(presses) : 0;
  f.mostPerKey = static_cast<double>(most);
  f.peakRssKib = PeakRssKib(p.pid);
  Stop(p, isNano ? "\x18" : "Qy");
  if (!file.empty()) unlink(file.c_str());
  state.counters["start_bytes"] = f.startBytes;
  state.counters["bytes_per_key"] = f.perKey;
  state.counters["max_bytes_per_key"] = f.mostPerKey;
  state.counters["peak_rss_kib"] = static_cast<double>(f.peakRssKib);
  (isNano ? nano : talvor)[term] = f;
  if (!isNano && silent)
    failures.push_back(std::string(term) + ": " + std::to_string(silent) + " cursor keys sent nothing");
}

bool NanoInstalled() { return std::system("command -v nano >/dev/null 2>&1") == 0; }

void Judge() {
  for (const char* term : kTerms) {
    const Figures& t = talvor[term];
    if (!t.ran) continue;
    const Figures& n = nano[term];
    std::fprintf(stderr, "%-16s TALVOR: %.1f bytes per cursor key (at most %.0f), start-up %.0f bytes, peak RSS %ld KiB",
                 term, t.perKey, t.mostPerKey, t.startBytes, t.peakRssKib);
    if (n.ran)
      std::fprintf(stderr, "; nano: %.1f per key, start-up %.0f, peak RSS %ld KiB", n.perKey, n.startBytes, n.peakRssKib);
    std::fprintf(stderr, "\n");
    if (t.perKey > kKeyLimit)
      failures.push_back(std::string(term) + ": " + std::to_string(t.perKey) + " bytes per cursor key, limit 24");
    if (t.peakRssKib > kRssLimitKib)
      failures.push_back(std::string(term) + ": peak RSS " + std::to_string(t.peakRssKib) + " KiB, limit 4096");
    if (n.ran && CheapBlanks(term) && t.startBytes > kStartFactor * n.startBytes)
      failures.push_back(std::string(term) + ": start-up " + std::to_string(static_cast<long>(t.startBytes)) +
                         " bytes, more than 1.2 x nano's " + std::to_string(static_cast<long>(n.startBytes)));
  }
}
}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  const bool withNano = NanoInstalled();
  for (const char* term : kTerms) {
    benchmark::RegisterBenchmark((std::string("TALVOR/") + term).c_str(),
                                 [term](benchmark::State& s) { Session(s, term, false); })
        ->Iterations(100)
        ->Unit(benchmark::kMillisecond);
    if (withNano)
      benchmark::RegisterBenchmark((std::string("nano/") + term).c_str(),
                                   [term](benchmark::State& s) { Session(s, term, true); })
          ->Iterations(100)
          ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!withNano) std::fprintf(stderr, "nano is not installed: start-up is not compared\n");
  Judge();
  for (const std::string& f : failures) std::fprintf(stderr, "FAILED: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}

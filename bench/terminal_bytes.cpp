// Bytes the program sends to the terminal per cursor-key press: the real
// binary on an xterm-256color pty, counted after its first frames. Every press
// must send fewer than 64 bytes; the run fails when one does not.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
constexpr size_t kLimit = 64;
std::string failure;

struct Program {
  pid_t pid = -1;
  int fd = -1;
};

Program Start() {
  struct winsize ws = {25, 80, 0, 0};
  Program p;
  p.pid = forkpty(&p.fd, nullptr, nullptr, &ws);
  if (p.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("TMUX");
    execl(TALVOR_BINARY, TALVOR_BINARY, static_cast<char*>(nullptr));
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

void Send(int fd, const char* bytes) {
  ssize_t ignored = write(fd, bytes, std::strlen(bytes));
  (void)ignored;
}

void Stop(Program& p) {
  Send(p.fd, "\x1bq");  // Alt-Q, then Y
  ReadUntilQuiet(p.fd, 100, 2000);
  Send(p.fd, "y");
  for (int i = 0; i < 200; ++i) {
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

void BM_BytesPerCursorKey(benchmark::State& state) {
  Program p = Start();
  if (p.pid < 0) {
    failure = "forkpty failed";
    state.SkipWithError(failure.c_str());
    return;
  }
  const std::string banner = ReadUntilQuiet(p.fd, 150);
  if (banner.find("press any key") == std::string::npos) {
    failure = "the program did not show its banner on the pty";
    state.SkipWithError(failure.c_str());
    kill(p.pid, SIGKILL);
    waitpid(p.pid, nullptr, 0);
    return;
  }
  Send(p.fd, "\r");
  const std::string design = ReadUntilQuiet(p.fd, 150);

  // xterm-256color's keypad-mode sequences for the ten cursor keys.
  const char* keys[] = {"\x1bOC", "\x1bOB", "\x1bOD", "\x1bOA", "\t",   "\x1b[Z",
                        "\x1bOF", "\x1bOH", "\x1b[6~", "\x1b[5~"};
  const size_t nkeys = sizeof keys / sizeof keys[0];
  size_t total = 0, most = 0, presses = 0, silent = 0;
  for (auto _ : state) {
    Send(p.fd, keys[presses % nkeys]);
    std::string out = ReadUntilQuiet(p.fd, 40, 2000);
    ++presses;
    total += out.size();
    most = std::max(most, out.size());
    if (out.empty()) ++silent;
  }
  Stop(p);
  state.counters["bytes_per_key"] = presses ? static_cast<double>(total) / static_cast<double>(presses) : 0;
  state.counters["max_bytes_per_key"] = static_cast<double>(most);
  state.counters["banner_bytes"] = static_cast<double>(banner.size());
  state.counters["design_bytes"] = static_cast<double>(design.size());
  std::fprintf(stderr, "cursor keys: %.1f bytes per press on average, %zu at most (limit: under %zu)\n",
               presses ? static_cast<double>(total) / static_cast<double>(presses) : 0.0, most, kLimit);
  if (silent) {
    failure = std::to_string(silent) + " cursor-key presses sent nothing: the marker did not move";
    state.SkipWithError(failure.c_str());
  } else if (most >= kLimit) {
    failure = "a cursor-key press sent " + std::to_string(most) + " bytes; the limit is under " +
              std::to_string(kLimit);
    state.SkipWithError(failure.c_str());
  }
}
BENCHMARK(BM_BytesPerCursorKey)->Iterations(100)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!failure.empty()) {
    std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

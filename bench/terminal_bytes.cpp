// Bytes the real program sends to a pty, on each terminal type the
// end-to-end tests use, beside nano's in the same run when nano is
// installed: at start-up (the banner), for the first design paint after it,
// per cursor key; and the peak memory of the session. Fails when a cursor
// key (the marker moving, one cell changing into another) costs more than
// 17 bytes on average, when the banner plus the first design paint costs
// more than 1.2 times nano's start-up, when the first paint of the empty
// design costs more than 400 bytes, or when the peak RSS passes 4 MiB.
//
// Start-up is held to nano's only where the terminal can fill blanks
// cheaply (colour erase, repeat, or tmux, which erases in the current
// background whatever its entry says): elsewhere every blank must be
// written as a cell, while nano leaves its blanks to the terminal's own
// colours, so there the limit is 1.3 bytes a cell written (the banner's
// cells and those the first paint changes).
//
// Every stream is also played back, through the playback terminal of the
// writer's tests and through tmux, and must show what the program's own
// screen holds, cell for cell: after the banner, after the first paint,
// after the cursor keys, and after the help screen has come and gone.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/keytable.h"
#include "console/console.h"
#include "console/device.h"
#include "console/keys.h"
#include "design/editor.h"
#include "playback.h"

// Last: it defines a macro for every capability name.
#include <curses.h>
#include <term.h>

namespace {
constexpr double kKeyLimit = 17;
constexpr double kStartFactor = 1.2;
constexpr double kBytesPerCell = 1.3;
constexpr size_t kFirstPaintLimit = 400;
constexpr long kRssLimitKib = 4096;
const char* const kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux", "vt100", "vt220"};

std::vector<std::string> failures;

struct Figures {
  double startBytes = 0, firstBytes = 0, perKey = 0, mostPerKey = 0;
  long peakRssKib = 0;
  bool ran = false;
  // TALVOR's stream in its parts, and the keys it was sent.
  std::string start, first, keys, help;
  std::vector<uint8_t> keyCodes;
};
std::map<std::string, Figures> talvor, nano;

struct Program {
  pid_t pid = -1;
  int fd = -1;
};

// TMUX as a pane of a live tmux server has it, for the tmux type: the
// program then knows that its terminal erases in the current background.
std::string tmuxVar;
bool InTmux(const char* term) { return std::strcmp(term, "tmux-256color") == 0 && !tmuxVar.empty(); }

Program Start(const char* term, const std::vector<std::string>& argv) {
  struct winsize ws = {25, 80, 0, 0};
  Program p;
  p.pid = forkpty(&p.fd, nullptr, nullptr, &ws);
  if (p.pid == 0) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("STY");
    if (InTmux(term)) setenv("TMUX", tmuxVar.c_str(), 1);
    else unsetenv("TMUX");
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
// both programs turn on), with the program's key codes for them. Tab and
// Shift-Tab change nano's text, so nano gets the others only.
struct CursorKey {
  std::string seq;
  uint8_t code;
};
std::vector<CursorKey> CursorKeys(const char* term, bool withTabs) {
  std::vector<CursorKey> keys;
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return keys;
  const struct {
    const char* name;
    uint8_t code;
  } named[] = {{"kcuf1", key::Right}, {"kcud1", key::Down}, {"kcub1", key::Left}, {"kcuu1", key::Up},
               {"kcbt", key::BackTab}, {"kend", key::End},  {"khome", key::Home}, {"knp", key::PgDn},
               {"kpp", key::PgUp}};
  for (const auto& k : named) {
    if (!withTabs && k.code == key::BackTab) continue;
    char* s = tigetstr(const_cast<char*>(k.name));
    if (s && s != reinterpret_cast<char*>(-1)) keys.push_back({s, k.code});
  }
  if (withTabs) keys.push_back({"\t", key::Tab});
  return keys;
}

// The type's terminal erases in the current background.
bool ColourErase(const char* term) {
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return false;
  return tigetflag(const_cast<char*>("bce")) > 0 || InTmux(term);
}

ColourMode ModeOf(const char* term) {
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return ColourMode::Mono;
  const int colours = tigetnum(const_cast<char*>("colors"));
  return colours >= 16 ? ColourMode::Sixteen : colours >= 8 ? ColourMode::Eight : ColourMode::Mono;
}

std::string KeySeq(const char* term, const char* name) {
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return "";
  char* s = tigetstr(const_cast<char*>(name));
  return s && s != reinterpret_cast<char*>(-1) ? s : "";
}

// The type fills blanks cheaply: colour erase, repeat, or tmux.
bool CheapBlanks(const char* term) {
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return false;
  char* rep = tigetstr(const_cast<char*>("rep"));
  return ColourErase(term) || (rep && rep != reinterpret_cast<char*>(-1));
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
  Figures f;
  if (isNano) {
    // Start-up as TALVOR's: the bare editor, with nothing loaded.
    Program bare = Start(term, {"nano", "--ignorercfiles"});
    f.start = ReadUntilQuiet(bare.fd, 200);
    Stop(bare, "\x18");
  }
  Program p = Start(term, argv);
  if (p.pid < 0) {
    state.SkipWithError("forkpty failed");
    return;
  }
  const std::string shown = ReadUntilQuiet(p.fd, 200);
  if (!isNano) {
    f.start = shown;
    if (f.start.find("press any key") == std::string::npos) {
      failures.push_back(std::string(term) + ": TALVOR did not show its banner on the pty");
      state.SkipWithError("no banner");
      kill(p.pid, SIGKILL);
      waitpid(p.pid, nullptr, 0);
      return;
    }
    Send(p.fd, "\r");
    f.first = ReadUntilQuiet(p.fd, 150);
  }
  const std::vector<CursorKey> keys = CursorKeys(term, !isNano);
  size_t total = 0, most = 0, presses = 0, silent = 0;
  for (auto _ : state) {
    const CursorKey& k = keys[presses % keys.size()];
    Send(p.fd, k.seq);
    const std::string out = ReadUntilQuiet(p.fd, 40, 2000);
    ++presses;
    total += out.size();
    most = std::max(most, out.size());
    if (out.empty()) ++silent;
    f.keys += out;
    f.keyCodes.push_back(k.code);
  }
  if (!isNano) {
    Send(p.fd, KeySeq(term, "kf1"));  // the help screen and back: a whole screen drawn and restored
    f.help = ReadUntilQuiet(p.fd, 150);
    Send(p.fd, "\r");
    f.help += ReadUntilQuiet(p.fd, 150);
  }
  f.ran = true;
  f.startBytes = static_cast<double>(f.start.size());
  f.firstBytes = static_cast<double>(f.first.size());
  f.perKey = presses ? static_cast<double>(total) / static_cast<double>(presses) : 0;
  f.mostPerKey = static_cast<double>(most);
  f.peakRssKib = PeakRssKib(p.pid);
  Stop(p, isNano ? "\x18" : "Qy");
  if (!file.empty()) unlink(file.c_str());
  state.counters["start_bytes"] = f.startBytes;
  if (!isNano) state.counters["first_paint_bytes"] = f.firstBytes;
  state.counters["bytes_per_key"] = f.perKey;
  state.counters["max_bytes_per_key"] = f.mostPerKey;
  state.counters["peak_rss_kib"] = static_cast<double>(f.peakRssKib);
  (isNano ? nano : talvor)[term] = f;
  if (!isNano && silent)
    failures.push_back(std::string(term) + ": " + std::to_string(silent) + " cursor keys sent nothing");
}

bool NanoInstalled() { return std::system("command -v nano >/dev/null 2>&1") == 0; }

// ---- the streams played back ------------------------------------------------

typedef Cell Cells[kScreenRows][kScreenCols];

// What the program's own screen holds after the keys, run headless from
// start-up on the in-memory device.
void Headless(const std::vector<uint8_t>& script, Cells& out) {
  const std::vector<KeyCode> codes(script.begin(), script.end());
  UseDevice(&MemoryDevice);
  MemoryDeviceSetScript(codes.data(), static_cast<int>(codes.size()));
  try {
    BuildKeyTable();
    StartUp();
    CommandLoop();
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnded&) {
  }
  std::memcpy(out, Screen, sizeof out);
}

struct Checkpoint {
  const char* after;
  std::string stream;  // everything up to here
  Cells want;
};

std::vector<Checkpoint> Checkpoints(const char* term, const Figures& t) {
  std::vector<Checkpoint> cps(4);
  cps[0].after = "banner";
  cps[0].stream = t.start;
  Headless({}, cps[0].want);
  cps[1].after = "first design paint";
  cps[1].stream = cps[0].stream + t.first;
  std::vector<uint8_t> script = {key::Enter};
  Headless(script, cps[1].want);
  cps[2].after = "cursor keys";
  cps[2].stream = cps[1].stream + t.keys;
  script.insert(script.end(), t.keyCodes.begin(), t.keyCodes.end());
  Headless(script, cps[2].want);
  cps[3].after = "help screen and back";
  cps[3].stream = cps[2].stream + t.help;
  script.insert(script.end(), {key::F1, key::Enter});
  Headless(script, cps[3].want);
  (void)term;
  return cps;
}

// Both playbacks at every checkpoint; failures named.
void CheckPlayback(const char* term, const Figures& t) {
  const ColourMode mode = ModeOf(term);
  VtScreen v(kScreenRows, kScreenCols, ColourErase(term));
  std::string played;
  for (const Checkpoint& cp : Checkpoints(term, t)) {
    v.Play(cp.stream.substr(played.size()));
    played = cp.stream;
    std::string diff = v.error.empty() ? VtDiff(v, cp.want, 0, mode) : v.error;
    if (!diff.empty()) failures.push_back(std::string(term) + ": played back after the " + cp.after + ": " + diff);
    VtScreen tmux(kScreenRows, kScreenCols);
    diff.clear();
    if (PlayInTmux(cp.stream, tmux, diff)) diff = VtDiff(tmux, cp.want, 0, mode);
    if (!diff.empty()) failures.push_back(std::string(term) + ": through tmux after the " + cp.after + ": " + diff);
  }
}

// Cells the first paint must change: those whose glyph, background or
// blinking differ, or a glyph's foreground.
int CellsChanged(const Cells& a, const Cells& b) {
  int n = 0;
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell x = a[r][c], y = b[r][c];
      const bool blank = (x.ch == 0 || x.ch == ' ') && (y.ch == 0 || y.ch == ' ');
      n += !(x == y || (blank && (x.attr & 0xF0) == (y.attr & 0xF0)));
    }
  return n;
}

void Judge() {
  Cells banner, design;
  Headless({}, banner);
  Headless({key::Enter}, design);
  const int written = kScreenRows * kScreenCols + CellsChanged(banner, design);
  for (const char* term : kTerms) {
    const Figures& t = talvor[term];
    if (!t.ran) continue;
    const Figures& n = nano[term];
    const double both = t.startBytes + t.firstBytes;
    const bool cheap = CheapBlanks(term);
    const double limit = cheap ? (n.ran ? kStartFactor * n.startBytes : 0) : kBytesPerCell * written;
    std::fprintf(stderr,
                 "%-16s TALVOR: %.1f bytes per cursor key (at most %.0f), start-up %.0f bytes, first paint %.0f, "
                 "both %.0f (limit %.0f: %s), peak RSS %ld KiB",
                 term, t.perKey, t.mostPerKey, t.startBytes, t.firstBytes, both, limit,
                 cheap ? "1.2 x nano's start-up" : "1.3 a cell written", t.peakRssKib);
    if (n.ran)
      std::fprintf(stderr, "; nano: %.1f per key, start-up %.0f, peak RSS %ld KiB", n.perKey, n.startBytes, n.peakRssKib);
    std::fprintf(stderr, "\n");
    if (t.perKey > kKeyLimit)
      failures.push_back(std::string(term) + ": " + std::to_string(t.perKey) + " bytes per cursor key, limit 17");
    if (t.peakRssKib > kRssLimitKib)
      failures.push_back(std::string(term) + ": peak RSS " + std::to_string(t.peakRssKib) + " KiB, limit 4096");
    if (t.first.size() > kFirstPaintLimit)
      failures.push_back(std::string(term) + ": first paint of the empty design " + std::to_string(t.first.size()) +
                         " bytes, limit 400");
    if (cheap) {
      if (n.ran && both > kStartFactor * n.startBytes)
        failures.push_back(std::string(term) + ": banner and first paint " + std::to_string(static_cast<long>(both)) +
                           " bytes, more than 1.2 x nano's start-up " + std::to_string(static_cast<long>(n.startBytes)));
    } else if (both > kBytesPerCell * written) {
      failures.push_back(std::string(term) + ": banner and first paint " + std::to_string(static_cast<long>(both)) +
                         " bytes for " + std::to_string(written) + " cells written, more than 1.3 a cell");
    }
    CheckPlayback(term, t);
  }
}
}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  const bool withNano = NanoInstalled();
  // A live tmux server whose pane tells what TMUX holds there.
  TmuxOptions host;
  host.tmuxKnown = true;
  host.command = "echo \"$TMUX\" > tmux.txt; sleep 600";
  TmuxSession tmux(host);
  for (int i = 0; i < 250 && tmux.started() && tmuxVar.empty(); ++i) {
    std::ifstream in(tmux.dir() + "/tmux.txt");
    std::getline(in, tmuxVar);
    if (tmuxVar.empty()) usleep(20000);
  }
  if (tmuxVar.empty()) failures.push_back("no tmux pane to run the tmux type in: " + tmux.error());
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

// The real program on a bare pty under each terminal type: what it writes,
// played back through the writer's playback terminal and through tmux,
// shows what the program's own screen holds, cell for cell: the banner, the
// empty design, the marker moved about, the help screen and the design
// back after it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "harness.h"
#include "playback.h"
#include "tmux.h"
#include "vtscreen.h"

// Last: it defines a macro for every capability name.
#include <curses.h>
#include <term.h>

namespace {
struct Entry {
  ColourMode mode = ColourMode::Mono;
  bool bce = false;
  std::string Seq(const char* name) const {
    char* s = tigetstr(const_cast<char*>(name));
    return s && s != reinterpret_cast<char*>(-1) ? s : "";
  }
};

Entry Load(const char* term) {
  Entry e;
  int err = 0;
  if (setupterm(const_cast<char*>(term), -1, &err) != OK) return e;
  const int colours = tigetnum(const_cast<char*>("colors"));
  e.mode = colours >= 16 ? ColourMode::Sixteen : colours >= 8 ? ColourMode::Eight : ColourMode::Mono;
  e.bce = tigetflag(const_cast<char*>("bce")) > 0;
  return e;
}

struct Pty {
  pid_t pid = -1;
  int fd = -1;
  std::string out;
  Pty(const char* term, const std::string& tmux, const std::string& dir) {
    struct winsize ws = {25, 80, 0, 0};
    pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("TERM", term, 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("STY");
      if (tmux.empty()) unsetenv("TMUX");
      else setenv("TMUX", tmux.c_str(), 1);
      execl(TALVOR_BINARY, TALVOR_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Pty() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
  }
  void Send(const std::string& bytes) {
    ssize_t ignored = write(fd, bytes.data(), bytes.size());
    (void)ignored;
  }
  // Reads until the stream so far, played back, shows `want`; the last
  // difference when 15 s pass first.
  std::string ReadUntilShown(bool bce, ColourMode mode, const Cell (&want)[kScreenRows][kScreenCols]) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::string diff = "nothing came";
    for (;;) {
      VtScreen v(kScreenRows, kScreenCols, bce);
      v.Play(out);
      diff = v.error.empty() ? VtDiff(v, want, 0, mode) : v.error;
      if (diff.empty() || std::chrono::steady_clock::now() > end) return diff;
      struct pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[8192];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return diff;
      out.append(buf, static_cast<size_t>(n));
    }
  }
};

// The TMUX a pane of a live tmux server has.
std::string TmuxVar(TmuxSession& host) {
  for (int i = 0; i < 750; ++i) {
    std::ifstream in(host.dir() + "/tmux.txt");
    std::string v;
    std::getline(in, v);
    if (!v.empty()) return v;
    usleep(20000);
  }
  return "";
}

class TerminalStream : public ::testing::TestWithParam<const char*> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalStream,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color", "linux", "vt100",
                                           "vt220"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

TEST_P(TerminalStream, PlayedBackItShowsTheProgramsScreenCellForCell) {
  const char* term = GetParam();
  Entry entry = Load(term);
  // The tmux type runs as in a pane, where blanks are erased.
  TmuxOptions hostOptions;
  hostOptions.tmuxKnown = true;
  hostOptions.command = "echo \"$TMUX\" > tmux.txt; sleep 600";
  TmuxSession host(hostOptions);
  ASSERT_TRUE(host.started()) << host.error();
  std::string tmux;
  if (std::strcmp(term, "tmux-256color") == 0) {
    tmux = TmuxVar(host);
    ASSERT_FALSE(tmux.empty());
    entry.bce = true;
  }
  struct Step {
    const char* what;
    std::vector<std::string> seqs;
    std::vector<KeyCode> codes;
  };
  std::vector<Step> steps = {{"banner", {}, {}}, {"empty design", {"\r"}, {key::Enter}}};
  Step moves{"marker moved", {}, {}};
  const struct {
    const char* name;
    KeyCode code;
  } named[] = {{"kcuf1", key::Right}, {"kcud1", key::Down}, {"kcud1", key::Down}, {"kcub1", key::Left},
               {"kcuu1", key::Up},    {"kend", key::End},   {"khome", key::Home}, {"knp", key::PgDn}};
  for (const auto& k : named)
    if (const std::string s = entry.Seq(k.name); !s.empty()) moves.seqs.push_back(s), moves.codes.push_back(k.code);
  moves.seqs.push_back("\t");
  moves.codes.push_back(key::Tab);
  steps.push_back(moves);
  steps.push_back({"help screen", {entry.Seq("kf1")}, {key::F1}});
  steps.push_back({"design back", {"\r"}, {key::Enter}});

  Pty pty(term, tmux, host.dir());
  ASSERT_GT(pty.pid, 0);
  std::vector<KeyCode> script;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    // Each key alone, as typed, so that none is read as part of another.
    for (size_t k = 0; k < st.seqs.size(); ++k) {
      script.push_back(st.codes[k]);
      RunProgram(script);
      Cell want[kScreenRows][kScreenCols];
      std::memcpy(want, Screen, sizeof want);
      pty.Send(st.seqs[k]);
      ASSERT_EQ(pty.ReadUntilShown(entry.bce, entry.mode, want), "") << "played back";
    }
    if (st.seqs.empty()) {
      RunProgram(script);
      Cell want[kScreenRows][kScreenCols];
      std::memcpy(want, Screen, sizeof want);
      ASSERT_EQ(pty.ReadUntilShown(entry.bce, entry.mode, want), "") << "played back";
    }
    Cell want[kScreenRows][kScreenCols];
    std::memcpy(want, Screen, sizeof want);
    VtScreen shown(kScreenRows, kScreenCols);
    std::string error;
    ASSERT_TRUE(PlayInTmux(pty.out, shown, error)) << error;
    EXPECT_EQ(VtDiff(shown, want, 0, entry.mode), "") << "through tmux";
  }
}

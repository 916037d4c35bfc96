/*
 * Runs a program in a tmux server of its own and reads its screen back as cells. Requests to tmux
 * are separate client processes started by Run and addressed to the session's socket: send-keys
 * carries the input, and ParseCapture turns capture-pane output into a TermScreen. The program
 * works at its own pace, so WaitUntil and WaitStill poll, asking Idle whether it is blocked with
 * nothing pending. A constructor that fails sets error_ and leaves started_ unset; the destructor
 * ends the server and removes the socket and the folder.
 */
#include "tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {
// At returns a reference to this cell for positions off the screen, so it has to outlive every
// caller.
const TermCell kBlank{};

// Runs a program with its output (stdout and stderr) collected; the exit
// status goes to `status`.
std::string Run(const std::vector<std::string>& args, int* status) {
  // Blocks until the output is closed and the program has ended. The status is -1 when the pipe or
  // the start fails or a signal ends the program; the returned text then names the failure in the
  // first two cases.
  int fds[2];
  if (pipe(fds) != 0) {
    if (status) *status = -1;
    return "pipe failed";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);

  // A clean environment for tmux: no outer tmux, a UTF-8 locale.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // rfind with position 0 can match only at the start, which makes this a test for a prefix.
    if (v.rfind("TMUX=", 0) == 0 || v.rfind("TMUX_PANE=", 0) == 0 || v.rfind("LC_ALL=", 0) == 0 ||
        v.rfind("LANG=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("LC_ALL=C.UTF-8");
  env.push_back("LANG=C.UTF-8");
  // These pointers lead into the strings of env and copy, so both vectors must be complete before
  // data() is taken and must live until the spawn call returns.
  std::vector<char*> envp, argv;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawnp returns the error number itself, which is why rc and not errno goes to strerror
  // below.
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // With this write end still open in the parent, the read loop would wait for an end of file that
  // cannot come.
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int st = -1;
  if (rc == 0) {
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    st = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  } else {
    out = std::string("cannot start ") + args[0] + ": " + std::strerror(rc);
  }
  if (status) *status = st;
  return out;
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A steady clock keeps the deadlines right when the wall clock is changed.
long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Colours are -1 for the terminal's default, a palette number, or -2 for a true colour.
struct Style {
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false;
};

// Updates st from the parameters of one SGR sequence. They are split first and applied in order
// afterwards, because 38 and 48 take the numbers that follow them.
void ApplySgr(Style& st, const std::string& params) {
  std::vector<int> p;
  size_t i = 0;
  // The <= lets an empty text or a closing separator yield a final 0, so an SGR without parameters
  // resets the style just as 0 does.
  while (i <= params.size()) {
    size_t j = params.find_first_of(";:", i);
    if (j == std::string::npos) j = params.size();
    p.push_back(j > i ? std::atoi(params.substr(i, j - i).c_str()) : 0);
    i = j + 1;
  }
  for (size_t k = 0; k < p.size(); ++k) {
    // Bright colours land on 8 to 15: 93 sets foreground 11 and 103 background 11. Codes not
    // listed here change nothing.
    int v = p[k];
    if (v == 0) st = Style{};
    else if (v == 1) st.bold = true;
    else if (v == 22) st.bold = false;
    else if (v == 5 || v == 6) st.blink = true;
    else if (v == 25) st.blink = false;
    else if (v == 7) st.reverse = true;
    else if (v == 27) st.reverse = false;
    else if (v >= 30 && v <= 37) st.fg = v - 30;
    else if (v == 39) st.fg = -1;
    else if (v >= 40 && v <= 47) st.bg = v - 40;
    else if (v == 49) st.bg = -1;
    else if (v >= 90 && v <= 97) st.fg = v - 90 + 8;
    else if (v >= 100 && v <= 107) st.bg = v - 100 + 8;
    else if ((v == 38 || v == 48) && k + 1 < p.size()) {
      // 38;5;208 sets palette colour 208 and skips two numbers; 38;2;r;g;b skips four. Without the
      // skip, a blue of 7 would be taken for reverse video.
      int colour = -2;  // true colour: not a palette number
      if (p[k + 1] == 5 && k + 2 < p.size()) {
        colour = p[k + 2];
        k += 2;
      } else if (p[k + 1] == 2) {
        k += 4;
      }
      (v == 38 ? st.fg : st.bg) = colour;
    }
  }
}

// Tells apart the sockets of sessions in one process; the process id in the name tells apart the
// processes.
std::atomic<int> sessionCounter{0};
}  // namespace

// ---- the parsed screen ----------------------------------------------------------

const TermCell& TermScreen::At(int col, int row) const {
  // Positions count from 1. One outside the grid gives a blank cell, so Text may run past the
  // right edge.
  if (row < 1 || row > static_cast<int>(cells.size())) return kBlank;
  const auto& r = cells[static_cast<size_t>(row - 1)];
  if (col < 1 || col > static_cast<int>(r.size())) return kBlank;
  return r[static_cast<size_t>(col - 1)];
}

std::string TermScreen::Text(int col, int row, int len) const {
  std::string s;
  for (int i = 0; i < len; ++i) s += At(col + i, row).glyph;
  return s;
}

std::string TermScreen::Row(int row) const { return Text(1, row, cols); }

bool TermScreen::Contains(const std::string& utf8) const {
  // Rows are searched one by one, so a text that wraps onto the next row is not found.
  for (int r = 1; r <= rows; ++r)
    if (Row(r).find(utf8) != std::string::npos) return true;
  return false;
}

TermScreen ParseCapture(const std::string& captured, int cols, int rows) {
  TermScreen scr;
  scr.cols = cols;
  scr.rows = rows;
  scr.cells.assign(static_cast<size_t>(rows), std::vector<TermCell>(static_cast<size_t>(cols)));
  // The style carries on across cells and line ends until the next SGR sequence changes it.
  Style st;
  int row = 0, col = 0;
  const size_t n = captured.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = static_cast<unsigned char>(captured[i]);
    if (c == '\n') {
      ++row;
      col = 0;
      ++i;
      continue;
    }
    if (c == 0x1b) {
      if (i + 1 < n && captured[i + 1] == '[') {
        // The sequence ends at the first byte from 0x40 to 0x7E. Only a final m matters: for ESC [
        // 1 ; 31 m, ApplySgr receives "1;31". Other sequences are skipped.
        size_t j = i + 2;
        while (j < n && !(captured[j] >= 0x40 && captured[j] <= 0x7E)) ++j;
        if (j < n && captured[j] == 'm') ApplySgr(st, captured.substr(i + 2, j - i - 2));
        i = j + 1;
      } else if (i + 1 < n && captured[i + 1] == ']') {  // OSC, to BEL or ST
        size_t j = i + 2;
        while (j < n && captured[j] != '\a' && !(captured[j] == 0x1b && j + 1 < n && captured[j + 1] == '\\')) ++j;
        // BEL is one byte and ST two, hence the different steps. An unterminated sequence moves i
        // past the end and so finishes the loop.
        i = j < n && captured[j] == '\a' ? j + 1 : j + 2;
      } else {
        i += 2;
      }
      continue;
    }
    if (c < 0x20) {
      ++i;
      continue;
    }
    // The lead byte gives the length: 0xE2 means 3 bytes, so a box-drawing character stays one
    // glyph in one cell.
    size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::string glyph = captured.substr(i, len);
    i += len;
    if (row < rows && col < cols) {
      TermCell& cell = scr.cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
      cell.glyph = glyph;
      cell.fg = st.fg;
      cell.bg = st.bg;
      cell.bold = st.bold;
      cell.blink = st.blink;
      cell.reverse = st.reverse;
    }
    // Counts one column per character, also beyond the right edge, where nothing is stored.
    ++col;
  }
  return scr;
}

// Swaps bits 0 and 2, since PC attributes keep blue in the lowest bit and ANSI keeps red there: 1
// becomes 4, 3 becomes 6, and 7 stays 7. The brightness bit 8 is unchanged.
int AnsiOf(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8); }

// ---- the session -------------------------------------------------------------------

TmuxSession::TmuxSession(const TmuxOptions& o) : cols_(o.cols), rows_(o.rows) {
  // A socket name of its own means a server of its own, apart from the user's tmux and from other
  // sessions here.
  socket_ = "talvor-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessionCounter++);
  char tmpl[] = "/tmp/talvor-e2e-XXXXXX";
  if (!mkdtemp(tmpl)) {
    error_ = "cannot make a temporary directory";
    return;
  }
  dir_ = tmpl;
  const std::string conf = dir_ + "/tmux.conf";
  {
    // The enclosing block closes the file, so the settings are written out before tmux is started
    // on them. remain-on-exit keeps the pane of a program that has ended, from which WaitExit
    // reads the status; with the status line off, the program gets every row.
    std::ofstream f(conf);
    f << "set -g default-terminal \"" << o.term << "\"\n"
      << "set -s escape-time 0\n"
      << "set -g remain-on-exit on\n"
      << "set -g status off\n"
      << "set -g history-limit 0\n";
  }
  std::vector<std::string> args = {"new-session", "-d", "-s", "main", "-x", std::to_string(o.cols),
                                   "-y", std::to_string(o.rows), "-c", o.workdir.empty() ? dir_ : o.workdir,
                                   "--"};
  // tmux puts TMUX into the pane's environment; it is taken out again unless tmuxKnown is set.
  if (o.command.empty()) {
    if (!o.tmuxKnown) args.insert(args.end(), {"env", "-u", "TMUX"});
    args.push_back(TALVOR_BINARY);
  } else {
    // tmux commands in the line still reach the session's server.
    const std::string hide = "talvor_tmux=$TMUX; unset TMUX; tmux() { TMUX=$talvor_tmux command tmux \"$@\"; }; ";
    // The shell function gives the saved value back to a tmux call alone, and "command" stops it
    // from calling itself.
    args.insert(args.end(), {"sh", "-c", (o.tmuxKnown ? "" : hide) + o.command});
  }
  std::vector<std::string> full = {"tmux", "-L", socket_, "-f", conf};
  full.insert(full.end(), args.begin(), args.end());
  int status = 0;
  std::string out = Run(full, &status);
  // Success means that the session exists, not that the program has drawn anything yet; callers
  // have to wait for that.
  if (status != 0) {
    error_ = "tmux new-session failed: " + out;
    return;
  }
  started_ = true;
}

TmuxSession::~TmuxSession() {
  // Negative values, both -1 and -2, mean that no terminal is open.
  if (ttyFd_ >= 0) close(ttyFd_);
  if (started_) Tmux({"kill-server"});
  // kill-server leaves the socket file behind; thousands of runs add up.
  const char* base = std::getenv("TMUX_TMPDIR");
  // For user 1000 without TMUX_TMPDIR this is /tmp/tmux-1000/ followed by the socket name.
  const std::string socketPath = std::string(base && *base ? base : "/tmp") + "/tmux-" +
                                 std::to_string(getuid()) + "/" + socket_;
  unlink(socketPath.c_str());
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

// Waits for the client process to end, so successive calls reach the server in order.
std::string TmuxSession::Tmux(const std::vector<std::string>& args, int* status) {
  std::vector<std::string> full = {"tmux", "-L", socket_};
  full.insert(full.end(), args.begin(), args.end());
  return Run(full, status);
}

// Neighbouring keys share one send-keys call, while Escape travels alone. For a, b, Escape, c the
// calls are a with b, then Escape and a wait, then c.
void TmuxSession::Send(std::initializer_list<std::string> keys) {
  std::vector<std::string> batch;
  auto flush = [&] {
    if (batch.empty()) return;
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), batch.begin(), batch.end());
    Tmux(args);
    batch.clear();
  };
  for (const std::string& k : keys) {
    if (k == "Escape" || k == "C-[") {
      // Keys collected so far must go out first, or the Escape would overtake them.
      flush();
      Tmux({"send-keys", "-t", "main", "Escape"});
      // A key that reaches the program within its escape delay of reading
      // the Escape makes Alt + that key. A fixed pause is not enough on a
      // loaded machine, where the program may read both at once: the program
      // is seen to have taken the Escape and waited out the delay (idle
      // twice, 40 ms apart; the delay is shorter), or 150 ms of quiet where
      // that cannot be seen.
      WaitStill();
    } else {
      batch.push_back(k);
    }
  }
  flush();
}

void TmuxSession::Type(const std::string& text) {
  // With -l the text is literal, so "Enter" is typed as five letters; -- allows a text that begins
  // with a hyphen.
  if (!text.empty()) Tmux({"send-keys", "-t", "main", "-l", "--", text});
}

void TmuxSession::SendBytes(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  for (uint8_t b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", b);
    args.push_back(hex);
  }
  Tmux(args);
}

TermScreen TmuxSession::Screen() {
  // -e adds the colour sequences that ApplySgr reads, and -N keeps the blanks at the ends of rows.
  return ParseCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"}), cols_, rows_);
}

// Tries the condition at least once, even with a timeout of 0, and perhaps many times, so it
// should not depend on being called once.
bool TmuxSession::WaitUntil(const std::function<bool(const TermScreen&)>& condition, int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  bool seen = false;
  for (;;) {
    // A frame larger than the terminal's write chunk reaches tmux in parts:
    // a screen taken while the program was still writing may show the text
    // waited for but not the rest of its frame. So the condition counts on a
    // screen taken after the program was seen waiting with nothing left to
    // show (or where that cannot be seen); on one taken while it was busy
    // only when the time is up.
    const int idle = Idle();
    if (condition(Screen())) {
      if (idle != 0) return true;
      seen = true;
    }
    // seen is not cleared again: a condition that held on any earlier screen makes the result true
    // when time runs out.
    if (NowMs() > end) return seen;
    SleepMs(seen ? 5 : 20);
  }
}

bool TmuxSession::WaitFor(const std::string& text, int timeoutMs) {
  return WaitUntil([&](const TermScreen& s) { return s.Contains(text); }, timeoutMs);
}

void TmuxSession::SendRepeated(const std::string& key, int count) {
  for (int i = 0; i < count; ++i) Send({key});
}

bool TmuxSession::PassBanner() {
  // Enter is sent only once the banner stands, since a key sent earlier could not be matched to
  // it.
  if (!WaitFor("press any key")) return false;
  Send({"Enter"});
  return WaitUntil([](const TermScreen& s) {
    // The marker, a blank on light grey (its foreground cannot be seen); in
    // reverse video where the terminal type has no colours.
    const TermCell& m = s.At(1, 1);
    return (m.reverse || m.bg == AnsiOf(7)) && !s.Contains("press any key");
  });
}

namespace {
// pgrp is the group of the process itself, tpgid the foreground group of its terminal.
struct ProcState {
  char state = '?';
  int pgrp = 0, tpgid = 0;
};
// From /proc/PID/stat; the command's name may hold blanks, so fields count
// from its closing parenthesis.
bool ReadProcState(int pid, ProcState& p) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(f, line)) return false;
  // The search runs from the right because the name may hold a closing parenthesis too. The fields
  // after it are state, parent, group, session, terminal and foreground group.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  int ppid = 0, session = 0, ttyNr = 0;
  return std::sscanf(line.c_str() + close + 1, " %c %d %d %d %d %d", &p.state, &ppid, &p.pgrp, &session, &ttyNr,
                     &p.tpgid) == 6;
}
}  // namespace

int TmuxSession::Idle() {
  // Gives 1 when the program is blocked with nothing pending, 0 when it is busy and -1 when that
  // cannot be seen. The terminal is opened on the first call and kept; -2 records a failed
  // attempt, so that it is not repeated.
  if (ttyFd_ == -1) {
    std::string tty = Tmux({"display-message", "-p", "-t", "main", "#{pane_tty}"});
    std::string pid = Tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"});
    while (!tty.empty() && (tty.back() == '\n' || tty.back() == '\r')) tty.pop_back();
    panePid_ = std::atoi(pid.c_str());
    // O_NOCTTY keeps the pane's terminal from becoming this process's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of the clients Run starts.
    ttyFd_ = tty.empty() || panePid_ <= 0 ? -1 : open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (ttyFd_ < 0) ttyFd_ = -2;
  }
  if (ttyFd_ < 0) return -1;
  // Input the program has not read, and output still queued on the terminal: either one means the
  // screen may yet change.
  int unread = 0, unshown = 0;
  if (ioctl(ttyFd_, FIONREAD, &unread) != 0 || ioctl(ttyFd_, TIOCOUTQ, &unshown) != 0) return -1;
  if (unread != 0 || unshown != 0) return 0;
  ProcState pane;
  if (!ReadProcState(panePid_, pane) || pane.tpgid <= 0) return -1;  // the program has ended
  // Every process of the terminal's foreground group is blocked.
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    ProcState p;
    // S is a sleep waiting for an event, and Z has already ended; any other state counts as busy.
    // A process that vanishes after the listing cannot be read and is passed over.
    if (ReadProcState(std::atoi(name.c_str()), p) && p.pgrp == pane.tpgid && p.state != 'S' && p.state != 'Z')
      return 0;
  }
  return 1;
}

// Returns the last capture in any case, so a caller cannot tell a timeout from a screen that came
// to rest.
TermScreen TmuxSession::WaitStill(int quietMs, int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  std::string last = Tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"});
  int wasIdle = Idle();
  long long since = NowMs();
  while (NowMs() < end) {
    SleepMs(wasIdle < 0 ? 20 : 40);
    // The program's state first: a screen taken after it was idle holds
    // everything the program wrote before.
    const int idle = Idle();
    const std::string now = Tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"});
    // Raw captures are compared, so a change of colour alone counts as a change.
    const bool changed = now != last;
    if (changed) {
      last = now;
      since = NowMs();
    }
    // Where the state is visible, two idle looks in a row with an unchanged screen are enough;
    // otherwise the screen must have stood unchanged for quietMs.
    if (idle < 0 ? !changed && NowMs() - since >= quietMs : !changed && idle == 1 && wasIdle == 1) break;
    wasIdle = idle;
  }
  return ParseCapture(last, cols_, rows_);
}

std::string TmuxSession::Dump() {
  TermScreen s = Screen();
  // The leading line break puts row 1 on a line of its own in a failure message, in line with the
  // others.
  std::string out = "\n";
  for (int r = 1; r <= s.rows; ++r) {
    char num[16];
    std::snprintf(num, sizeof num, "%2d|", r);
    out += num + s.Row(r) + "|\n";
  }
  return out;
}

TmuxSession::Cursor TmuxSession::CursorNow() {
  Cursor c;
  std::string s = Tmux({"display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y} #{cursor_flag}"});
  int x = -1, y = -1, flag = 0;
  // tmux counts the cursor from 0 and this class from 1. If three numbers cannot be read, c keeps
  // its default values.
  if (std::sscanf(s.c_str(), "%d %d %d", &x, &y, &flag) == 3) {
    c.col = x + 1;
    c.row = y + 1;
    c.visible = flag != 0;
  }
  return c;
}

bool TmuxSession::AlternateScreen() {
  return std::atoi(Tmux({"display-message", "-p", "-t", "main", "#{alternate_on}"}).c_str()) != 0;
}

int TmuxSession::PaneNumber(const std::string& format) {
  // format is the bare variable name; the braces are added here. An answer that is not a number
  // gives 0.
  return std::atoi(Tmux({"display-message", "-p", "-t", "main", "#{" + format + "}"}).c_str());
}

int TmuxSession::Pid() {
  return std::atoi(Tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"}).c_str());
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
  // Screen and WaitStill parse with these sizes, so they have to follow the window, or cells
  // beyond the old size would be dropped.
  cols_ = cols;
  rows_ = rows;
}

void TmuxSession::KillPane() { Tmux({"kill-pane", "-t", "main"}); }
void TmuxSession::KillServer() { Tmux({"kill-server"}); }

// Gives the exit status, 128 plus the signal number, or -1 when time runs out first.
int TmuxSession::WaitExit(int timeoutMs) {
  const long long end = NowMs() + timeoutMs;
  for (;;) {
    std::string s =
        Tmux({"display-message", "-p", "-t", "main", "#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}"});
    int dead = 0, code = -1, sig = 0;
    if (std::sscanf(s.c_str(), "%d:", &dead) == 1 && dead == 1) {
      // "1:3:" yields status 3. "1::9" has an empty status, so code stays -1, and signal 9 gives
      // 137.
      size_t a = s.find(':'), b = s.find(':', a + 1);
      std::string st = s.substr(a + 1, b - a - 1), sg = s.substr(b + 1);
      if (!st.empty() && st[0] >= '0' && st[0] <= '9') code = std::atoi(st.c_str());
      sig = std::atoi(sg.c_str());
      // tmux may mark the pane dead a moment before it has the status.
      if (sig > 0) return 128 + sig;
      if (code >= 0) return code;
    }
    if (NowMs() > end) return -1;
    SleepMs(20);
  }
}

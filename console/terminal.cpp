// The terminal device on ncursesw. The console's 80 x 25 cells are copied to
// stdscr only when the program is about to wait for a key, and only the cells
// that changed since the last time; ncurses then sends only the differences.
//
// Signals: SIGTERM and SIGINT end the run at the next wait (the terminal given
// back, then the signal raised again with its default action, so the parent
// sees the usual "killed by signal" status); a second one while the program is
// busy ends it at once. SIGHUP ends it the same way, but the terminal may be
// gone or stuck, so the resets are written without ever blocking. SIGTSTP
// gives the terminal back and stops; SIGCONT repaints everything. Fatal
// signals put the saved terminal modes back and pass the signal on. Whatever
// the signal, SignalEndHook runs once the terminal is back.
//
// A terminal that goes away (input ends, POLLHUP, EIO on output) is a hang-up
// of its own, so the kernel's SIGHUP that follows it is no second signal. Once
// the end has begun, every ending signal waits until the end hook is done, so
// the recovery file is written once and whole. SIGPIPE is ignored: a write to
// a pipe with no reader fails instead of ending the program.
#include <chrono>
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/device.h"
#include "console/keymap.h"
#include "console/writeall.h"
#include "console/keys.h"
#include "console/terminfo.h"
#include "console/view.h"
#include "console/writer.h"

namespace {
// ---- state -----------------------------------------------------------------

// The terminal as this device has it, in one place. What must hold:
// - `cursesActive` is set exactly while ncurses owns the terminal (from
//   newterm or a resume to endwin); every restore tests and clears it first,
//   so the modes and resets go out once, whichever path gets there.
// - `haveSavedModes`, `metaEscapeOn` and `mouseOn` say what a restore has to
//   undo; like `cursesActive` they are read by the signal handlers, hence
//   sig_atomic_t.
// - `sizeOk` false: the size message is up, nothing of the console is drawn,
//   and no input reaches the console's queue (only Alt-Q, Y and Ctrl-C are
//   read). `sizeChecked` false makes the next wait look at the size again.
// - Once the size is ok, `viewRows` is LINES capped at 25 and `viewTop` the
//   first console row shown: 0 <= viewTop <= kScreenRows - viewRows.
// - `pen` holds what the terminal shows of the console; whenever anything else
//   drew (ncurses, the size message, a resume) it is forgotten, so the next
//   present paints everything.
// - `events` holds what ncurses handed over and the decoder has not made into
//   input yet: after a decode, at most an unfinished sequence.
// - `hangUpQueued`: the console's queue ends with a hang-up; nothing more is
//   read, and the next reader ends the run (Lost).
struct TerminalState {
  volatile sig_atomic_t cursesActive = 0;
  struct termios savedModes;
  volatile sig_atomic_t haveSavedModes = 0;
  volatile sig_atomic_t metaEscapeOn = 0;  // xterm's metaSendsEscape was switched on
  volatile sig_atomic_t mouseOn = 0;       // the terminal reports the mouse
  std::string mousePrefix = "\x1b[<";      // terminfo's kmous

  bool lineDrawing = false;  // no UTF-8: the terminal's line-drawing set and ASCII
  OutputCaps caps;
  WriterState pen;

  bool linuxKeys = false;    // TERM is the Linux console's
  bool consoleMods = false;  // the Linux console tells its shift state

  bool sizeOk = false;
  bool sizeChecked = false;
  int checkedCols = -1, checkedRows = -1;
  int shownCursor = -1;  // last curs_set value
  int viewRows = kScreenRows;
  int viewTop = 0;
  bool quitAsked = false;   // Alt-Q in the size message, waiting for Y
  std::string shownStatus;  // the line under the screen as last written

  std::deque<TermEvent> events;
  int emptyWakeups = 0;       // wake-ups in a row that brought no input
  bool hangUpQueued = false;

  // Signals only set these and wake the wait through the pipe, so nothing races.
  int wakePipe[2] = {-1, -1};
  volatile sig_atomic_t stopSignal = 0;
  volatile sig_atomic_t hangup = 0;     // SIGHUP came
  volatile sig_atomic_t inputGone = 0;  // the terminal itself is gone
  volatile sig_atomic_t suspendAsked = 0;
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t endHookRan = 0;
  struct sigaction previousFatal[NSIG];
} tty;

const char kMouseOnSeq[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const char kMouseOffSeq[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Sequences taught to ncurses get codes from here on (below any ncurses code).
constexpr int kOwnKeyBase = 0x4000;

constexpr int kFatalSignals[] = {SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// ---- restoring the terminal -------------------------------------------------

void WriteAll(const char* s) {
  if (!::WriteAll(STDOUT_FILENO, s, std::strlen(s)) && (errno == EIO || errno == EPIPE)) tty.inputGone = 1;
}

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE};

void EndSignalSet(sigset_t& set) {
  sigemptyset(&set);
  for (int sig : kEndSignals) sigaddset(&set, sig);
}

// From here to the end no ending signal cuts in.
void HoldEndSignals() {
  sigset_t set;
  EndSignalSet(set);
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

// A terminal nobody reads any more (hung up, stopped by flow control) must
// not hold the program: the bytes go out as far as they can, then give up.
// The flag belongs to the description shared with the shell, so it is put back.
void WriteNonBlocking(int fd, const char* s) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  ::WriteAll(fd, s, std::strlen(s));
  fcntl(fd, F_SETFL, flags);
}

// Only async-signal-safe calls: the modes saved at start, then plain resets.
// TCSANOW: waiting for output to drain could wait for ever. The modes are the
// output's, which ncurses sets (input may come from another terminal).
void EmergencyRestore() {
  if (!tty.cursesActive) return;
  tty.cursesActive = 0;
  if (tty.haveSavedModes) tcsetattr(STDOUT_FILENO, TCSANOW, &tty.savedModes);
  if (tty.metaEscapeOn) WriteNonBlocking(STDOUT_FILENO, "\x1b[?1036r");
  if (tty.mouseOn) WriteNonBlocking(STDOUT_FILENO, kMouseOffSeq);
  WriteNonBlocking(STDOUT_FILENO, "\x1b[0m\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\r\n");
}

void RunEndHook(int sig, bool inHandler) {
  if (tty.endHookRan || !SignalEndHook) return;
  tty.endHookRan = 1;
  SignalEndHook(sig, inHandler);
}

void RestoreTerminal() {
  if (!tty.cursesActive) return;
  // Where curses last left the cursor and the attributes, which endwin
  // starts from.
  std::string out;
  ResetStyle(tty.pen, tty.caps, out);
  MoveTo(tty.pen, tty.caps, 0, 0, out);
  WriteAll(out.c_str());
  ForgetTerminal(tty.pen);
  endwin();
  tty.cursesActive = 0;
  if (tty.metaEscapeOn) WriteAll("\x1b[?1036r");
  if (tty.mouseOn) WriteAll(kMouseOffSeq);
}

void AtExit() { RestoreTerminal(); }

// ---- signal handlers ----------------------------------------------------------

void Wake() {
  int saved = errno;
  if (tty.wakePipe[1] >= 0) {
    ssize_t ignored = write(tty.wakePipe[1], "!", 1);
    (void)ignored;
  }
  errno = saved;
}

void OnStop(int sig) {
  if (tty.stopSignal) {  // the program did not reach a wait since the first one
    EmergencyRestore();
    RunEndHook(sig, true);
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  tty.stopSignal = sig;
  Wake();
}

void OnHangup(int sig) {
  if (tty.hangup) {
    EmergencyRestore();
    RunEndHook(sig, true);
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  tty.hangup = 1;
  Wake();
}

void OnSuspend(int) {
  tty.suspendAsked = 1;
  Wake();
}
void OnContinue(int) {
  tty.continued = 1;
  Wake();
}
void OnResize(int) {
  tty.resized = 1;
  Wake();
}

void OnFatal(int sig) {
  EmergencyRestore();
  RunEndHook(sig, true);
  // Hand the signal on to whatever handled it before (a sanitizer's report,
  // or the default action), once this handler returns.
  sigaction(sig, &tty.previousFatal[sig], nullptr);
  raise(sig);
}

// A handler that may end the run is never cut short by another ending signal.
void Handle(int sig, void (*fn)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = fn;
  EndSignalSet(sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void InstallHandlers() {
  if (tty.wakePipe[0] < 0 && pipe2(tty.wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) tty.wakePipe[0] = tty.wakePipe[1] = -1;
  Handle(SIGTERM, OnStop);
  Handle(SIGINT, OnStop);
  Handle(SIGHUP, OnHangup);
  Handle(SIGTSTP, OnSuspend);
  Handle(SIGCONT, OnContinue);
  Handle(SIGWINCH, OnResize);
  signal(SIGPIPE, SIG_IGN);
  for (int sig : kFatalSignals) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnFatal;
    EndSignalSet(sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(sig, &sa, &tty.previousFatal[sig]);
  }
}

void DrainWakePipe() {
  char buf[64];
  if (tty.wakePipe[0] >= 0)
    while (read(tty.wakePipe[0], buf, sizeof buf) > 0) {
    }
}

// ---- output -----------------------------------------------------------------

void ShowCursor(bool early) {
  // Shapes of half a cell or more look best as the terminal's "very visible"
  // cursor, which is a block where the terminal has one.
  int want = 0;
  if (CursorVisible) want = (CursorShape == 2 || CursorShape == 3 || CursorShape == 5) ? 2 : 1;
  // Hidden before the cells are written, shown after the cursor is in place.
  if (want == tty.shownCursor || early != (want == 0)) return;
  // Some entries' "very visible" sequence does not undo "invisible" (screen
  // and tmux: cvvis is only \E[34l), so show it normally first.
  if (want == 2 && tty.shownCursor != 1) curs_set(1);
  if (curs_set(want) == ERR && want == 2) curs_set(1);
  tty.shownCursor = want;
}

// Beside the 80 x 25 cells, where the window has room: a line down the
// right edge, and the status line under the last row.
void ShowBeside(bool repaint, std::string& out) {
  if (repaint && COLS > kScreenCols)
    for (int r = 0; r < tty.viewRows; ++r) WriteText(tty.pen, tty.caps, r, kScreenCols, "\xB3", out);
  if (LINES <= kScreenRows) return;
  if (!repaint && LineUnderScreen == tty.shownStatus) return;
  std::string text = LineUnderScreen;
  // Blanks over what the last one left.
  if (!repaint && text.size() < tty.shownStatus.size()) text.resize(tty.shownStatus.size(), ' ');
  WriteText(tty.pen, tty.caps, kScreenRows, 0, text, out);
  tty.shownStatus = LineUnderScreen;
}

void Present() {
  if (!tty.cursesActive || !tty.sizeOk) return;
  tty.viewTop = ViewTop(tty.viewRows, tty.viewTop, WhereRow(), RowsToKeepInView.top, RowsToKeepInView.bottom);
  ShowCursor(true);
  std::string out;
  const bool repaint = !tty.pen.shownValid;
  WriteScreen(tty.pen, tty.caps, Screen, tty.viewTop, tty.viewRows, -1, 0, out);
  ShowBeside(repaint, out);
  if (CursorVisible) MoveTo(tty.pen, tty.caps, WhereRow() - 1 - tty.viewTop, WhereCol() - 1, out);
  WriteAll(out.c_str());
  ShowCursor(false);
}

// ---- terminal size -------------------------------------------------------------

std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    word.clear();
  };
  for (char ch : text) {
    if (ch == ' ') {
      flushWord();
    } else if (ch == '\n') {
      flushWord();
      lines.push_back(line);
      line.clear();
    } else {
      word += ch;
    }
  }
  flushWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ShowSizeMessage() {
  char size[64];
  std::snprintf(size, sizeof size, "%d x %d", COLS, LINES);
  std::string text = std::string("TALVOR needs a terminal of at least 80 x 24; this one is ") + size +
                     ".\nAlt-Q quits TALVOR; Ctrl-C ends it at once.\n\nEnlarge the window (or choose a "
                     "smaller font) and TALVOR carries on by itself.\n\nIn tmux the window is the terminal "
                     "less the status line: enlarge the terminal, or turn the status line off with: tmux set "
                     "-g status off";
  if (tty.quitAsked) text = "Quit TALVOR? What is not saved is lost. Press Y to quit, any other key to stay.\n\n" + text;
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  int row = 0;
  for (const std::string& line : Wrap(text, COLS > 0 ? COLS : 1)) {
    if (row >= LINES) break;
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  tty.shownCursor = 0;
  wrefresh(stdscr);
  ForgetTerminal(tty.pen);
}

void FollowSize() {
  if (tty.resized) {
    tty.resized = 0;
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
      resizeterm(ws.ws_row, ws.ws_col);
  }
  if (tty.sizeChecked && COLS == tty.checkedCols && LINES == tty.checkedRows) return;
  const bool changed = tty.checkedCols >= 0 && (COLS != tty.checkedCols || LINES != tty.checkedRows);
  tty.sizeChecked = true;
  tty.checkedCols = COLS;
  tty.checkedRows = LINES;
  if (LINES < kScreenRows - 1 || COLS < kScreenCols) {
    tty.sizeOk = false;
    ShowSizeMessage();
    return;
  }
  tty.viewRows = LINES < kScreenRows ? LINES : kScreenRows;
  tty.quitAsked = false;
  // Back to full size, or the size changed: paint everything again, since
  // emulators lose or reflow the old contents on a resize.
  tty.sizeOk = true;
  werase(stdscr);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  AfterClear(tty.pen);
  tty.caps.cols = COLS;
  tty.caps.rows = LINES;
  if (changed) QueueInput(InputEvent{InputEvent::Resize, 0, {}});
}

// ---- input -------------------------------------------------------------------

int ShiftState() {
  if (!tty.consoleMods) return -1;
  char arg = 6;  // TIOCL_GETSHIFTSTATE
  if (ioctl(STDIN_FILENO, TIOCLINUX, &arg) != 0) return -1;
  return static_cast<unsigned char>(arg);
}

// Everything ncurses has for us now, without waiting.
bool ReadAvailable() {
  bool any = false;
  for (;;) {
    int c = wgetch(stdscr);
    if (c == ERR) break;
    any = true;
    if (c == KEY_RESIZE) continue;  // FollowSize sees the new LINES and COLS
    int mods = ShiftState();
    const std::vector<KeySequence>& own = KeySequences();
    if (c >= 0 && c <= 255) {
      tty.events.push_back(ByteEvent(c, mods));
    } else if (c >= kOwnKeyBase && c < kOwnKeyBase + static_cast<int>(own.size())) {
      tty.events.push_back(NamedEvent(own[static_cast<size_t>(c - kOwnKeyBase)].name, mods));
    } else {
      const char* known = keyname(c);
      std::string name = known ? known : "";
      // Terminfo entries have their own names for some keys (the Linux
      // console's "kcbt2" is xterm's Back-Tab): go by the sequence then.
      if (FunctionKeyCode(name, -1, tty.linuxKeys) == 0) {
        if (char* seq = keybound(c, 0)) {
          std::string alias = SequenceName(seq);
          std::free(seq);
          if (!alias.empty()) name = alias;
        }
      }
      tty.events.push_back(NamedEvent(name, mods));
    }
  }
  return any;
}

void Bell() {
  if (tty.cursesActive) beep();  // ncurses flashes where the terminal has no bell
}

[[noreturn]] void End(int code);
[[noreturn]] void DieBySignal(int sig);

// The only keys of the size message: Alt-Q (then Y) and Ctrl-C leave.
void SizeMessageKey(KeyCode k) {
  if (k == key::CtrlC) {
    // As an interrupt sent from outside: the unsaved design is kept first.
    HoldEndSignals();
    RestoreTerminal();
    RunEndHook(SIGINT, false);
    DieBySignal(SIGINT);
  }
  if (tty.quitAsked && (k == 'y' || k == 'Y')) End(0);
  const bool ask = k == key::AltQ;
  if (ask != tty.quitAsked) {
    tty.quitAsked = ask;
    ShowSizeMessage();
  }
}

// Decodes what came into the console's queue (or, while the size message is
// up, to its keys); true when an unfinished sequence waits for more.
bool DecodeEvents(bool inputEnded) {
  KeyContext ctx{tty.linuxKeys, inputEnded};
  ctx.mousePrefix = tty.mousePrefix;
  for (;;) {
    KeyCode k = 0;
    MouseEvent m;
    Decoded d = DecodeInput(tty.events, ctx, k, m);
    if (d == Decoded::Key) {
      if (tty.sizeOk) QueueInput(KeyInput(k));
      else SizeMessageKey(k);
      continue;
    }
    if (d == Decoded::Refused) {
      Bell();
      continue;
    }
    if (d == Decoded::Mouse) {
      if (!tty.sizeOk) continue;
      m.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count();
      m.row += tty.viewTop;  // a window of 24 rows shows the screen from viewTop on
      QueueInput(MouseInput(m));
      continue;
    }
    return d == Decoded::Partial;
  }
}

[[noreturn]] void DieBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  std::_Exit(128 + sig);
}

void Suspend() {
  RestoreTerminal();
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until SIGCONT
  Handle(SIGTSTP, OnSuspend);
}

// After a stop: take the terminal again and paint everything.
void Resume() {
  if (!tty.cursesActive) {
    wrefresh(stdscr);  // ncurses puts its modes back after endwin
    tty.cursesActive = 1;
    if (tty.metaEscapeOn) {
      WriteAll("\x1b[?1036s\x1b[?1036h");
    }
    if (tty.mouseOn) WriteAll(kMouseOnSeq);
  } else {
    reset_prog_mode();  // a stop we did not see coming; the shell may have changed the modes
  }
  keypad(stdscr, TRUE);
  clearok(curscr, TRUE);
  ForgetTerminal(tty.pen);
  tty.sizeChecked = false;
  tty.resized = 1;
  tty.continued = 0;
}

void HandleSignals() {
  if (tty.hangup || tty.inputGone) {
    // The terminal is gone, or only the signal came (kill -HUP): the end has
    // begun, and the next reader of input finishes it (Lost).
    if (!tty.hangUpQueued) {
      HoldEndSignals();
      QueueInput(InputEvent{InputEvent::HangUp, 0, {}});
    }
    tty.hangUpQueued = true;
    return;
  }
  if (tty.stopSignal) {
    int sig = tty.stopSignal;
    HoldEndSignals();
    RestoreTerminal();
    RunEndHook(sig, false);
    DieBySignal(sig);
  }
  if (tty.suspendAsked) {
    tty.suspendAsked = 0;
    Suspend();
    Resume();
  }
  if (tty.continued) Resume();
}

enum class Woke { Input, Timeout, Other };

// Blocks until input or a signal (timeout in ms, -1 for none). No CPU while idle.
Woke Block(int timeoutMs) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tty.wakePipe[0], POLLIN, 0}};
  int n = poll(fds, tty.wakePipe[0] >= 0 ? 2 : 1, timeoutMs);
  if (n == 0) return Woke::Timeout;
  if (n < 0) return Woke::Other;
  if (fds[1].revents) DrainWakePipe();
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) tty.inputGone = 1;
  return fds[0].revents & POLLIN ? Woke::Input : Woke::Other;
}

// A terminal that reports input forever but delivers none has gone away.
void CountWakeup(bool gotSomething) {
  if (gotSomething) {
    tty.emptyWakeups = 0;
  } else if (++tty.emptyWakeups > 1000) {
    tty.inputGone = 1;
  }
}

int64_t NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool Wait(int timeoutMs) {
  const int64_t deadline = timeoutMs < 0 ? 0 : NowMs() + timeoutMs;
  // What is left of the time, -1 without a limit; 0 once it has run out.
  auto left = [&]() -> int {
    if (timeoutMs < 0) return -1;
    return static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
  };
  bool woke = false;
  for (;;) {
    HandleSignals();
    bool got = ReadAvailable();
    if (woke) CountWakeup(got);
    if (tty.hangUpQueued) return true;
    FollowSize();
    bool partial = DecodeEvents(false);
    if (!tty.sizeOk) {
      // Nothing can be seen: other keys typed now are dropped.
      if (partial) {
        if (Block(30) != Woke::Timeout) continue;
        DecodeEvents(true);
      }
      tty.events.clear();
      if (left() == 0) return false;
      woke = Block(left()) == Woke::Input;
      continue;
    }
    Present();
    if (InputQueued()) return true;
    if (partial) {
      if (Block(30) == Woke::Timeout) DecodeEvents(true);
      woke = false;
      continue;
    }
    if (left() == 0) return false;
    woke = Block(left()) == Woke::Input;
  }
}

void Gather() {
  if (!tty.cursesActive || tty.hangUpQueued) return;
  ReadAvailable();
  FollowSize();
  DecodeEvents(false);
}

// The terminal is gone: put back what can be put back, never waiting for it
// (endwin would wait).
[[noreturn]] void Lost() {
  HoldEndSignals();
  EmergencyRestore();
  RunEndHook(SIGHUP, false);
  DieBySignal(SIGHUP);
}

void Flush() {
  tty.events.clear();
  if (tty.cursesActive) flushinp();
}

[[noreturn]] void End(int code) {
  RestoreTerminal();
  if (!ExitMessage.empty()) std::fprintf(stderr, "%s\n", ExitMessage.c_str());
  std::exit(code);
}

void TeachMissingSequences() {
  const std::vector<KeySequence>& seqs = KeySequences();
  for (size_t i = 0; i < seqs.size(); ++i)
    if (key_defined(seqs[i].seq.c_str()) == 0) define_key(seqs[i].seq.c_str(), kOwnKeyBase + static_cast<int>(i));
}

}  // namespace

const Device TerminalDevice = {Present, Gather, Wait, Flush, Bell, End, Lost};

void (*SignalEndHook)(int sig, bool inHandler) = nullptr;

void WriteErrorLine(const char* text) {
  WriteNonBlocking(STDERR_FILENO, text);
  WriteNonBlocking(STDERR_FILENO, "\n");
}

bool StartTerminal(const char** why) {
  static std::string message;
  tty.lineDrawing = ChooseCharacterSet().mode == GlyphMode::LineDrawing;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *why = "standard input and output must be a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    *why = "TERM is not set, so the terminal's type is unknown (for example: TERM=xterm-256color)";
    return false;
  }
  switch (CheckTermType(term)) {
    case TermType::Usable: break;
    case TermType::Unknown:
      message = std::string("TERM=") + term + " is not a terminal type this system knows (for example: TERM=xterm-256color)";
      *why = message.c_str();
      return false;
    case TermType::NoCursorAddressing:
      message = std::string("TERM=") + term +
                " cannot place the cursor, and TALVOR needs a full-screen terminal (for example: TERM=xterm-256color)";
      *why = message.c_str();
      return false;
  }
  if (tcgetattr(STDOUT_FILENO, &tty.savedModes) == 0) tty.haveSavedModes = 1;
  // Before ncurses starts: it installs its own handlers only where none is set.
  InstallHandlers();
  if (!newterm(nullptr, stdout, stdin)) {
    message = std::string("TERM=") + term + " is not a terminal type this system knows (for example: TERM=xterm-256color)";
    *why = message.c_str();
    return false;
  }
  tty.cursesActive = 1;
  std::atexit(AtExit);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  // curses clears the screen at the first size check; everything after that is the tty.pen's.
  LoadOutputCaps(tty.caps, tty.lineDrawing);
  tty.linuxKeys = std::strncmp(term, "linux", 5) == 0;
  tty.consoleMods = true;
  tty.consoleMods = ShiftState() >= 0;
  if (!tty.linuxKeys) TeachMissingSequences();
  // The xterm mouse protocol where terminfo says the terminal has a mouse;
  // SGR reports are asked for whatever form the entry names.
  if (const char* kmous = tigetstr("kmous"); kmous && kmous != reinterpret_cast<char*>(-1) && *kmous) {
    tty.mousePrefix = kmous;
    WriteAll(kMouseOnSeq);
    tty.mouseOn = 1;
  }
  if (std::strncmp(term, "xterm", 5) == 0) {
    // Alt-letter as Esc + letter instead of an 8-bit character.
    WriteAll("\x1b[?1036s\x1b[?1036h");
    tty.metaEscapeOn = 1;
  }
  tty.sizeChecked = false;
  return true;
}

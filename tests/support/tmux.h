// End-to-end tests: the real binary in a tmux pane on a private server, keys
// sent with send-keys, the screen read back with capture-pane.
//
//   TmuxSession s;                       // TALVOR_BINARY in an 80 x 25 pane
//   ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
//   s.Send({"F1"});
//   s.Send({"M-q"}); s.Type("y");
//   EXPECT_EQ(s.WaitExit(), 0);
//   TermScreen scr = s.Screen();          // cells with glyphs and colours
//   EXPECT_EQ(scr.At(37, 4).fg, AnsiOf(4));
//
// Every session has its own tmux server (socket talvor-e2e-<pid>-<n>) and its
// own temporary directory, both removed when the session object goes, so tests
// may run in parallel. Waits poll the pane until a condition holds or a
// timeout passes; nothing sleeps a fixed time.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// One cell of the pane as tmux shows it.
struct TermCell {
  std::string glyph = " ";  // UTF-8
  int fg = -1, bg = -1;     // colour number 0..255; -1 the terminal's default
  bool bold = false, blink = false, reverse = false;
};

struct TermScreen {
  int cols = 0, rows = 0;
  std::vector<std::vector<TermCell>> cells;  // [row - 1][col - 1]
  // 1-based; a blank default cell outside the pane.
  const TermCell& At(int col, int row) const;
  // The glyphs of `len` cells from (col, row), or of the whole row.
  std::string Text(int col, int row, int len) const;
  std::string Row(int row) const;
  bool Contains(const std::string& utf8) const;
};

// Parses `capture-pane -p -e -N` output (attributes carry from line to line).
TermScreen ParseCapture(const std::string& captured, int cols, int rows);

// The terminal colour number that a colour of the console (0..15) shows as.
int AnsiOf(int consoleColour);

struct TmuxOptions {
  // A shell command line run in the pane; empty runs TALVOR_BINARY itself.
  std::string command;
  // The pane's working directory; empty uses the session's own fresh directory.
  std::string workdir;
  int cols = 80, rows = 25;
  std::string term = "tmux-256color";
  // The program sees TMUX, as in any pane, and so erases blanks rather than
  // writing them; capture-pane reports no colours for the erased cells that
  // end a row, so by default the program is not told and writes every cell.
  bool tmuxKnown = false;
};

class TmuxSession {
 public:
  explicit TmuxSession(const TmuxOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // False when tmux could not start the pane; `error` says why.
  bool started() const { return started_; }
  const std::string& error() const { return error_; }
  // The session's temporary directory (the default working directory).
  const std::string& dir() const { return dir_; }

  // tmux key names, each one keystroke: "Enter", "Escape", "F1", "S-F1",
  // "C-Left", "M-q", "BTab", "PPage", "a". Escape goes out alone and waits
  // until the program has taken it and its escape delay has passed (see
  // WaitStill), or the next key would arrive as Alt + that key.
  void Send(std::initializer_list<std::string> keys);
  // Literal text, character by character.
  void Type(const std::string& text);
  // Raw bytes, as a terminal would send them.
  void SendBytes(const std::vector<uint8_t>& bytes);

  // Polls the pane until it shows the text (UTF-8) anywhere, or the condition
  // holds, on a screen taken while the program had shown everything it wrote
  // (see Idle); false on timeout.
  bool WaitFor(const std::string& text, int timeoutMs = kTimeoutMs);
  bool WaitUntil(const std::function<bool(const TermScreen&)>& condition, int timeoutMs = kTimeoutMs);
  // The same key `count` times.
  void SendRepeated(const std::string& key, int count);
  // Waits for TALVOR's banner, closes it with a key and waits for the empty
  // design (the marker alone at row 1, column 1). False on timeout.
  bool PassBanner();
  // Waits until the program has taken everything sent and shown everything it
  // wrote: the pane's input and output queues empty and the processes at the
  // terminal blocked, twice, 40 ms apart, with the same screen both times.
  // Where that cannot be seen (no pane terminal to look at), until the screen
  // has stopped changing for `quietMs`.
  TermScreen WaitStill(int quietMs = 150, int timeoutMs = kTimeoutMs);
  // 1 when the program waits for input with nothing left to show (see
  // WaitStill), 0 while it is busy, -1 when that cannot be seen (it has ended).
  int Idle();

  TermScreen Screen();
  // The pane's cursor, 1-based, and whether it is shown.
  struct Cursor {
    int col = 0, row = 0;
    bool visible = false;
  };
  Cursor CursorNow();
  // Whether the pane shows the alternate screen (a full-screen program's).
  bool AlternateScreen();
  // A numeric pane format of tmux, e.g. "mouse_any_flag" (0 when unknown).
  int PaneNumber(const std::string& format);
  // The screen with row numbers, for failure messages.
  std::string Dump();

  // The process in the pane (the program itself when no command is given).
  int Pid();
  void Resize(int cols, int rows);
  // The terminal closed for real: the pane killed (its pty goes away, as when
  // a window is closed or an ssh link drops), or the whole tmux server.
  void KillPane();
  void KillServer();
  // Waits until the pane's process has ended: its exit code, 128 + the signal
  // that ended it, or -1 on timeout. tmux 3.3 now and then leaves an ended
  // child unreaped and never learns its status: a test that needs the exit
  // code runs the program from a shell command that writes $? to a file.
  int WaitExit(int timeoutMs = kTimeoutMs);

  static constexpr int kTimeoutMs = 15000;

 private:
  std::string Tmux(const std::vector<std::string>& args, int* status = nullptr);
  std::string socket_, dir_, error_;
  int cols_, rows_;
  bool started_ = false;
  int ttyFd_ = -1;  // the pane's terminal, for its queues; -2: none to be had
  int panePid_ = 0;
};

// The cell writer against a small xterm-like terminal that plays its output
// back: every cell must come out exact, and the common updates cheap.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "console/colors.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/terminfo.h"
#include "console/writer.h"
#include "vtscreen.h"

// Last: it defines a macro for every capability name.
#include <curses.h>
#include <term.h>

namespace {
std::string Xterm(Param which, int a, int b) {
  char s[32];
  switch (which) {
    case Param::Cup: std::snprintf(s, sizeof s, "\x1b[%d;%dH", a + 1, b + 1); break;
    case Param::Hpa: std::snprintf(s, sizeof s, "\x1b[%dG", a + 1); break;
    case Param::Vpa: std::snprintf(s, sizeof s, "\x1b[%dd", a + 1); break;
    case Param::Cuf: std::snprintf(s, sizeof s, "\x1b[%dC", a); break;
    case Param::Cub: std::snprintf(s, sizeof s, "\x1b[%dD", a); break;
    case Param::Rep: std::snprintf(s, sizeof s, "%c\x1b[%db", a, b - 1); break;
    case Param::Ech: std::snprintf(s, sizeof s, "\x1b[%dX", a); break;
  }
  return s;
}

OutputCaps XtermCaps(ColourMode colours = ColourMode::Sixteen, GlyphOut glyphs = GlyphOut::Utf8) {
  OutputCaps c;
  c.param = Xterm;
  c.cr = "\r";
  c.bs = "\b";
  c.lf = "\n";
  c.up = "\x1b[A";
  c.sgr0 = "\x1b(B\x1b[m";
  c.bold = "\x1b[1m";
  c.blink = "\x1b[5m";
  c.reverse = "\x1b[7m";
  for (int i = 0; i < 16; ++i) c.fg[i] = i < 8 ? "\x1b[3" + std::to_string(i) + "m" : "\x1b[9" + std::to_string(i - 8) + "m";
  for (int i = 0; i < 8; ++i) c.bg[i] = "\x1b[4" + std::to_string(i) + "m";
  c.smacs = "\x1b(0";
  c.rmacs = "\x1b(B";
  for (char ch : std::string("lkmjqxtuvwn0a~f`")) c.acs[static_cast<int>(ch)] = ch;
  c.colours = colours;
  c.glyphs = glyphs;
  c.bce = true;
  c.clear = "\x1b[H\x1b[2J";
  c.el = "\x1b[K";
  c.ed = "\x1b[J";
  return c;
}

using Term = VtScreen;

// Every shown cell is the console's cell, rows top.. on the terminal's rows 0..
void ExpectShows(const Term& t, int top, const char* when, ColourMode mode = ColourMode::Sixteen) {
  EXPECT_EQ(t.error, "") << when;
  const std::string diff = VtDiff(t, Screen, top, mode);
  if (!diff.empty()) ADD_FAILURE() << when << ": " << diff;
}

// Edits of the shapes the editor makes, each written and played back: the
// terminal shows the console cell for cell after every one.
void PlayRandomChanges(const OutputCaps& caps, WriterState& pen, Term& t, const char* name) {
  std::mt19937 rng(7);
  auto write = [&] {
    std::string out;
    WriteScreen(pen, caps, Screen, 0, kScreenRows, -1, 0, out);
    t.Play(out);
  };
  write();
  ExpectShows(t, 0, (std::string(name) + ", first paint").c_str(), caps.colours);
  for (int step = 0; step < 300 && !::testing::Test::HasFailure(); ++step) {
    const int kind = static_cast<int>(rng() % 3);
    const uint8_t attr = static_cast<uint8_t>(rng() % 256), ch = static_cast<uint8_t>(rng() % 256);
    const int col = static_cast<int>(rng() % 80) + 1, row = static_cast<int>(rng() % 25) + 1;
    if (kind == 0) {
      for (int i = 0; i < 3; ++i)
        PutTextAt(static_cast<int>(rng() % 80) + 1, static_cast<int>(rng() % 25) + 1, static_cast<uint8_t>(rng() % 256),
                  std::string(1, static_cast<char>(rng() % 256)));
    } else if (kind == 1) {
      PutTextAt(col, row, attr, std::string(rng() % 90, static_cast<char>(ch)));
    } else {
      DrawFrame(row - 1, col - 1, std::min(row + 5, 25) - 1, std::min(col + 20, 80) - 1,
                rng() % 2 ? kSingleFrame : kDoubleFrame);
    }
    write();
    ExpectShows(t, 0, (std::string(name) + ", step " + std::to_string(step)).c_str(), caps.colours);
  }
}

struct WriterTest : ::testing::Test {
  OutputCaps caps = XtermCaps();
  // Carries what the writer knows of the terminal from one Write to the next, so each call returns
  // only the changes. Its output has to be played in full and in order, or Term and the pen drift
  // apart.
  WriterState pen;
  void SetUp() override {
    InitConsole();
    AfterClear(pen);
  }
  std::string Write(int top = 0, int count = kScreenRows) {
    std::string out;
    WriteScreen(pen, caps, Screen, top, count, -1, 0, out);
    return out;
  }
};
}  // namespace

TEST_F(WriterTest, RandomChangesComeOutCellForCell) {
  Term t(kScreenRows, kScreenCols);
  PlayRandomChanges(caps, pen, t, "xterm");
}

// The entries as the terminfo database has them, padding and all: nothing of
// a padding mark reaches the terminal, and every cell comes out exact.
TEST(WriterOnRealEntries, EveryTypeShowsTheConsoleCellForCell) {
  for (const char* term : {"vt100", "vt220", "linux", "xterm-256color", "tmux-256color", "screen-256color"}) {
    SCOPED_TRACE(term);
    int err = 0;
    TERMINAL* saved = cur_term;
    ASSERT_EQ(setupterm(const_cast<char*>(term), -1, &err), OK);
    OutputCaps caps;
    LoadOutputCaps(caps, false);
    caps.cols = kScreenCols;
    caps.rows = kScreenRows;
    for (const std::string* s : {&caps.cr, &caps.bs, &caps.up, &caps.sgr0, &caps.bold, &caps.blink, &caps.reverse,
                                 &caps.clear, &caps.smacs, &caps.rmacs})
      EXPECT_EQ(s->find("$<"), std::string::npos) << *s;
    for (Param p : {Param::Cup, Param::Hpa, Param::Vpa, Param::Cuf, Param::Cub, Param::Rep})
      EXPECT_EQ(caps.param(p, 3, 7).find("$<"), std::string::npos) << static_cast<int>(p);
    InitConsole();
    WriterState pen;
    AfterClear(pen);
    Term t(kScreenRows, kScreenCols, caps.bce);
    PlayRandomChanges(caps, pen, t, term);
    del_curterm(set_curterm(saved));
  }
}

TEST_F(WriterTest, AShorterWindowScrollsAndTheLastColumnWraps) {
  // 24 rows, the view moving by one row: what moved is rewritten, exact.
  caps.rows = 24;
  Term t(24, kScreenCols);
  // Each row gets its own letter and attribute, so a view that is off by one row cannot pass.
  for (int r = 1; r <= 25; ++r) PutTextAt(1, r, static_cast<uint8_t>(r), std::string(80, static_cast<char>('A' + r)));
  t.Play(Write(0, 24));
  ExpectShows(t, 0, "top 0");
  t.Play(Write(1, 24));
  ExpectShows(t, 1, "top 1");
  PutTextAt(80, 3, 0x1F, "x");  // the last column, then the first of the next row
  PutTextAt(1, 4, 0x1F, "y");
  t.Play(Write(1, 24));
  ExpectShows(t, 1, "after the wrap");
  t.Play(Write(0, 24));
  ExpectShows(t, 0, "top 0 again");
}

TEST_F(WriterTest, CursorKeysCostTwoCellsAndNothingIsReset) {
  // The marker (a black on light grey blank) moving over a light grey on
  // black design.
  Term t(kScreenRows, kScreenCols);
  auto marker = [&](int col, int row) {
    ClearScreen();
    PutTextAt(col, row, 0x70, " ");
    return Write();
  };
  t.Play(marker(5, 5));
  struct Move {
    int col, row;
    const char* bytes;
  } moves[] = {
      // Whichever of the two cells the pen's colours fit goes first, and a
      // blank takes only its background.
      {6, 5, " \b\b\x1b[40m "},              // Right: the new cell where the pen stands
      {6, 6, " \n\b\x1b[47m "},              // Down: the old one, then straight down
      {5, 6, "\b\b \x1b[40m "},              // Left
      {5, 5, "\b\b \x1b[A\b\x1b[47m "},       // Up: the other order would change colours twice
      {15, 5, "\x1b[9C \x1b[5G\x1b[40m "},    // Tab
      {80, 5, "\x1b[9C \x1b[80G\x1b[47m "},   // End: the last column
      {70, 5, "\x1b[70G \x1b[9C\x1b[40m "},   // from there the column is not trusted
  };
  for (const Move& m : moves) {
    const std::string out = marker(m.col, m.row);
    EXPECT_EQ(out, m.bytes) << "to " << m.col << ", " << m.row;
    t.Play(out);
    ExpectShows(t, 0, "after a move");
  }
  EXPECT_EQ(Write(), "") << "nothing changed, nothing sent";
}

TEST_F(WriterTest, FirstPaintErasesInTheCommonestBlankWhereTheTerminalAllows) {
  BlankScreen();
  PutTextAt(37, 4, 0x04, "T A L V O R");
  ForgetTerminal(pen);
  const std::string out = Write();
  EXPECT_EQ(out, "\x1b(B\x1b[0;40m\x1b[H\x1b[2J\x1b[4;37H\x1b[31mT A L V O R");
  // Without colour erase every blank is written, a run at a time; the
  // terminal here erases in its own colours, so an erase would show.
  caps.bce = false;
  ForgetTerminal(pen);
  Term t(kScreenRows, kScreenCols, false);
  t.Play(Write());
  ExpectShows(t, 0, "written blanks");
}

TEST_F(WriterTest, BlanksGoByGlyphAndBackgroundAndAreErasedWhereThatIsExact) {
  // A banner-like screen: black blanks, a frame and text in the middle.
  auto banner = [] {
    BlankScreen();
    FrameAttr = 0x13;
    FrameFill = true;
    DrawFrame(2, 26, 9, 56, kSingleFrame);
    PutTextAt(36, 17, 0x07, "press any key");
  };
  // Then the empty design: light grey on black blanks, the marker at 1,1.
  auto design = [] {
    for (int r = 1; r <= kScreenRows; ++r) PutTextAt(1, r, 0x07, std::string(kScreenCols, ' '));
    PutTextAt(1, 1, 0x70, " ");
  };
  struct Case {
    const char* name;
    ColourMode colours;
    bool bce;
    size_t most;  // bytes for the design after the banner
  } cases[] = {
      {"colour erase", ColourMode::Sixteen, true, 60},
      {"no colour erase", ColourMode::Sixteen, false, 400},
      {"no colours", ColourMode::Mono, false, 60},  // an erase is a plain blank there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    caps = XtermCaps(c.colours);
    caps.bce = c.bce;
    ForgetTerminal(pen);
    Term t(kScreenRows, kScreenCols, c.bce);
    banner();
    t.Play(Write());
    ExpectShows(t, 0, "banner", c.colours);
    design();
    const std::string out = Write();
    t.Play(out);
    ExpectShows(t, 0, "design", c.colours);
    EXPECT_LE(out.size(), c.most);
    // A blank's foreground alone changing sends nothing; its background,
    // its blinking, or a glyph does.
    PutTextAt(10, 10, 0x0C, " ");
    EXPECT_EQ(Write(), "");
    for (int attr : {0x17, 0x87}) {
      PutTextAt(10, 10, static_cast<uint8_t>(attr), " ");
      const std::string changed = Write();
      EXPECT_NE(changed, "") << static_cast<int>(attr);
      t.Play(changed);
      ExpectShows(t, 0, "a blank changed", c.colours);
    }
  }
}

TEST_F(WriterTest, AttributesOffOnlyByAResetAndTheLineDrawingSet) {
  Term t(kScreenRows, kScreenCols);
  t.Play(Write());
  PutTextAt(1, 1, 0x87, "b");  // blinking
  t.Play(Write());
  PutTextAt(1, 1, 0x07, "c");
  // The capabilities hold no sequence for blink off alone, so the writer resets everything and has
  // to set the colours again, joined into the same sequence.
  const std::string off = Write();
  EXPECT_EQ(off, "\r\x1b(B\x1b[0;37;40mc");
  t.Play(off);
  ExpectShows(t, 0, "blink off");

  // Without UTF-8 the frame goes out in the terminal's line-drawing set,
  // letters after it in the normal one.
  caps = XtermCaps(ColourMode::Sixteen, GlyphOut::LineDrawing);
  ClearScreen();
  DrawFrame(0, 0, 2, 3, kDoubleFrame);
  PutTextAt(2, 2, 7, "ab");
  ForgetTerminal(pen);
  Term d(kScreenRows, kScreenCols);
  d.Play(Write());
  // In the line-drawing set l, k, m and j are corners, q is the horizontal and x the vertical
  // line. It has single lines only, so the double frame comes out in them.
  const char* rows[] = {"lqqk", "xabx", "mqqj"};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const bool frame = r != 1 || c == 0 || c == 3;
      EXPECT_EQ(d.cells[r][c].glyph, static_cast<char32_t>(rows[r][c])) << r << "," << c;
      // The glyph alone would not do: a q sent in the normal set would look the same to the check
      // above.
      EXPECT_EQ(d.cells[r][c].lineDrawing, frame) << r << "," << c;
    }
}

// Two sequences become one by joining their parameters with a semicolon, and an empty reset has to
// be written as 0 first. Joining needs the first to end in a plain SGR sequence; with anything
// after it, or another kind of sequence second, the two are just put one after the other.
TEST(JoinSgr, CombinesOnlyPlainSgrSequences) {
  struct Case {
    const char *a, *b, *want;
  } cases[] = {
      {"\x1b[30m", "\x1b[47m", "\x1b[30;47m"},
      {"\x1b(B\x1b[m", "\x1b[31m", "\x1b(B\x1b[0;31m"},
      {"\x1b[m\x0f", "\x1b[31m", "\x1b[m\x0f\x1b[31m"},  // something after the reset
      {"\x1b[38;5;1m", "\x1b[1m", "\x1b[38;5;1;1m"},
      {"", "\x1b[1m", "\x1b[1m"},
      {"\x1b[1m", "", "\x1b[1m"},
      {"\x1b[1m", "\x1b[?5h", "\x1b[1m\x1b[?5h"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinSgr(c.a, c.b), c.want) << c.a << " + " << c.b;
}

TEST(InsideTmux, OnlyALiveSocketWithTmuxsOwnTypes) {
  char dir[] = "/tmp/talvor-tmuxsock-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string sock = std::string(dir) + "/default", file = std::string(dir) + "/plain";
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::fclose(std::fopen(file.c_str(), "w"));
  const std::string live = sock + ",4242,0", notSocket = file + ",4242,0", gone = std::string(dir) + "/gone,1,0";
  struct Case {
    const char *term, *tmux, *sty;
    bool inside;
  } cases[] = {
      {"tmux-256color", live.c_str(), nullptr, true},
      {"screen-256color", live.c_str(), "", true},
      {"screen", live.c_str(), nullptr, true},
      {"xterm-256color", live.c_str(), nullptr, false},  // an emulator started from a pane
      {"screen-256color", live.c_str(), "1234.pts-0.host", false},  // screen inside tmux
      {"tmux-256color", nullptr, nullptr, false},
      {"tmux-256color", "", nullptr, false},
      {"tmux-256color", notSocket.c_str(), nullptr, false},
      {"tmux-256color", gone.c_str(), nullptr, false},
      {nullptr, live.c_str(), nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InsideTmux(c.term, c.tmux, c.sty), c.inside)
        << (c.term ? c.term : "no TERM") << " " << (c.tmux ? c.tmux : "no TMUX") << " " << (c.sty ? c.sty : "");
  close(fd);
  unlink(sock.c_str());
  unlink(file.c_str());
  rmdir(dir);
}

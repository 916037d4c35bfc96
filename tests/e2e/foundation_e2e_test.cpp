// The real program in a real terminal: the banner, the marker, the window size
// and giving the terminal back on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "paint.h"
#include "harness.h"
#include "tmux.h"

namespace {
// The marker is the one blank shown on light grey on an empty design (its
// foreground cannot be seen). Without colours (vt100, vt220) it is the one
// cell in reverse video.
bool MarkerAt(const TermScreen& scr, int col, int row) {
  int found = 0;
  for (int r = 1; r <= scr.rows; ++r)
    for (int c = 1; c <= scr.cols; ++c)
      if (scr.At(c, r).bg == AnsiOf(7) || scr.At(c, r).reverse) {
        if (c != col || r != row || scr.At(c, r).glyph != " ") return false;
        ++found;
      }
  return found == 1;
}

void CloseBanner(TmuxSession& s) {
  ASSERT_TRUE(s.PassBanner()) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 1, 1); })) << s.Dump();
}

// The program started from a shell script that records the terminal's modes
// before and after it, its pid and its exit status, in the session's directory.
TmuxOptions ScriptedRun() {
  TmuxOptions o;
  o.command = std::string("stty -a > before.txt; sh -c 'echo $$ > talvor.pid; exec \"") + TALVOR_BINARY +
              "\"'; echo $? > status.txt; stty -a > after.txt";
  return o;
}

int ProgramPid(TmuxSession& s) {
  if (!WaitForFile(s.dir() + "/talvor.pid")) return -1;
  return std::atoi(ReadFileBytes(s.dir() + "/talvor.pid").c_str());
}

// The modes after the run are those before it: echo and canonical input back.
void ExpectModesRestored(TmuxSession& s) {
  ASSERT_TRUE(WaitForFile(s.dir() + "/after.txt")) << s.Dump();
  const std::string before = ReadFileBytes(s.dir() + "/before.txt"),
                    after = ReadFileBytes(s.dir() + "/after.txt");
  EXPECT_NE(after.find(" icanon"), std::string::npos) << after;
  EXPECT_NE(after.find(" echo "), std::string::npos) << after;
  EXPECT_EQ(after, before);
}

long CpuTicks(int pid) {
  std::string stat = ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
  size_t p = stat.rfind(')');
  if (p == std::string::npos) return -1;
  std::istringstream in(stat.substr(p + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}
}  // namespace

TEST(FoundationEndToEnd, BannerTextsAndColoursAtTheirCells) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  TermScreen scr = s.WaitStill();

  EXPECT_EQ(scr.Text(37, 4, 11), "T A L V O R");
  for (int c = 37; c <= 47; ++c) ExpectColours(scr, c, 4, 4, 0);
  EXPECT_EQ(scr.Text(39, 5, 7), "ver 2.0");
  ExpectColours(scr, 39, 5, 7, 0);
  const std::string credit = scr.Text(33, 7, 19);
  EXPECT_EQ(credit.substr(0, 3), "by ") << credit;
  EXPECT_NE(credit[3], ' ') << credit;
  ExpectColours(scr, 33, 7, 3, 0);
  EXPECT_EQ(scr.Text(36, 17, 13), "press any key");
  ExpectColours(scr, 36, 17, 7, 0);

  // The single frame on rows 3..10, columns 27..57, cyan on blue, black inside.
  std::string top = "┌";
  for (int i = 0; i < 29; ++i) top += "─";
  EXPECT_EQ(scr.Text(27, 3, 31), top + "┐");
  EXPECT_EQ(scr.At(27, 10).glyph, "└");
  EXPECT_EQ(scr.At(57, 10).glyph, "┘");
  for (int r = 4; r <= 9; ++r) {
    EXPECT_EQ(scr.At(27, r).glyph, "│") << r;
    EXPECT_EQ(scr.At(57, r).glyph, "│") << r;
    ExpectColours(scr, 27, r, 3, 1);
    ExpectColours(scr, 57, r, 3, 1);
  }
  for (int c = 27; c <= 57; ++c) {
    ExpectColours(scr, c, 3, 3, 1);
    ExpectColours(scr, c, 10, 3, 1);
  }
  ExpectColours(scr, 30, 8, 0, 0);
  // Outside the frame the blanked screen is black on black too.
  ExpectColours(scr, 1, 1, 0, 0);
  ExpectColours(scr, 80, 25, 0, 0);
}

TEST(FoundationEndToEnd, TheKeyThatClosesTheBannerIsNotACommand) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  s.Send({"F1"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 1, 1); })) << s.Dump();
  TermScreen still = s.WaitStill(300);
  EXPECT_FALSE(still.Contains("Screen Commands")) << s.Dump();
  EXPECT_FALSE(still.Contains("T A L V O R"));

  // Now F1 is the help command; its fill shows blink (bit 7) on light grey.
  s.Send({"F1"});
  ASSERT_TRUE(s.WaitFor("press any key to continue")) << s.Dump();
  TermScreen help = s.Screen();
  EXPECT_TRUE(help.At(70, 2).blink);
  ExpectColours(help, 70, 2, 0, 7);
  EXPECT_FALSE(help.At(5, 2).blink);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return MarkerAt(scr, 1, 1) && !scr.Contains("press any key to continue");
  })) << s.Dump();
}

// The same keys arrive as different sequences, and terminfo knows different
// ones, under each terminal type.
class CursorKeys : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Terminals, CursorKeys,
                         ::testing::Values("tmux-256color", "screen-256color", "xterm-256color", "linux", "vt100",
                                           "vt220"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;  // test names take letters, digits and _
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// Here the program knows it runs in tmux, so blanks are erased where that is
// cheaper; tmux does not report those cells' colours at a row's end.
TEST_P(CursorKeys, TheBannerInPlaceWithNothingOfTheEntrysPadding) {
  TmuxOptions o;
  o.term = GetParam();
  o.tmuxKnown = true;
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  TermScreen scr = s.WaitStill();
  EXPECT_FALSE(scr.Contains("$<")) << s.Dump();
  EXPECT_EQ(scr.Text(37, 4, 11), "T A L V O R") << s.Dump();
  EXPECT_EQ(scr.Text(36, 17, 13), "press any key");
  EXPECT_EQ(scr.At(27, 3).glyph, "┌");
  EXPECT_EQ(scr.At(57, 10).glyph, "┘");
  for (int r = 4; r <= 9; ++r) EXPECT_EQ(scr.Text(57, r, 2), "│ ") << r;
  for (int r : {1, 2, 11, 25}) EXPECT_EQ(scr.Row(r), std::string(80, ' ')) << r;
}

TEST_P(CursorKeys, MoveAndWrapTheMarker) {
  TmuxOptions o;
  o.term = GetParam();
  o.tmuxKnown = true;
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  struct Step {
    const char* key;
    int col, row;
  } steps[] = {
      {"Left", 80, 1}, {"Up", 80, 25},   {"Right", 1, 25}, {"Down", 1, 1},  {"Tab", 11, 1},
      {"BTab", 1, 1},  {"BTab", 71, 1},  {"Tab", 1, 1},    {"End", 80, 1},  {"Home", 1, 1},
      {"Home", 1, 1},  {"NPage", 1, 25}, {"Down", 1, 1},   {"PPage", 1, 1}, {"Right", 2, 1},
  };
  for (const Step& st : steps) {
    s.Send({st.key});
    ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return MarkerAt(scr, st.col, st.row); }))
        << st.key << " should leave the marker at column " << st.col << ", row " << st.row << s.Dump();
  }
  // Keys that are not commands leave everything as it is, and a stray byte
  // that starts no character does not hold up the keys after it.
  s.Send({"x", "F12", "C-Left", "S-F3"});
  s.SendBytes({0xFF, 0xC3});
  EXPECT_TRUE(MarkerAt(s.WaitStill(300), 2, 1)) << s.Dump();
  s.Send({"Right"});
  EXPECT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 3, 1); })) << s.Dump();
}

TEST(FoundationEndToEnd, EightColourTerminalShowsTheSameColours) {
  // The Linux console's terminfo: 8 colours and 64 pairs, pair 0 standing for
  // light grey on black.
  TmuxOptions o;
  o.term = "linux";
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  TermScreen scr = s.WaitStill();
  ExpectColours(scr, 37, 4, 4, 0);
  ExpectColours(scr, 39, 5, 7, 0);
  ExpectColours(scr, 33, 7, 3, 0);
  ExpectColours(scr, 27, 3, 3, 1);
  EXPECT_EQ(scr.At(27, 3).glyph, "┌");
  // Blanks go out as erased cells here, whose colours tmux does not report,
  // so only the written cells are checked. The marker is the last pair.
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return MarkerAt(t, 1, 1); })) << s.Dump();
  s.Send({"Up"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return MarkerAt(t, 1, 25); })) << s.Dump();
}

TEST(FoundationEndToEnd, AltQThenYEndsWithCodeZeroAndTheTerminalBack) {
  TmuxSession s(ScriptedRun());
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  EXPECT_FALSE(s.CursorNow().visible) << "the marker stands for the cursor";
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  // The confirm box shows the terminal's cursor on its question's row.
  TermScreen box = s.WaitStill();
  TmuxSession::Cursor cur = s.CursorNow();
  EXPECT_TRUE(cur.visible);
  EXPECT_NE(box.Row(cur.row).find("Are you sure?"), std::string::npos) << "cursor on row " << cur.row;
  s.Type("y");
  ASSERT_TRUE(WaitForFile(s.dir() + "/status.txt")) << s.Dump();
  EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), "0\n");
  ExpectModesRestored(s);
}

TEST(FoundationEndToEnd, SignalsGiveTheTerminalBack) {
  struct Case {
    int sig;
    const char* status;  // as the shell reports a death by that signal; null: any failure
  } cases[] = {{SIGTERM, "143\n"}, {SIGINT, "130\n"}, {SIGHUP, "129\n"}, {SIGSEGV, nullptr}, {SIGABRT, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sig);
    TmuxSession s(ScriptedRun());
    ASSERT_TRUE(s.started()) << s.error();
    CloseBanner(s);
    int pid = ProgramPid(s);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, c.sig), 0);
    ASSERT_TRUE(WaitForFile(s.dir() + "/status.txt")) << s.Dump();
    if (c.status)
      EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), c.status);
    else
      EXPECT_NE(ReadFileBytes(s.dir() + "/status.txt"), "0\n");
    ExpectModesRestored(s);
  }
}

TEST(FoundationEndToEnd, SuspendGivesTheTerminalBackAndResumeRepaints) {
  // A shell with job control, so that the stop is not discarded; while the
  // program is stopped the shell records the terminal's modes, then resumes it.
  TmuxOptions o;
  o.command = std::string("set -m; stty -a > before.txt; sh -c 'echo $$ > talvor.pid; exec \"") +
              TALVOR_BINARY + "\"'; stty -a > after.txt; fg; echo $? > status.txt";
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  s.Send({"Right"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 2, 1); })) << s.Dump();
  int pid = ProgramPid(s);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ExpectModesRestored(s);

  // `fg` continues it: the whole design is back, and keys work.
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 2, 1); })) << s.Dump();
  s.Send({"Down"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return MarkerAt(scr, 2, 2); })) << s.Dump();
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(WaitForFile(s.dir() + "/status.txt")) << s.Dump();
  EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), "0\n");
}

TEST(FoundationEndToEnd, TooSmallWindowAsksForMoreAndFollowsTheResize) {
  TmuxOptions o;
  o.rows = 23;
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("TALVOR needs a terminal of at least 80 x 24; this one is 80 x 23.")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("tmux set -g status off")) << s.Dump();
  // Keys typed while nothing can be seen are dropped: the banner still waits.
  s.Send({"Enter"});
  s.WaitStill(200);
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  TermScreen scr = s.WaitStill(300);
  EXPECT_EQ(scr.Text(37, 4, 11), "T A L V O R");
  EXPECT_FALSE(scr.Contains("needs a terminal"));

  // Shrinking again brings the message back; growing brings the banner back.
  s.Resize(70, 25);
  ASSERT_TRUE(s.WaitFor("this one is 70 x 25.")) << s.Dump();
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitFor("T A L V O R")) << s.Dump();
}

TEST(FoundationEndToEnd, LargerWindowShowsTheScreenAtTheTopLeft) {
  TmuxOptions o;
  o.cols = 100;
  o.rows = 30;
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.Text(37, 4, 11), "T A L V O R");
  EXPECT_EQ(scr.At(27, 3).glyph, "┌");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return MarkerAt(t, 1, 1); })) << s.Dump();
  s.Send({"Left"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return MarkerAt(t, 80, 1); })) << s.Dump();
}

TEST(FoundationEndToEnd, AnIdleProgramUsesNoProcessorTime) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  CloseBanner(s);
  s.WaitStill(200);
  const int pid = s.Pid();
  const long before = CpuTicks(pid);
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // A busy wait would burn about 100 ticks in that second.
  EXPECT_LE(CpuTicks(pid) - before, 3);
}

namespace {
// The double frame of the dialog asking `question` is in view, top and bottom
// corners both, with the question and the row `alsoRow` between them.
bool DialogWhole(const TermScreen& scr, const std::string& question, int alsoRow = 0) {
  int top = 0, bottom = 0, asked = 0;
  for (int r = 1; r <= scr.rows; ++r) {
    const std::string row = scr.Row(r);
    if (!top && row.find("╔") != std::string::npos && row.find("╗") != std::string::npos) top = r;
    if (row.find("╚") != std::string::npos && row.find("╝") != std::string::npos) bottom = r;
    if (row.find(question) != std::string::npos) asked = r;
  }
  if (!alsoRow) alsoRow = asked;
  return top && top < asked && asked < bottom && top < alsoRow && alsoRow < bottom;
}
}  // namespace

TEST(FoundationEndToEnd, TwentyFourRowsScrollToTheCursorAndKeepDialogsWhole) {
  TmuxOptions o = ScriptedRun();
  o.rows = 24;
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
  TermScreen banner = s.WaitStill();
  EXPECT_EQ(banner.Text(37, 4, 11), "T A L V O R");
  EXPECT_EQ(banner.Text(36, 17, 13), "press any key");
  CloseBanner(s);

  // A SAY on row 1, then one on row 25: the view follows the cursor there.
  auto say = [&](const std::string& text) {
    s.Send({"M-s"});
    ASSERT_TRUE(s.WaitFor("(S)tring or (V)ariable:")) << s.Dump();
    EXPECT_TRUE(DialogWhole(s.WaitStill(), "(S)tring or (V)ariable:")) << s.Dump();
    s.Type("s");
    s.Send({"Enter"});
    ASSERT_TRUE(s.WaitFor("Enter String:")) << s.Dump();
    TermScreen scr = s.WaitStill();
    TmuxSession::Cursor cur = s.CursorNow();
    EXPECT_TRUE(cur.visible);
    EXPECT_TRUE(DialogWhole(scr, "Enter String:", cur.row)) << "cursor on row " << cur.row << s.Dump();
    s.Type(text);
    s.Send({"Enter"});
    ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Enter String:"); })) << s.Dump();
  };
  say("Top");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 1, 3) == "Top"; })) << s.Dump();
  s.Send({"Home", "Up"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return MarkerAt(t, 1, 24); })) << s.Dump();
  EXPECT_EQ(s.Screen().Text(1, 1, 3), "   ") << "row 1 scrolled out";
  say("Bottom");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 24, 6) == "Bottom"; })) << s.Dump();

  // Back to row 1: the view scrolls back.
  s.Send({"Home", "Down"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 1, 3) == "Top"; })) << s.Dump();
  EXPECT_FALSE(s.Screen().Contains("Bottom")) << s.Dump();

  // The colour dialog reaches row 25: the view moves down to show it whole.
  s.Send({"M-a"});
  ASSERT_TRUE(s.WaitFor("Save (Y or N)?:")) << s.Dump();
  TermScreen colours = s.WaitStill();
  EXPECT_NE(colours.Row(24).find("└"), std::string::npos) << s.Dump();
  EXPECT_NE(colours.Row(9).find("╔"), std::string::npos) << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 1, 3) == "Top"; })) << s.Dump();

  // The help screen shows all its keys.
  s.Send({"F1"});
  ASSERT_TRUE(s.WaitFor("Screen Commands")) << s.Dump();
  TermScreen help = s.WaitStill();
  // Scrolled by one row so that the footer is in view; the frame's top line
  // is the row left out.
  EXPECT_NE(help.Row(1).find("TALVOR v2.0"), std::string::npos) << s.Dump();
  EXPECT_NE(help.Row(23).find("TAB  - MOVE right 10 spaces"), std::string::npos) << s.Dump();
  EXPECT_NE(help.Row(24).find("press any key to continue"), std::string::npos) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Screen Commands"); })) << s.Dump();

  // The two SAYs are unsaved: the question whether to save comes first, whole too.
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Save the changes first? (Y/N)")) << s.Dump();
  EXPECT_TRUE(DialogWhole(s.WaitStill(), "Save the changes first?")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  EXPECT_TRUE(DialogWhole(s.WaitStill(), "Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(WaitForFile(s.dir() + "/status.txt")) << s.Dump();
  EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), "0\n");
  ExpectModesRestored(s);
}

TEST(FoundationEndToEnd, TooSmallWindowLeavesByAltQOrCtrlC) {
  struct Case {
    int cols, rows;
    std::vector<std::string> keys;
    const char* status;
  } cases[] = {
      {80, 23, {"M-q", "y"}, "0\n"},
      {40, 10, {"M-q", "n", "C-c"}, "130\n"},  // another key takes the question back
      {79, 25, {"C-c"}, "130\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    TmuxOptions o = ScriptedRun();
    o.cols = c.cols;
    o.rows = c.rows;
    TmuxSession s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.WaitFor("needs a terminal")) << s.Dump();
    for (const std::string& k : c.keys) {
      if (k == "y" || k == "n") {
        ASSERT_TRUE(s.WaitFor("Press Y to quit")) << s.Dump();
      }
      s.Send({k});
      if (k == "n") {
        ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Press Y"); })) << s.Dump();
      }
    }
    ASSERT_TRUE(WaitForFile(s.dir() + "/status.txt")) << s.Dump();
    EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), c.status);
    ExpectModesRestored(s);
  }
}

TEST(FoundationEndToEnd, StartsInAnyLocaleWithTheBoxGlyphs) {
  const char* locales[] = {"unset LANG LC_ALL LC_CTYPE", "export LC_ALL=C", "unset LC_ALL; export LANG=xx_YY.UTF-8",
                           "export LC_ALL=POSIX"};
  for (const char* setting : locales) {
    SCOPED_TRACE(setting);
    TmuxOptions o;
    o.command = std::string(setting) + "; exec \"" + TALVOR_BINARY + "\"";
    TmuxSession s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.WaitFor("press any key")) << s.Dump();
    TermScreen scr = s.WaitStill();
    EXPECT_EQ(scr.Text(37, 4, 11), "T A L V O R");
    EXPECT_EQ(scr.At(27, 3).glyph, "┌");
    EXPECT_EQ(scr.At(28, 3).glyph, "─");
    EXPECT_EQ(scr.At(57, 10).glyph, "┘");
  }
}

TEST(FoundationEndToEnd, ATerminalThatCannotPlaceTheCursorGetsAMessage) {
  struct Case {
    const char* term;
    const char* words;
  } cases[] = {{"dumb", "TERM=dumb cannot place the cursor"},
               {"no-such-terminal", "TERM=no-such-terminal is not a terminal type this system knows"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TmuxOptions o;
    o.command = std::string("TERM=") + c.term + " \"" + TALVOR_BINARY + "\" 2>err.txt; echo $? > status.txt";
    TmuxSession s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(WaitForFile(s.dir() + "/status.txt")) << s.Dump();
    EXPECT_EQ(ReadFileBytes(s.dir() + "/status.txt"), "1\n");
    const std::string err = ReadFileBytes(s.dir() + "/err.txt");
    EXPECT_EQ(err.rfind(std::string("talvor: ") + c.words, 0), 0u) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "nothing of the screen was started: " << err;
  }
}

TEST(FoundationEndToEnd, ALargerWindowShowsTheEdgeAndTheStatusLine) {
  TmuxOptions o;
  o.cols = 100;
  o.rows = 30;
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  auto status = [&](const std::string& text) {
    return s.WaitUntil([&](const TermScreen& t) { return t.Row(26).find(text) != std::string::npos; });
  };
  ASSERT_TRUE(status("Row 1, Col 1  empty  (new screen)  ")) << s.Dump();
  TermScreen scr = s.Screen();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(scr.At(81, r).glyph, "│") << r;
  EXPECT_EQ(scr.At(82, 1).glyph, " ");
  s.Send({"Right", "Down"});
  ASSERT_TRUE(status("Row 2, Col 2  empty  (new screen)  ")) << s.Dump();
  s.Send({"Up", "Left"});
  PaintDoubleBox(s);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(status("Row 8, Col 40  Double box 3,10 to 8,40  (new screen) *")) << s.Dump();
  PaintSayAndGet(s);
  if (HasFatalFailure()) return;
  s.Send({"Left"});
  ASSERT_TRUE(status("GET N AMOUNT width 8  (new screen) *")) << s.Dump();
  // The status line is no part of the design: it is in the terminal's own colours.
  TermScreen last = s.WaitStill();
  EXPECT_EQ(last.At(1, 26).bg, -1);
  EXPECT_EQ(last.At(1, 26).fg, -1);
}

TEST(FoundationEndToEnd, F6ShowsTheFactsForAMomentAtEightyByTwentyFive) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.Send({"Right", "F6"});
  ASSERT_TRUE(s.WaitFor("Row 1, Col 2  empty  (new screen)")) << s.Dump();
  TermScreen box = s.WaitStill();
  EXPECT_NE(box.Row(13).find("Row 1, Col 2"), std::string::npos) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Row 1, Col 2") && MarkerAt(t, 2, 1); }))
      << s.Dump();
}

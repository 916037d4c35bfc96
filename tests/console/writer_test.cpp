// The cell writer against a small xterm-like terminal that plays its output
// back: every cell must come out exact, and the common updates cheap.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "console/colors.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/writer.h"

namespace {
// Plays the part of terminfo's parameter expansion. Rows and columns come in counted from 0 and go
// out counted from 1, while Cuf and Cub take a distance. For Rep, a is the character and b the
// total wanted: it is sent once and then repeated b - 1 times.
std::string Xterm(Param which, int a, int b) {
  char s[32];
  switch (which) {
    case Param::Cup: std::snprintf(s, sizeof s, "\x1b[%d;%dH", a + 1, b + 1); break;
    case Param::Hpa: std::snprintf(s, sizeof s, "\x1b[%dG", a + 1); break;
    case Param::Vpa: std::snprintf(s, sizeof s, "\x1b[%dd", a + 1); break;
    case Param::Cuf: std::snprintf(s, sizeof s, "\x1b[%dC", a); break;
    case Param::Cub: std::snprintf(s, sizeof s, "\x1b[%dD", a); break;
    case Param::Rep: std::snprintf(s, sizeof s, "%c\x1b[%db", a, b - 1); break;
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
  // Colours 0 to 7 use 30 to 37 and the bright ones 90 to 97, so 9 becomes 91. Backgrounds stop at
  // 7 because the top bit of an attribute means blink.
  for (int i = 0; i < 16; ++i) c.fg[i] = i < 8 ? "\x1b[3" + std::to_string(i) + "m" : "\x1b[9" + std::to_string(i - 8) + "m";
  for (int i = 0; i < 8; ++i) c.bg[i] = "\x1b[4" + std::to_string(i) + "m";
  c.smacs = "\x1b(0";
  c.rmacs = "\x1b(B";
  // Each line-drawing letter stands for itself here, so a test can read the letters straight from
  // the cells.
  for (char ch : std::string("lkmjqxtuvwn0a~f`")) c.acs[static_cast<int>(ch)] = ch;
  c.colours = colours;
  c.glyphs = glyphs;
  c.bce = true;
  c.clear = "\x1b[H\x1b[2J";
  return c;
}

// What a terminal with xterm's rules shows after the bytes.
struct Term {
  // A colour of -1 is the terminal's default, which differs from every colour the writer sets.
  struct Shown {
    char32_t glyph = ' ';
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false, lineDrawing = false;
  };
  int rows, cols, row = 0, col = 0;
  // After a glyph in the last column the cursor stays there, and the wrap happens only when the
  // next glyph arrives.
  bool wrapPending = false, acs = false;
  Shown pen, last;
  std::vector<std::vector<Shown>> cells;
  Term(int r, int c) : rows(r), cols(c), cells(r, std::vector<Shown>(c)) {}

  // A wrap from the bottom row stays on that row, as scrolling is not modelled; the overwritten
  // cells would then show up in ExpectShows.
  void Put(char32_t g) {
    if (wrapPending) {
      wrapPending = false;
      col = 0;
      if (row < rows - 1) ++row;
    }
    Shown s = pen;
    s.glyph = g;
    s.lineDrawing = acs && g >= 0x5F && g <= 0x7E;
    cells[row][col] = s;
    last = s;
    if (col == cols - 1) wrapPending = true;
    else ++col;
  }
  // There is no case for switching off a single attribute: only 0 does that, and it clears the
  // colours too. A parameter the model does not know fails the test instead of being ignored.
  void Sgr(const std::vector<int>& ps) {
    for (int p : ps) {
      if (p == 0) pen = Shown{};
      else if (p == 1) pen.bold = true;
      else if (p == 5) pen.blink = true;
      else if (p == 7) pen.reverse = true;
      else if (p >= 30 && p <= 37) pen.fg = p - 30;
      else if (p >= 90 && p <= 97) pen.fg = p - 90 + 8;
      else if (p >= 40 && p <= 47) pen.bg = p - 40;
      else ADD_FAILURE() << "SGR " << p;
    }
  }
  void Play(const std::string& out) {
    for (size_t i = 0; i < out.size();) {
      const unsigned char b = static_cast<unsigned char>(out[i]);
      if (b == 0x1b && i + 2 < out.size() && out[i + 1] == '(') {
        acs = out[i + 2] == '0';
        i += 3;
      } else if (b == 0x1b && i + 1 < out.size() && out[i + 1] == '[') {
        size_t j = i + 2;
        // The list starts with one 0, so a sequence without numbers still has a first parameter.
        std::vector<int> ps(1, 0);
        bool any = false;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) {
          if (out[j] == ';') ps.push_back(0);
          else ps.back() = ps.back() * 10 + (out[j] - '0'), any = true;
          ++j;
        }
        ASSERT_LT(j, out.size());
        // A missing or zero count means 1, as in "\x1b[A".
        const int n = std::max(ps[0], 1);
        switch (out[j]) {
          case 'H': row = (ps.size() > 1 ? std::max(ps[0], 1) : 1) - 1, col = (ps.size() > 1 ? std::max(ps[1], 1) : 1) - 1; break;
          case 'G': col = n - 1; break;
          case 'd': row = n - 1; break;
          case 'C': col = std::min(cols - 1, col + n); break;
          case 'D': col = std::max(0, col - n); break;
          case 'A': row = std::max(0, row - 1); break;
          case 'b': for (int k = 0; k < n; ++k) Put(last.glyph); break;
          // The erase fills with the pen's background, which is what the bce capability promises.
          case 'J':
            for (auto& r : cells)
              for (auto& c : r) c = Shown{' ', -1, pen.bg};
            break;
          case 'm': Sgr(any || ps.size() > 1 ? ps : std::vector<int>{0}); break;
          default: ADD_FAILURE() << "sequence ending " << out[j];
        }
        // A repeat writes through Put, which may just have set the pending wrap, so it must not be
        // cleared after that one.
        if (out[j] != 'b') wrapPending = false;
        i = j + 1;
      } else if (b == '\b') {
        // With a wrap pending, a backspace only cancels it and the cursor stays in the last
        // column.
        if (wrapPending) wrapPending = false;
        else if (col > 0) --col;
        ++i;
      } else if (b == '\r') {
        col = 0, wrapPending = false, ++i;
      } else if (b == '\n') {
        // A line feed keeps the column, which is why the writer can go down and back with "\n\b".
        if (row < rows - 1) ++row;
        ++i;
      } else {
        char32_t cp = b;
        int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // The shift leaves just the data bits of the lead byte. For ─, E2 94 80, two bytes follow
        // and the mask is 0x0F, so 2, 0x14 and 0 combine to U+2500.
        if (more) cp = b & (0x3F >> more);
        for (int k = 1; k <= more; ++k) cp = (cp << 6) | (static_cast<unsigned char>(out[i + k]) & 0x3F);
        Put(cp);
        i += 1 + more;
      }
    }
  }
};

// Every shown cell is the console's cell, rows top.. on the terminal's rows 0..
// (a blank's foreground cannot be seen, and an erase leaves it to the terminal).
void ExpectShows(const Term& t, int top, const char* when) {
  for (int r = 0; r < t.rows && top + r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell want = Screen[top + r][c];
      const Term::Shown& got = t.cells[r][c];
      const char32_t glyph = want.ch == 0 ? U' ' : kCp437ToUnicode[want.ch];
      const bool blank = glyph == U' ' || glyph == 0xA0;
      // AnsiColour turns the PC's colour numbers into the terminal's: attribute 0x04, red, is sent
      // as 31.
      if (got.glyph != glyph || (!blank && got.fg != AnsiColour(want.attr & 15)) || got.bg != AnsiColour((want.attr >> 4) & 7) ||
          got.blink != ((want.attr & 0x80) != 0)) {
        ADD_FAILURE() << when << ": cell " << c + 1 << ", " << top + r + 1 << " shows U+" << std::hex
                      << static_cast<int>(got.glyph) << " " << got.fg << "/" << got.bg << " for byte "
                      << static_cast<int>(want.ch) << " attr " << static_cast<int>(want.attr);
        // One wrong cell is enough; going on could report up to 2000 of them.
        return;
      }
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
  // The fixed seed gives the same steps on each run of a build, so a failure can be repeated. The
  // loop stops at the first failure because later steps build on the same screen.
  std::mt19937 rng(7);
  Term t(kScreenRows, kScreenCols);
  t.Play(Write());
  ExpectShows(t, 0, "first paint");
  for (int step = 0; step < 300 && !HasFailure(); ++step) {
    // A few cells, a run of one kind, or a box: the shapes the editor makes.
    const int kind = static_cast<int>(rng() % 3);
    const uint8_t attr = static_cast<uint8_t>(rng() % 256), ch = static_cast<uint8_t>(rng() % 256);
    const int col = static_cast<int>(rng() % 80) + 1, row = static_cast<int>(rng() % 25) + 1;
    if (kind == 0) {
      for (int i = 0; i < 3; ++i)
        PutTextAt(static_cast<int>(rng() % 80) + 1, static_cast<int>(rng() % 25) + 1, static_cast<uint8_t>(rng() % 256),
                  std::string(1, static_cast<char>(rng() % 256)));
    } else if (kind == 1) {
      // Up to 89 characters, so a run may cross the end of its row and also test the wrap.
      PutTextAt(col, row, attr, std::string(rng() % 90, static_cast<char>(ch)));
    } else {
      // DrawFrame counts from 0, hence the - 1, and the minimums keep the box on the screen: from
      // row 23 it ends at min(28, 25) - 1, which is row 24.
      DrawFrame(row - 1, col - 1, std::min(row + 5, 25) - 1, std::min(col + 20, 80) - 1,
                rng() % 2 ? kSingleFrame : kDoubleFrame);
    }
    t.Play(Write());
    ExpectShows(t, 0, ("step " + std::to_string(step)).c_str());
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
  // The marker (black on light grey) moving over a light grey on black design.
  Term t(kScreenRows, kScreenCols);
  auto marker = [&](int col, int row) {
    ClearScreen();
    PutTextAt(col, row, 0x70, " ");
    return Write();
  };
  t.Play(marker(5, 5));
  // The cursor is left one column right of the last cell written, and each string starts from
  // there. After Right it is in column 7, so Left goes back two to 5, writes the marker in the
  // colours still set, then changes them once for the old cell in 6. Since the strings depend on
  // the move before, the order of the table matters.
  struct Move {
    int col, row;
    const char* bytes;
  } moves[] = {
      {6, 5, "\b\x1b[37;40m \x1b[30;47m "},         // Right: the old cell, then the new one beside it
      {5, 5, "\b\b \x1b[37;40m "},                  // Left: the new cell first, in the colours already set
      {5, 6, "\b\b \n\b\x1b[30;47m "},                // Down
      {5, 5, "\x1b[A\b \n\b\x1b[37;40m "},            // Up
      {15, 5, "\x1b[A\b \x1b[9C\x1b[30;47m "},         // Tab
      {80, 5, "\b\x1b[37;40m \x1b[80G\x1b[30;47m "},  // End: the last column
      {70, 5, "\x1b[70G \x1b[9C\x1b[37;40m "},         // from there the column is not trusted
  };
  for (const Move& m : moves) {
    const std::string out = marker(m.col, m.row);
    EXPECT_EQ(out, m.bytes) << "to " << m.col << ", " << m.row;
    t.Play(out);
    ExpectShows(t, 0, "after a move");
  }
  // Without a change in the cells not even a cursor move may go out.
  EXPECT_EQ(Write(), "") << "nothing changed, nothing sent";
}

TEST_F(WriterTest, FirstPaintErasesInTheCommonestBlankWhereTheTerminalAllows) {
  BlankScreen();
  PutTextAt(37, 4, 0x04, "T A L V O R");
  // Forgetting what the terminal shows makes the next Write a full paint, which is the only time
  // an erase pays off here.
  ForgetTerminal(pen);
  const std::string out = Write();
  // The colours come before the erase so that it leaves black cells; after that only the text is
  // sent, in red at row 4, column 37.
  EXPECT_EQ(out, "\x1b(B\x1b[0;30;40m\x1b[H\x1b[2J\x1b[4;37H\x1b[31mT A L V O R");
  // Without colour erase every blank is written, a run at a time.
  caps.bce = false;
  ForgetTerminal(pen);
  Term t(kScreenRows, kScreenCols);
  t.Play(Write());
  ExpectShows(t, 0, "written blanks");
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

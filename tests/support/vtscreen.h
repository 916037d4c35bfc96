// A small terminal with xterm's rules that plays output back, for checking
// what the cell writer sends: cursor moves, colours, attributes, the
// line-drawing set, repeats and erases (in the current background where the
// terminal has colour erase, else in the terminal's default colours).
// Header only, so that the benchmarks can replay streams too.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "console/colors.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/writer.h"

// Plays a terminal's output stream into a grid of cells and compares that grid with the console's
// own screen. Play splits the bytes into escape sequences, control characters and UTF-8 glyphs;
// Csi carries out cursor moves and erases, Sgr changes the pen, and Put stamps glyphs with it.
// Cursor, pen and character sets last from one Play to the next, so a stream may come in pieces if
// no sequence or glyph is cut between them. VtDiff looks at the cells alone, so a test has to
// check `error` as well. Rows and columns count from 0 here, while the sequences count from 1.
struct VtScreen {
  struct Shown {
    char32_t glyph = ' ';
    int fg = -1, bg = -1;  // -1: the terminal's default
    bool bold = false, blink = false, reverse = false, lineDrawing = false;
  };
  int rows, cols, row = 0, col = 0;
  bool bce = true;
  // G1 starts out as the line-drawing set, so a shift out selects it even if the stream never
  // designated it.
  bool wrapPending = false, g0Graphics = false, g1Graphics = true, shifted = false;
  // The pen's glyph is unused, as Put overwrites it in its copy; of `last`, only the glyph is
  // used, by the repeat sequence.
  Shown pen, last;
  std::vector<std::vector<Shown>> cells;
  std::string error;  // the first sequence it does not know, if any

  VtScreen(int r, int c, bool colourErase = true) : rows(r), cols(c), bce(colourErase), cells(r, std::vector<Shown>(c)) {}

  bool Graphics() const { return shifted ? g1Graphics : g0Graphics; }
  Shown Erased() const {
    Shown s;
    // Only the background comes from the pen: an erased cell never takes its foreground, bold,
    // blink or reverse.
    if (bce) s.bg = pen.bg;
    return s;
  }
  void ScrollUp() {
    cells.erase(cells.begin());
    cells.push_back(std::vector<Shown>(cols, Erased()));
  }
  void Put(char32_t g) {
    // The wrap is put off until the next glyph. In 80 columns a glyph at col 79 leaves the cursor
    // there, so the bottom right cell can be filled without scrolling the screen.
    if (wrapPending) {
      wrapPending = false;
      col = 0;
      if (row < rows - 1) ++row;
      else ScrollUp();
    }
    Shown s = pen;
    s.glyph = g;
    // The glyph stays the byte that was sent, such as 'q', and only this flag marks it as a line.
    // VtDiff does not read the flag, so it matches boxes sent as UTF-8.
    s.lineDrawing = Graphics() && g >= 0x5F && g <= 0x7E;
    cells[row][col] = s;
    last = s;
    if (col == cols - 1) wrapPending = true;
    else ++col;
  }
  void Erase(int r, int from, int to) {
    for (int c = std::max(from, 0); c < std::min(to, cols); ++c) cells[r][c] = Erased();
  }
  void Fail(const std::string& what) {
    if (error.empty()) error = what;
  }
  void Sgr(const std::vector<int>& ps) {
    for (size_t k = 0; k < ps.size(); ++k) {
      const int p = ps[k];
      if (p == 0) pen = Shown{};
      else if (p == 1) pen.bold = true;
      else if (p == 5) pen.blink = true;
      else if (p == 7) pen.reverse = true;
      else if (p == 22) pen.bold = false;
      else if (p == 25) pen.blink = false;
      else if (p == 27) pen.reverse = false;
      else if (p >= 30 && p <= 37) pen.fg = p - 30;
      else if (p == 39) pen.fg = -1;
      else if (p >= 90 && p <= 97) pen.fg = p - 90 + 8;
      else if (p >= 40 && p <= 47) pen.bg = p - 40;
      else if (p == 49) pen.bg = -1;
      else if (p >= 100 && p <= 107) pen.bg = p - 100 + 8;
      else if ((p == 38 || p == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
        (p == 38 ? pen.fg : pen.bg) = ps[k + 2];
        // Skips the 5 and the colour number, or they would be taken as attributes: in 38;5;7 the 7
        // would turn on reverse.
        k += 2;
      } else {
        Fail("SGR " + std::to_string(p));
      }
    }
  }
  void Csi(char final, bool priv, const std::vector<int>& ps, bool any) {
    // A missing or zero count means 1. 'J' and 'K' read ps[0] itself, since 0 is a mode of theirs.
    const int n = std::max(ps[0], 1);
    if (priv) return;  // modes: the cursor shown, the keypad, the mouse, the alternate screen
    switch (final) {
      case 'H':
      case 'f':
        // Positions beyond the edge stop at it: 30;100 on 25 rows of 80 columns gives row 24, col
        // 79.
        row = std::min(rows, std::max(ps[0], 1)) - 1;
        col = std::min(cols, ps.size() > 1 ? std::max(ps[1], 1) : 1) - 1;
        break;
      case 'G': col = std::min(cols, n) - 1; break;
      case 'd': row = std::min(rows, n) - 1; break;
      case 'C': col = std::min(cols - 1, col + n); break;
      case 'D': col = std::max(0, col - n); break;
      case 'A': row = std::max(0, row - n); break;
      case 'B': row = std::min(rows - 1, row + n); break;
      case 'b':
        // Goes through Put, so repeats wrap, scroll and take the pen as it is now, not as it was
        // for the first glyph.
        for (int k = 0; k < n; ++k) Put(last.glyph);
        break;
      case 'X': Erase(row, col, col + n); break;
      case 'K':
        if (ps[0] == 0) Erase(row, col, cols);
        else if (ps[0] == 1) Erase(row, 0, col + 1);
        else Erase(row, 0, cols);
        break;
      case 'J':
        if (ps[0] == 0) {
          Erase(row, col, cols);
          for (int r = row + 1; r < rows; ++r) Erase(r, 0, cols);
        } else if (ps[0] == 2 || ps[0] == 3) {
          for (int r = 0; r < rows; ++r) Erase(r, 0, cols);
        } else {
          Fail("CSI 1 J");
        }
        break;
      case 'm': Sgr(any || ps.size() > 1 ? ps : std::vector<int>{0}); break;
      case 'r':  // a scrolling region of the whole screen is no region
      case 't':  // window operations
      case 'l':
      case 'h': break;
      default: Fail(std::string("CSI ending ") + final);
    }
    // A colour change between the last column's glyph and the next must not lose the wrap, and a
    // repeat has just set its own.
    if (final != 'b' && final != 'm') wrapPending = false;
  }
  void Play(const std::string& out) {
    for (size_t i = 0; i < out.size();) {
      const unsigned char b = static_cast<unsigned char>(out[i]);
      // Needs all three bytes; a designation cut short falls to the general ESC branch below and
      // is reported there.
      if (b == 0x1b && i + 2 < out.size() && (out[i + 1] == '(' || out[i + 1] == ')')) {
        (out[i + 1] == '(' ? g0Graphics : g1Graphics) = out[i + 2] == '0';
        i += 3;
      } else if (b == 0x1b && i + 1 < out.size() && out[i + 1] == '[') {
        size_t j = i + 2;
        const bool priv = j < out.size() && (out[j] == '?' || out[j] == '>' || out[j] == '=');
        if (priv) ++j;
        // There is at least one parameter, so Csi may read ps[0] unchecked. "12;5" gives {12, 5},
        // "5;" gives {5, 0} and nothing at all gives {0}.
        std::vector<int> ps(1, 0);
        bool any = false;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) {
          if (out[j] == ';') ps.push_back(0);
          else ps.back() = ps.back() * 10 + (out[j] - '0'), any = true;
          ++j;
        }
        if (j >= out.size()) {
          Fail("an unfinished sequence");
          return;
        }
        Csi(out[j], priv, ps, any);
        i = j + 1;
      } else if (b == 0x1b && i + 1 < out.size()) {
        const char c = out[i + 1];
        if (c == 'M') {  // reverse index
          if (row > 0) --row;
          else Fail("a reverse index on the first row");
          wrapPending = false;
        } else if (c != '=' && c != '>' && c != '7' && c != '8') {
          Fail(std::string("ESC ") + c);
        }
        i += 2;
      } else if (b == '\b') {
        if (wrapPending) wrapPending = false;
        else if (col > 0) --col;
        ++i;
      } else if (b == '\r') {
        col = 0, wrapPending = false, ++i;
      } else if (b == '\n') {
        // A line feed keeps the column; going to the row's start takes a carriage return too.
        if (row < rows - 1) ++row;
        else ScrollUp();
        ++i;
      } else if (b == 0x0e || b == 0x0f) {
        shifted = b == 0x0e;
        ++i;
      } else if (b < 0x20) {
        if (b != 0 && b != 7) Fail("control " + std::to_string(b));
        ++i;  // pad characters and the bell
      } else {
        char32_t cp = b;
        const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload: E2 94 80 starts as 2, becomes 0x94 with the
        // second byte and 0x2500 with the third.
        if (more) cp = b & (0x3F >> more);
        for (int k = 1; k <= more && i + k < out.size(); ++k)
          cp = (cp << 6) | (static_cast<unsigned char>(out[i + k]) & 0x3F);
        Put(cp);
        i += 1 + more;
      }
    }
  }
};

// The first cell of the terminal's rows 0.. that does not show the console's
// rows top.. as a terminal of that colour mode would (UTF-8 glyphs), or "".
// A blank's foreground cannot be seen, so only its background counts (and
// under reverse video both).
inline std::string VtDiff(const VtScreen& t, const Cell (&screen)[kScreenRows][kScreenCols], int top,
                          ColourMode mode = ColourMode::Sixteen) {
  for (int r = 0; r < t.rows && top + r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols && c < t.cols; ++c) {
      const Cell want = screen[top + r][c];
      const VtScreen::Shown& got = t.cells[r][c];
      const char32_t glyph = want.ch == 0 ? U' ' : kCp437ToUnicode[want.ch];
      // Attribute 0x9E is foreground 14 on background 1, with the top bit for blink.
      const int fg = want.attr & 15, bg = (want.attr >> 4) & 7;
      VtScreen::Shown w;
      w.glyph = glyph;
      w.blink = (want.attr & 0x80) != 0;
      if (mode == ColourMode::Sixteen) {
        w.fg = AnsiColour(fg), w.bg = AnsiColour(bg);
      } else if (mode == ColourMode::Eight) {
        // Eight colours show a bright foreground as bold: 14 becomes colour 6 and bold.
        w.fg = AnsiColour(fg & 7), w.bg = AnsiColour(bg), w.bold = (fg & 8) != 0;
      } else {
        // Without colours both stay at -1, and any background but 0 is expected as reverse video.
        w.reverse = bg != 0, w.bold = (fg & 8) != 0;
      }
      // The no-break space draws nothing either, so it counts as a blank.
      const bool blank = (glyph == U' ' || glyph == 0xA0) && !w.reverse;
      const bool same = got.glyph == w.glyph && got.bg == w.bg && got.blink == w.blink && got.reverse == w.reverse &&
                        (blank || (got.fg == w.fg && got.bold == w.bold));
      if (!same)
        return "cell " + std::to_string(c + 1) + ", " + std::to_string(top + r + 1) + " shows U+" +
               std::to_string(static_cast<unsigned>(got.glyph)) + " fg " + std::to_string(got.fg) + " bg " +
               std::to_string(got.bg) + (got.bold ? " bold" : "") + (got.reverse ? " reverse" : "") +
               (got.blink ? " blink" : "") + " for byte " + std::to_string(want.ch) + " attr " +
               std::to_string(want.attr);
    }
  return "";
}

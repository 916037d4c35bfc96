#include "console/writer.h"

#include <cstdint>
#include <cstring>

#include "console/charset.h"
#include "console/colors.h"
#include "console/cp437.h"

namespace {
struct Style {
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false;
};

Style StyleOf(uint8_t attr, ColourMode mode) {
  Style s;
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  s.blink = (attr & 0x80) != 0;
  switch (mode) {
    case ColourMode::Sixteen:
      s.fg = AnsiColour(fg);
      s.bg = AnsiColour(bg);
      break;
    case ColourMode::Eight:
      s.fg = AnsiColour(fg & 7);
      s.bg = AnsiColour(bg);
      s.bold = (fg & 8) != 0;
      break;
    case ColourMode::Mono:
      s.reverse = bg != 0;
      s.bold = (fg & 8) != 0;
      break;
  }
  return s;
}

bool SameStyle(const WriterState& st, const Style& s) {
  return st.styleKnown && st.fg == s.fg && st.bg == s.bg && st.bold == s.bold && st.blink == s.blink &&
         st.reverse == s.reverse;
}

// The parameters of a lone SGR sequence (ESC [ digits and ; m), or false.
bool SgrParams(const std::string& s, size_t from, std::string& params) {
  if (s.size() < from + 3 || s.compare(from, 2, "\x1b[") != 0 || s.back() != 'm') return false;
  params = s.substr(from + 2, s.size() - from - 3);
  for (char c : params)
    if (!(c >= '0' && c <= '9') && c != ';') return false;
  if (params.empty()) params = "0";
  return true;
}

void SetStyle(WriterState& st, const OutputCaps& caps, const Style& s, std::string& out) {
  if (SameStyle(st, s)) return;
  std::string seq;
  if (!st.styleKnown || (st.bold && !s.bold) || (st.blink && !s.blink) || (st.reverse && !s.reverse)) {
    // Attributes go off only all together.
    seq = caps.sgr0;
    if (st.acs && !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos) st.acs = false;
    st.bold = st.blink = st.reverse = false;
    st.fg = st.bg = -1;
    st.styleKnown = true;
  }
  if (s.bold && !st.bold) seq = JoinSgr(seq, caps.bold);
  if (s.blink && !st.blink) seq = JoinSgr(seq, caps.blink);
  if (s.reverse && !st.reverse) seq = JoinSgr(seq, caps.reverse);
  if (s.fg >= 0 && s.fg != st.fg) seq = JoinSgr(seq, caps.fg[s.fg]);
  if (s.bg >= 0 && s.bg != st.bg) seq = JoinSgr(seq, caps.bg[s.bg & 7]);
  out += seq;
  st.fg = s.fg;
  st.bg = s.bg;
  st.bold = s.bold;
  st.blink = s.blink;
  st.reverse = s.reverse;
}

void Charset(WriterState& st, const OutputCaps& caps, bool acs, std::string& out) {
  if (acs == st.acs) return;
  out += acs ? caps.smacs : caps.rmacs;
  st.acs = acs;
}

// The glyph's bytes; a one-byte glyph sets `plain`.
void PutGlyph(WriterState& st, const OutputCaps& caps, uint8_t ch, std::string& out) {
  if (caps.glyphs == GlyphOut::Utf8) {
    out += ch == 0 ? std::string(" ") : Cp437ToUtf8(ch);
    return;
  }
  bool lineDrawing = false;
  char c = GlyphStandIn(ch, lineDrawing);
  if (lineDrawing && caps.acs[static_cast<unsigned char>(c)] && !caps.smacs.empty()) {
    Charset(st, caps, true, out);
    out += caps.acs[static_cast<unsigned char>(c)];
    return;
  }
  if (lineDrawing) c = std::strchr("lkmjtuvwn", c) ? '+' : c == 'q' ? '-' : c == 'x' ? '|' : '#';
  Charset(st, caps, false, out);
  out += c;
}

// A glyph of one plain byte with the charset as it is: safe to write again
// in place of a move.
bool Plain(const WriterState& st, const OutputCaps& caps, uint8_t ch) {
  if (st.acs) return false;
  if (caps.glyphs == GlyphOut::Utf8) return ch == 0 || (ch >= 0x20 && ch < 0x7F);
  bool lineDrawing = false;
  GlyphStandIn(ch, lineDrawing);
  return !lineDrawing;
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

void Consider(std::string& best, bool& have, const std::string& candidate) {
  if (!have || candidate.size() < best.size()) {
    best = candidate;
    have = true;
  }
}

// Moves along the row from `from` (-1 unknown) to `col`; false when none.
bool Across(const OutputCaps& caps, int from, int col, std::string& best) {
  bool have = false;
  if (from == col) {
    best.clear();
    return true;
  }
  if (col == 0 && !caps.cr.empty()) Consider(best, have, caps.cr);
  if (std::string s = caps.param(Param::Hpa, col, 0); !s.empty()) Consider(best, have, s);
  if (from < 0) {
    if (!caps.cr.empty())
      if (std::string s = caps.param(Param::Cuf, col, 0); !s.empty()) Consider(best, have, caps.cr + s);
    return have;
  }
  if (col < from) {
    if (!caps.bs.empty() && from - col <= 4) Consider(best, have, Repeat(caps.bs, from - col));
    if (std::string s = caps.param(Param::Cub, from - col, 0); !s.empty()) Consider(best, have, s);
  } else if (std::string s = caps.param(Param::Cuf, col - from, 0); !s.empty()) {
    Consider(best, have, s);
  }
  return have;
}

// Moves up or down the column from row `from` to `row`; false when none.
bool Along(const OutputCaps& caps, int from, int row, std::string& best) {
  bool have = false;
  if (from == row) {
    best.clear();
    return true;
  }
  // A line feed on the last row or a reverse index on the first would scroll.
  if (!caps.lf.empty() && row > from && row - from <= 2 && row < caps.rows)
    Consider(best, have, Repeat(caps.lf, row - from));
  if (!caps.up.empty() && row == from - 1 && from > 0) Consider(best, have, caps.up);
  if (std::string s = caps.param(Param::Vpa, row, 0); !s.empty()) Consider(best, have, s);
  return have;
}
}  // namespace

std::string JoinSgr(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const size_t at = a.rfind("\x1b[");
  std::string pa, pb;
  if (at == std::string::npos || !SgrParams(a, at, pa) || !SgrParams(b, 0, pb)) return a + b;
  return a.substr(0, at) + "\x1b[" + pa + ";" + pb + "m";
}

void ForgetTerminal(WriterState& st) {
  st.row = st.col = -1;
  st.styleKnown = false;
  st.acs = false;
  st.shownValid = false;
}

void MoveTo(WriterState& st, const OutputCaps& caps, int row, int col, std::string& out) {
  if (st.row == row && st.col == col) return;
  std::string best = caps.param(Param::Cup, row, col);
  if (st.row >= 0) {
    std::string v, h;
    // Down or up keeps the column, even an unknown one.
    if (Along(caps, st.row, row, v) && Across(caps, st.col, col, h) && v.size() + h.size() < best.size())
      best = v + h;
  }
  // Moving in the alternate character set is fine; only glyphs care.
  out += best;
  st.row = row;
  st.col = col;
}

void ResetStyle(WriterState& st, const OutputCaps& caps, std::string& out) {
  Charset(st, caps, false, out);
  if (!st.styleKnown || st.fg >= 0 || st.bg >= 0 || st.bold || st.blink || st.reverse) out += caps.sgr0;
  st.styleKnown = true;
  st.fg = st.bg = -1;
  st.bold = st.blink = st.reverse = false;
}

namespace {
// A terminal whose erase takes the current background: the whole screen
// painted first in the commonest blank, where most cells are that blank and
// the window is the console's, so nothing beyond it changes colour.
void EraseFirst(WriterState& st, const OutputCaps& caps, const Cell (&screen)[kScreenRows][kScreenCols], int top,
                int count, std::string& out) {
  if (!caps.bce || caps.clear.empty() || caps.colours == ColourMode::Mono || caps.cols != kScreenCols ||
      caps.rows != count)
    return;
  int often[256] = {};
  for (int r = top; r < top + count; ++r)
    for (int c = 0; c < kScreenCols; ++c)
      if (screen[r][c].ch == ' ') ++often[screen[r][c].attr];
  int best = 0;
  for (int a = 1; a < 256; ++a)
    if (often[a] > often[best]) best = a;
  const Style s = StyleOf(static_cast<uint8_t>(best), caps.colours);
  if (often[best] * 2 < count * kScreenCols || s.bold || s.blink || s.reverse) return;
  SetStyle(st, caps, s, out);
  out += caps.clear;
  st.row = st.col = 0;
  for (int r = 0; r < count; ++r)
    for (int c = 0; c < kScreenCols; ++c) st.shown[r][c] = Cell{' ', static_cast<uint8_t>(best)};
  st.shownValid = true;
}
}  // namespace

void WriteScreen(WriterState& st, const OutputCaps& caps, const Cell (&screen)[kScreenRows][kScreenCols], int top,
                 int count, int cursorRow, int cursorCol, std::string& out) {
  if (top + count > kScreenRows) count = kScreenRows - top;
  const int cells = count * kScreenCols;
  auto want = [&](int i) { return screen[top + i / kScreenCols][i % kScreenCols]; };
  auto changed = [&](int i) { return !st.shownValid || !(st.shown[i / kScreenCols][i % kScreenCols] == want(i)); };
  auto shown = [&](int i) -> Cell& { return st.shown[i / kScreenCols][i % kScreenCols]; };
  // A repeat runs on into the next row only where the terminal's rows are
  // the console's and wrap at its last column.
  if (!st.shownValid) EraseFirst(st, caps, screen, top, count, out);
  for (int i = 0; i < cells; ++i) {
    if (!changed(i)) continue;
    const int r = i / kScreenCols, c = i % kScreenCols;
    const Cell cell = want(i);
    const Style s = StyleOf(cell.attr, caps.colours);
    const bool lastCell = r == caps.rows - 1 && c == caps.cols - 1;
    if (lastCell && caps.lastCellScrolls) {
      shown(i) = cell;
      continue;
    }
    // A short gap of cells that look as the pen writes anyway costs less
    // written again than jumped over.
    if (st.row == r && st.col >= 0 && st.col < c && c - st.col <= 3 && SameStyle(st, s)) {
      bool cheap = true;
      for (int g = st.col; g < c && cheap; ++g)
        cheap = SameStyle(st, StyleOf(screen[top + r][g].attr, caps.colours)) && Plain(st, caps, screen[top + r][g].ch);
      if (cheap) {
        for (int g = st.col; g < c; ++g) PutGlyph(st, caps, screen[top + r][g].ch, out);
        st.col = c;
      }
    }
    MoveTo(st, caps, r, c, out);
    SetStyle(st, caps, s, out);
    // A run of the same character goes out as one repeat where the terminal
    // has it.
    // Not into the next row, nor with a glyph of several bytes: terminals
    // that take the sequence (tmux among them) repeat neither.
    const int rowEnd = (r + 1) * kScreenCols;
    int run = 1;
    while (i + run < rowEnd && changed(i + run) && want(i + run) == cell) ++run;
    if (caps.lastCellScrolls && r == caps.rows - 1 && c + run > caps.cols - 1) run = caps.cols - 1 - c;
    std::string rep;
    if (run >= 5 && Plain(st, caps, cell.ch)) rep = caps.param(Param::Rep, cell.ch == 0 ? ' ' : cell.ch, run);
    if (rep.empty()) run = 1;
    if (run > 1) {
      out += rep;
    } else {
      PutGlyph(st, caps, cell.ch, out);
    }
    for (int k = 0; k < run; ++k) shown(i + k) = cell;
    i += run - 1;
    // On the terminal's last column the cursor waits to wrap: where it is
    // then differs between terminals.
    const int endCol = i % kScreenCols;
    st.row = i / kScreenCols;
    st.col = endCol + 1 >= caps.cols ? -1 : endCol + 1;
  }
  st.shownValid = true;
  if (cursorRow >= 0) MoveTo(st, caps, cursorRow, cursorCol, out);
}

void AfterClear(WriterState& st) {
  ForgetTerminal(st);
  st.row = st.col = 0;
  st.styleKnown = true;
  st.fg = st.bg = -1;
  st.bold = st.blink = st.reverse = st.acs = false;
}

void WriteText(WriterState& st, const OutputCaps& caps, int row, int col, const std::string& cp437, std::string& out) {
  if (row < 0 || row >= caps.rows || col >= caps.cols || cp437.empty()) return;
  MoveTo(st, caps, row, col, out);
  if (!st.styleKnown || st.fg >= 0 || st.bg >= 0 || st.bold || st.blink || st.reverse) ResetStyle(st, caps, out);
  for (unsigned char ch : cp437) {
    if (col >= caps.cols || (caps.lastCellScrolls && row == caps.rows - 1 && col == caps.cols - 1)) break;
    PutGlyph(st, caps, ch, out);
    ++col;
  }
  st.col = col >= caps.cols ? -1 : col;
}

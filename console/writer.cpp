#include "console/writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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

// Glyphs that show no foreground: NUL and the space look the same.
bool Blank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 0xFF; }
bool SameGlyph(uint8_t a, uint8_t b) { return a == b || ((a == 0 || a == ' ') && (b == 0 || b == ' ')); }

// A blank's foreground cannot be seen, save under reverse video where it is
// the background.
bool Looks(const Cell& a, const Cell& b, ColourMode mode) {
  if (a == b) return true;
  if (!Blank(a.ch) || !SameGlyph(a.ch, b.ch)) return false;
  const Style x = StyleOf(a.attr, mode), y = StyleOf(b.attr, mode);
  return x.bg == y.bg && x.blink == y.blink && x.reverse == y.reverse &&
         (!x.reverse || (x.fg == y.fg && x.bold == y.bold));
}

// Cells that one pen writes.
bool SamePen(const Cell& a, const Cell& b, ColourMode mode) {
  return a.attr == b.attr || (Blank(a.ch) && Blank(b.ch) && Looks(Cell{' ', a.attr}, Cell{' ', b.attr}, mode));
}

// The pen writes the blank as it is, whatever its foreground.
bool BlankFits(const WriterState& st, const Style& s) {
  return st.styleKnown && !s.reverse && st.bg == s.bg && st.blink == s.blink && st.reverse == s.reverse;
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

// For a blank: the foreground and bold stay as they are, or go with a reset.
void SetBlankStyle(WriterState& st, const OutputCaps& caps, Style s, std::string& out) {
  if (BlankFits(st, s)) return;
  if (!s.reverse) {
    const bool reset = !st.styleKnown || (st.blink && !s.blink) || (st.reverse && !s.reverse);
    s.fg = reset ? -1 : st.fg;
    s.bold = reset ? false : st.bold;
  }
  SetStyle(st, caps, s, out);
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
// One update: the console rows top .. top + count - 1 against what the
// terminal shows, cells numbered from 0 along the rows.
struct Update {
  const OutputCaps& caps;
  const Cell (&screen)[kScreenRows][kScreenCols];
  int top, count;
  Cell Want(int i) const { return screen[top + i / kScreenCols][i % kScreenCols]; }
};

Cell& ShownAt(WriterState& st, int i) { return st.shown[i / kScreenCols][i % kScreenCols]; }
bool Changed(const WriterState& st, const Update& u, int i) {
  return !st.shownValid || !Looks(st.shown[i / kScreenCols][i % kScreenCols], u.Want(i), u.caps.colours);
}

// An erase now leaves blanks that look as `s` wants: the terminal erases in
// the current background (or has no colours at all), and neither the blank
// nor the pen blinks or is reversed.
bool EraseGives(const WriterState& st, const OutputCaps& caps, const Style& s) {
  if (s.reverse || s.blink || !st.styleKnown || st.reverse || st.blink) return false;
  if (caps.colours == ColourMode::Mono) return true;
  return caps.bce && s.bg >= 0 && st.bg == s.bg;
}
bool CanErase(const OutputCaps& caps, const Style& s) {
  return !s.reverse && !s.blink && (caps.bce || caps.colours == ColourMode::Mono);
}

// Where most of the window changes into one blank: the whole screen erased
// in it first, where the window is the console's, so nothing beyond it goes.
void EraseFirst(WriterState& st, const Update& u, std::string& out) {
  const OutputCaps& caps = u.caps;
  if (caps.clear.empty() || caps.cols != kScreenCols || caps.rows != u.count) return;
  const int cells = u.count * kScreenCols;
  int often[256] = {}, changed = 0;
  for (int i = 0; i < cells; ++i) {
    if (Changed(st, u, i)) ++changed;
    const Cell c = u.Want(i);
    if (c.ch == 0 || c.ch == ' ') ++often[c.attr & 0xF0];
  }
  int best = 0;
  for (int a = 0x10; a < 256; a += 0x10)
    if (often[a] > often[best]) best = a;
  const Cell blank{' ', static_cast<uint8_t>(best)};
  const Style s = StyleOf(blank.attr, caps.colours);
  // Cells written afterwards: those that are not the blank.
  if (!CanErase(caps, s) || cells - often[best] + static_cast<int>(caps.clear.size()) >= changed) return;
  SetBlankStyle(st, caps, s, out);
  if (!EraseGives(st, caps, s)) return;
  out += caps.clear;
  st.row = st.col = 0;
  for (int i = 0; i < cells; ++i) ShownAt(st, i) = blank;
  st.shownValid = true;
}

// At changed blank i: everything from it to the end of the row (or of the
// window) that wants the same blank is erased in one go, where that costs
// less than writing the changed cells among them. True when done.
bool EraseFrom(WriterState& st, const Update& u, int i, std::string& out) {
  const OutputCaps& caps = u.caps;
  const Cell cell = u.Want(i);
  if (!st.shownValid || !Blank(cell.ch) || cell.ch == 0xFF || caps.cols != kScreenCols) return false;
  const Style s = StyleOf(cell.attr, caps.colours);
  if (!CanErase(caps, s)) return false;
  const int cells = u.count * kScreenCols, rowEnd = (i / kScreenCols + 1) * kScreenCols;
  // How far the blank reaches, and how many changed cells that covers.
  int end = i, changed = 0;
  while (end < cells && Looks(u.Want(end), cell, caps.colours)) changed += Changed(st, u, end++);
  const bool toScreenEnd = end == cells && caps.rows == u.count && !caps.ed.empty();
  std::string erase;
  int upTo = 0;
  if (toScreenEnd && (i % kScreenCols != 0 || end - i > kScreenCols)) {
    erase = caps.ed, upTo = cells;
  } else if (end >= rowEnd && !caps.el.empty()) {
    erase = caps.el, upTo = rowEnd;
    changed = 0;
    for (int k = i; k < rowEnd; ++k) changed += Changed(st, u, k);
  } else if (end - i >= 4) {
    erase = caps.param(Param::Ech, std::min(end, rowEnd) - i, 0), upTo = std::min(end, rowEnd);
    changed = 0;
    for (int k = i; k < upTo; ++k) changed += Changed(st, u, k);
    // The cursor stays, so the next cell needs a move.
    if (!erase.empty() && upTo < rowEnd) changed -= 3;
  }
  if (erase.empty() || changed <= static_cast<int>(erase.size())) return false;
  std::string style;
  WriterState trial = st;
  SetBlankStyle(trial, caps, s, style);
  if (!EraseGives(trial, caps, s)) return false;
  MoveTo(st, caps, i / kScreenCols, i % kScreenCols, out);
  SetBlankStyle(st, caps, s, out);
  out += erase;
  for (int k = i; k < upTo; ++k)
    if (Changed(st, u, k)) ShownAt(st, k) = cell;
  return true;
}

// Writes the changed cells of row-order span [from, to) of one row.
void WriteSpan(WriterState& st, const Update& u, int from, int to, std::string& out) {
  const OutputCaps& caps = u.caps;
  for (int i = from; i < to; ++i) {
    if (!Changed(st, u, i)) continue;
    const int r = i / kScreenCols, c = i % kScreenCols;
    const Cell cell = u.Want(i);
    const Style s = StyleOf(cell.attr, caps.colours);
    const bool blank = Blank(cell.ch);
    const bool lastCell = r == caps.rows - 1 && c == caps.cols - 1;
    if (lastCell && caps.lastCellScrolls) {
      ShownAt(st, i) = cell;
      continue;
    }
    if (EraseFrom(st, u, i, out)) continue;
    // A short gap of cells that look as the pen writes anyway costs less
    // written again than jumped over.
    if (st.row == r && st.col >= 0 && st.col < c && c - st.col <= 3 && (blank ? BlankFits(st, s) : SameStyle(st, s))) {
      bool cheap = true;
      for (int g = st.col; g < c && cheap; ++g) {
        const Cell gap = u.screen[u.top + r][g];
        const Style gs = StyleOf(gap.attr, caps.colours);
        cheap = (Blank(gap.ch) ? BlankFits(st, gs) : SameStyle(st, gs)) && Plain(st, caps, gap.ch);
      }
      if (cheap) {
        for (int g = st.col; g < c; ++g) PutGlyph(st, caps, u.screen[u.top + r][g].ch, out);
        st.col = c;
      }
    }
    MoveTo(st, caps, r, c, out);
    if (blank) SetBlankStyle(st, caps, s, out);
    else SetStyle(st, caps, s, out);
    // A run of the same character goes out as one repeat where the terminal
    // has it.
    // Not into the next row, nor with a glyph of several bytes: terminals
    // that take the sequence (tmux among them) repeat neither.
    const int rowEnd = (r + 1) * kScreenCols;
    int run = 1;
    while (i + run < rowEnd && i + run < to && Changed(st, u, i + run) && Looks(u.Want(i + run), cell, caps.colours))
      ++run;
    if (caps.lastCellScrolls && r == caps.rows - 1 && c + run > caps.cols - 1) run = caps.cols - 1 - c;
    std::string rep;
    if (run >= 5 && Plain(st, caps, cell.ch)) rep = caps.param(Param::Rep, cell.ch == 0 ? ' ' : cell.ch, run);
    if (rep.empty()) run = 1;
    if (run > 1) {
      out += rep;
    } else {
      PutGlyph(st, caps, cell.ch, out);
    }
    for (int k = 0; k < run; ++k) ShownAt(st, i + k) = u.Want(i + k);
    i += run - 1;
    // On the terminal's last column the cursor waits to wrap: where it is
    // then differs between terminals.
    const int endCol = i % kScreenCols;
    st.row = i / kScreenCols;
    st.col = endCol + 1 >= caps.cols ? -1 : endCol + 1;
  }
}

// Changed cells side by side in one row.
struct Span {
  int from, to;
};

void WriteSpans(WriterState& st, const Update& u, const std::vector<Span>& order, std::string& out) {
  for (const Span& p : order) WriteSpan(st, u, p.from, p.to, out);
}

// The order of the spans that costs the fewest bytes, where there are few
// (a marker's move, a typed character): each order tried, the rows' order
// kept on a tie. Larger updates go in the rows' order, so text comes out
// as it reads.
std::vector<Span> CheapestOrder(const WriterState& st, const Update& u, const std::vector<Span>& spans) {
  if (spans.size() <= 1 || spans.size() > 5) return spans;
  auto cost = [&](const std::vector<Span>& order) {
    WriterState trial = st;
    std::string out;
    WriteSpans(trial, u, order, out);
    return out.size();
  };
  std::vector<Span> best = spans;
  size_t bestCost = cost(spans);
  std::vector<int> idx(spans.size());
  for (size_t k = 0; k < idx.size(); ++k) idx[k] = static_cast<int>(k);
  while (std::next_permutation(idx.begin(), idx.end())) {
    std::vector<Span> order;
    for (int k : idx) order.push_back(spans[static_cast<size_t>(k)]);
    const size_t c = cost(order);
    if (c < bestCost) bestCost = c, best = order;
  }
  return best;
}
}  // namespace

void WriteScreen(WriterState& st, const OutputCaps& caps, const Cell (&screen)[kScreenRows][kScreenCols], int top,
                 int count, int cursorRow, int cursorCol, std::string& out) {
  if (top + count > kScreenRows) count = kScreenRows - top;
  const Update u{caps, screen, top, count};
  EraseFirst(st, u, out);
  std::vector<Span> spans;
  const int cells = count * kScreenCols;
  if (st.shownValid) {
    for (int i = 0; i < cells; ++i) {
      if (!Changed(st, u, i)) continue;
      // A span ends where the colours change, so that its neighbours may
      // come first.
      int end = i + 1;
      while (end < cells && end % kScreenCols != 0 && Changed(st, u, end) && SamePen(u.Want(end - 1), u.Want(end), caps.colours))
        ++end;
      spans.push_back({i, end});
      i = end - 1;
    }
    WriteSpans(st, u, CheapestOrder(st, u, spans), out);
  } else {
    WriteSpan(st, u, 0, cells, out);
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

#include "design/picture.h"

#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "console/cp437.h"
#include "design/paint.h"

namespace {

constexpr int W = kPictureCellWidth, H = kPictureCellHeight;
// Frame lines: their thickness, and half the gap of a double line.
constexpr int kLine = 2, kGap = 3;

std::string Num(int v) { return std::to_string(v); }

void Rect(std::string& out, int x, int y, int w, int h, const std::string& fill, const char* extra = "") {
  if (w <= 0 || h <= 0) return;
  out += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
         Num(h) + "\" fill=\"" + fill + "\"" + extra + "/>";
}

// The arms of the frame glyphs 0xB3..0xDA: up, down, left, right; 0 none,
// 1 single, 2 double.
const char* const kArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // B3..BC
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // BD..C6
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // C7..D0
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D1..DA
};

// One arm of a frame glyph in the cell at (x, y): `dir` 0 up, 1 down, 2 left,
// 3 right. A double arm's two lines stop where the crossing arms need room.
void Arm(std::string& out, int x, int y, const char* arms, int dir, const std::string& fill) {
  const int style = arms[dir] - '0';
  if (style == 0) return;
  const bool vertical = dir < 2;
  const int cx = x + W / 2, cy = y + H / 2;
  // The arms across this one, on its either side (up/down for a horizontal arm).
  const int sideA = arms[vertical ? 2 : 0] - '0', sideB = arms[vertical ? 3 : 1] - '0';
  auto span = [&](int near, int offset) {
    // From `near` pixels past the centre (negative: short of it) out to the cell's edge.
    const int c = vertical ? cy : cx, edge = vertical ? (dir == 0 ? y : y + H) : (dir == 2 ? x : x + W);
    const int from = (dir == 0 || dir == 2) ? c + near : c - near;
    const int lo = std::min(from, edge), hi = std::max(from, edge);
    if (vertical)
      Rect(out, cx + offset - kLine / 2, lo, kLine, hi - lo, fill);
    else
      Rect(out, lo, cy + offset - kLine / 2, hi - lo, kLine, fill);
  };
  const int crossing = std::max(sideA, sideB);
  if (style == 1) {
    span(crossing == 2 ? -kGap : kLine / 2, 0);
    return;
  }
  for (int offset : {-kGap, kGap}) {
    const int mySide = offset < 0 ? sideA : sideB, otherSide = offset < 0 ? sideB : sideA;
    int near;
    if (mySide)
      near = mySide == 2 ? -kGap : -kLine / 2;  // stop at the crossing arm
    else if (otherSide)
      near = otherSide == 2 ? kGap + kLine / 2 : kLine / 2;  // run round to its far line
    else
      near = 0;
    span(near, offset);
  }
}

bool Blank(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

void AppendEscaped(std::string& out, uint8_t ch) {
  switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += Cp437ToUtf8(ch);
  }
}

}  // namespace

std::string PictureColour(int colour) {
  static const char* const kRgb[16] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                       "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                       "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
  return kRgb[colour & 15];
}

std::string DesignSvg(const DesignModel& design) {
  InitConsole();
  PaintDesign(design);
  const int width = W * kScreenCols, height = H * kScreenRows;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" +
                    Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) +
                    "\" shape-rendering=\"crispEdges\">\n";
  // Backgrounds, a run of one colour per rectangle; a background 8..15 (which
  // blinks on a terminal) in its bright colour.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols;) {
      const int bg = (CellAt(col, row).attr >> 4) & 15;
      int end = col;
      while (end < kScreenCols && ((CellAt(end + 1, row).attr >> 4) & 15) == bg) ++end;
      Rect(out, (col - 1) * W, (row - 1) * H, (end - col + 1) * W, H, PictureColour(bg));
      col = end + 1;
    }
    out += "\n";
  }
  // Frames and blocks as shapes.
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell c = CellAt(col, row);
      const std::string fg = PictureColour(c.attr & 15);
      const int x = (col - 1) * W, y = (row - 1) * H;
      if (c.ch >= 0xB3 && c.ch <= 0xDA) {
        for (int dir = 0; dir < 4; ++dir) Arm(out, x, y, kArms[c.ch - 0xB3], dir, fg);
      } else if (c.ch >= 0xB0 && c.ch <= 0xB2) {
        const char* opacity[] = {" fill-opacity=\"0.25\"", " fill-opacity=\"0.5\"", " fill-opacity=\"0.75\""};
        Rect(out, x, y, W, H, fg, opacity[c.ch - 0xB0]);
      } else if (c.ch == 0xDB) {
        Rect(out, x, y, W, H, fg);
      } else if (c.ch == 0xDC) {
        Rect(out, x, y + H / 2, W, H / 2, fg);
      } else if (c.ch == 0xDD) {
        Rect(out, x, y, W / 2, H, fg);
      } else if (c.ch == 0xDE) {
        Rect(out, x + W / 2, y, W / 2, H, fg);
      } else if (c.ch == 0xDF) {
        Rect(out, x, y, W, H / 2, fg);
      }
    }
  out += "\n<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"16\">\n";
  // The other glyphs as text, each at its cell, a run of one colour per element.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols;) {
      const Cell c = CellAt(col, row);
      const bool shape = c.ch >= 0xB0 && c.ch <= 0xDF;
      if (Blank(c.ch) || shape) {
        ++col;
        continue;
      }
      std::string xs, glyphs;
      int end = col;
      for (; end <= kScreenCols; ++end) {
        const Cell e = CellAt(end, row);
        if ((e.attr & 15) != (c.attr & 15) || Blank(e.ch) || (e.ch >= 0xB0 && e.ch <= 0xDF)) break;
        xs += (xs.empty() ? "" : " ") + Num((end - 1) * W + W / 2);
        AppendEscaped(glyphs, e.ch);
      }
      out += "<text x=\"" + xs + "\" y=\"" + Num((row - 1) * H + 15) + "\" text-anchor=\"middle\" fill=\"" +
             PictureColour(c.attr & 15) + "\">" + glyphs + "</text>\n";
      col = end;
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

std::string DesignHtml(const DesignModel& design, const std::string& title) {
  std::string t;
  for (char ch : title) t += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : std::string(1, ch);
  return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + t +
         "</title>\n<style>body { margin: 0; } svg { display: block; }</style>\n</head>\n<body>\n" +
         DesignSvg(design) + "</body>\n</html>\n";
}

// The cells of the console as terminal output: only what changed, each cell
// written with its own glyph and colours (never left to the terminal's
// default colours), colours set in one sequence where the terminal's ones
// combine, the cheapest move between cells, and no reset after each update.
// A blank shows no foreground, so a blank is as it should be when its glyph
// and background are; blanks are erased rather than written where the
// terminal erases in the current background. The terminal's sequences come from terminfo through OutputCaps, so
// this part needs no terminal and is tested on its own.
#pragma once
#include <string>

#include "console/console.h"

enum class ColourMode { Mono, Eight, Sixteen };
enum class GlyphOut { Utf8, LineDrawing };

enum class Param { Cup, Hpa, Vpa, Cuf, Cub, Rep, Ech };

struct OutputCaps {
  // A parameterised sequence ("" when the terminal has none): Cup (row, col),
  // Hpa (col), Vpa (row), Cuf/Cub (count), Rep (character, count), Ech
  // (count: erase from the cursor on, which stays); 0-based.
  std::string (*param)(Param which, int a, int b) = nullptr;
  std::string cr, bs, lf, up;  // lf only where "\n" moves straight down
  std::string sgr0, bold, blink, reverse;
  std::string fg[16], bg[8];  // ANSI colour numbers (8..15 the bright ones)
  std::string smacs, rmacs;
  char acs[128] = {};  // the terminal's character for a line-drawing one; 0 none
  ColourMode colours = ColourMode::Sixteen;
  GlyphOut glyphs = GlyphOut::Utf8;
  int cols = kScreenCols;        // the terminal's width
  int rows = kScreenRows;        // and height
  // Erasing fills with the current background (a colour erase entry, or
  // tmux); without colours an erase is always a plain blank.
  bool bce = false;
  std::string clear;             // erase the whole screen, cursor home
  std::string el, ed;            // erase to the end of the row, of the screen
  bool lastCellScrolls = false;  // writing the terminal's last cell scrolls it
};

// What the terminal shows now, as far as the writer knows.
struct WriterState {
  int row = -1, col = -1;  // the cursor; -1 unknown
  bool styleKnown = false;
  bool bold = false, blink = false, reverse = false, acs = false;
  int fg = -1, bg = -1;
  Cell shown[kScreenRows][kScreenCols];
  bool shownValid = false;
};

// Forget everything: after something else wrote to the terminal.
void ForgetTerminal(WriterState& st);
// After the screen was cleared: the cursor home, attributes normal.
void AfterClear(WriterState& st);

// Appends to `out` what brings the console rows top .. top + count - 1 onto
// the terminal's rows 0 .. count - 1, then the cursor to (cursorRow,
// cursorCol) (0-based on the terminal), or nowhere when cursorRow < 0.
void WriteScreen(WriterState& st, const OutputCaps& caps, const Cell (&screen)[kScreenRows][kScreenCols], int top,
                 int count, int cursorRow, int cursorCol, std::string& out);

// Appends code page 437 text at (row, col) of the terminal in its own
// colours, cut at its edge: for what is shown beside the console's cells.
void WriteText(WriterState& st, const OutputCaps& caps, int row, int col, const std::string& cp437, std::string& out);

// Appends the moves from the known cursor to (row, col), cheapest first.
void MoveTo(WriterState& st, const OutputCaps& caps, int row, int col, std::string& out);

// Appends what puts the attributes back to normal (before giving the terminal back).
void ResetStyle(WriterState& st, const OutputCaps& caps, std::string& out);

// Joins SGR sequences written one after another (ESC [ a m ESC [ b m) into one.
std::string JoinSgr(const std::string& a, const std::string& b);

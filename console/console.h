// The 80 x 25 text console: the authoritative cell buffer, its cursor, the
// library output settings, and the keyboard queue. A device (terminal or
// in-memory) only shows the cells and delivers keys.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/input.h"
#include "console/keys.h"

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

struct Cell {
  uint8_t ch;    // code page 437 byte
  uint8_t attr;  // bits 0..3 fg, 4..6 bg, 7 blink
  bool operator==(const Cell&) const = default;
};

struct SavedScreen {
  int col = 1, row = 1;
  int boxTop = 0, boxBottom = 0;
  Cell cells[kScreenRows][kScreenCols];
};

// ---- console state --------------------------------------------------------
extern Cell Screen[kScreenRows][kScreenCols];  // [row-1][col-1]
extern uint8_t TextAttr;
extern bool CursorVisible;
extern int CursorShape;  // 0..6, see SetCursorShape

// Library settings.
extern uint8_t SayAttr;
extern uint8_t GetFieldAttr;
extern uint8_t FrameAttr;
extern uint8_t FrameFillAttr;
extern bool FrameFill;
extern int LineWidth;

// The two frame sets in code page 437, the glyphs at the positions below.
extern const std::string kSingleFrame;
extern const std::string kDoubleFrame;
enum FrameGlyph : size_t {
  kFrameTopLeft, kFrameTop, kFrameTopRight, kFrameRight,
  kFrameBottomRight, kFrameBottom, kFrameBottomLeft, kFrameLeft,
};

// Resets every console setting, the cells and the queue to start-up values.
void InitConsole();

// ---- cell operations: (column 1..80, row 1..25) ---------------------------
// Whether the cell is on the screen (and so on the design, which fills it).
constexpr bool OnScreen(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}
void SetForeground(int colour);
void SetBackground(int colour);
void ClearScreen();
void GotoCell(int col, int row);
void WhereCell(int& col, int& row);
int WhereCol();
int WhereRow();
void PutChar(uint8_t ch);
void InvertCell();
void PutTextAt(int col, int row, uint8_t attr, const std::string& text);
void PutCharsAt(int col, int row, const std::string& text);
void WriteInRect(int left, int top, int right, int bottom, uint8_t attr, const std::string& text);
void FillRect(int left, int top, int right, int bottom, uint8_t attr);
void BlankScreen();
void SaveScreen(SavedScreen& s);
void RestoreScreen(const SavedScreen& s);
void CursorOn();
void CursorOff();
void SetCursorShape(int kind);

// The rows (1..25) of the boxes drawn since the screen was last saved or
// cleared, so that a window of fewer rows can keep them in view; 0, 0 when
// there is none. DrawFrame marks its own; a box drawn cell by cell calls
// MarkBoxRows. Saving and restoring the screen saves and restores them.
struct RowSpan {
  int top = 0, bottom = 0;
};
extern RowSpan RowsToKeepInView;
void MarkBoxRows(int top, int bottom);

// Cell access for tests and devices (column, row 1-based; out of range gives a blank 0).
Cell CellAt(int col, int row);
// The characters of row `row` from `col`, `len` cells long.
std::string TextAt(int col, int row, int len);

// ---- library operations: (row 0..24, column 0..79) ------------------------
void SetSayGetAttrs(uint8_t say, uint8_t get);
uint8_t MakeAttr(int fg, int bg);
void SayAt(int row, int col, const std::string& text);
void DrawFrame(int top, int left, int bottom, int right, const std::string& frameSet);

// A line of facts (code page 437) that a window taller than 25 rows shows
// under the screen; never part of the screen itself.
extern std::string LineUnderScreen;

// ---- input ----------------------------------------------------------------
// One queue of InputEvents (console/input.h). A reader that takes keys only
// drops the mouse reports and resizes in front of the next key; a hang-up ends
// the run whoever reads it (the device's `lost`).
constexpr int kKeyQueueSize = 15;

// Never waits: false when no key is pending.
bool ReadKeyCode(KeyCode& key);
void FlushKeys();
// Appends a key to the end of the queue; false, and nothing stored, when the
// queue holds kKeyQueueSize keys already.
bool StuffKey(KeyCode ch);
// Number of keys in the queue (tests).
int PendingKeys();

// For devices: an event to the end of the queue.
void QueueInput(const InputEvent& ev);
// Whether the queue holds any event.
bool InputQueued();
// The event at the front without taking it (the device is asked first when
// the queue is empty); false when there is none. Never waits.
bool PeekInput(InputEvent& ev);
// An event back to the front, for the next reader (the command loop hands a
// drag's end to the command it starts this way).
void PutBackInput(const InputEvent& ev);

// Every waiting loop's idle step: presents the screen and blocks in the device
// until input may be there. Idle costs nothing.
void WaitForInput();
// A key typed within `timeoutMs`; false when none came.
bool WaitKeyCodeFor(int timeoutMs, KeyCode& k);
// The usual waiting loop: ReadKeyCode until it delivers.
KeyCode WaitKeyCode();

// The loops that use the mouse wait with this: a keystroke (true, in `key`)
// or a mouse report (false, in `ev`), in the order they came. Elsewhere mouse
// reports are dropped.
bool WaitKeyOrMouse(KeyCode& key, MouseEvent& ev);

// A short sound (or a flash where the terminal has none) for refused input.
void Beep();
// Beeps so far (tests).
extern int BeepCount;

// Ends the run: the device gives back the terminal and the process exits.
[[noreturn]] void EndProgram(int code);

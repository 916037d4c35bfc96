/*
 * Holds the text screen as an array of cells in memory and all input as one event queue; drawing
 * changes only the array, and the active device is called just for input, waiting, the bell and
 * the end of the run. Cell routines take a 1-based column and row, while SayAt and DrawFrame take
 * a 0-based row and column, add one, and draw through the same cells. Boxes are drawn between
 * SaveScreen and RestoreScreen, which also carry the cursor and the marked rows. Input passes from
 * the device's gather through QueueInput to Front, and the readers that consume it go through
 * Take, where a hang-up ends the run.
 */
#include "console/console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "console/device.h"
#include "console/keys.h"

Cell Screen[kScreenRows][kScreenCols];
uint8_t TextAttr = 7;
bool CursorVisible = true;
int CursorShape = 0;
RowSpan RowsToKeepInView;
std::string LineUnderScreen;

uint8_t SayAttr = 7;
uint8_t GetFieldAttr = 112;
uint8_t FrameAttr = 19;
uint8_t FrameFillAttr = 0;
bool FrameFill = true;
int LineWidth = 80;

const std::string kSingleFrame = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
const std::string kDoubleFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";

namespace {
// Stays within 1..80 and 1..25, because GotoCell refuses other cells and PutChar stops at the last
// one; PutChar and InvertCell index with it unchecked.
int curCol = 1, curRow = 1;
std::deque<InputEvent> input;  // from the device (or StuffKey) to the readers, in order

// Does no bounds check, so callers clip or test OnScreen first.
Cell& At(int col, int row) { return Screen[row - 1][col - 1]; }
}  // namespace

void InitConsole() {
  for (auto& r : Screen)
    for (auto& c : r) c = Cell{' ', 7};
  TextAttr = 7;
  CursorVisible = true;
  CursorShape = 0;
  SayAttr = 7;
  GetFieldAttr = 112;
  FrameAttr = 19;
  FrameFillAttr = 0;
  FrameFill = true;
  LineWidth = 80;
  BeepCount = 0;
  curCol = curRow = 1;
  input.clear();
  RowsToKeepInView.top = RowsToKeepInView.bottom = 0;
}

// Keeps the background bits and clears blink: attribute 0x9F with colour 2 becomes 0x12.
void SetForeground(int colour) { TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | (colour & 0x0F)); }
// Keeps foreground and blink. Only three bits of the colour fit, so 9 gives the same background as
// 1.
void SetBackground(int colour) {
  TextAttr = static_cast<uint8_t>((TextAttr & 0x8F) | ((colour & 7) << 4));
}

void ClearScreen() {
  for (auto& r : Screen)
    for (auto& c : r) c = Cell{' ', TextAttr};
  curCol = curRow = 1;
  RowsToKeepInView.top = RowsToKeepInView.bottom = 0;
}

void GotoCell(int col, int row) {
  if (!OnScreen(col, row)) return;
  curCol = col;
  curRow = row;
}

void WhereCell(int& col, int& row) {
  col = curCol;
  row = curRow;
}
int WhereCol() { return curCol; }
int WhereRow() { return curRow; }

// Writes at the cursor and steps on, wrapping at column 80. In the screen's last cell the cursor
// stays put and nothing scrolls, so the next character overwrites this one.
void PutChar(uint8_t ch) {
  At(curCol, curRow) = Cell{ch, TextAttr};
  if (curCol < kScreenCols) {
    ++curCol;
  } else if (curRow < kScreenRows) {
    curCol = 1;
    ++curRow;
  }
}

// Swaps the two halves of the attribute, 0x17 to 0x71, so a second call restores the cell. A
// bright foreground lands in the blink bit.
void InvertCell() {
  Cell& c = At(curCol, curRow);
  c.attr = static_cast<uint8_t>((c.attr % 16) * 16 + c.attr / 16);
}

namespace {
// One cell per character from (col, row) on, running into the next rows and
// stopping at the screen's last cell.
template <class Write>
void ForEachTextCell(int col, int row, const std::string& text, Write write) {
  if (!OnScreen(col, row)) return;
  // A running index makes the wrap to the next row automatic: column 80 of row 1 is 79, and 80 is
  // column 1 of row 2.
  int idx = (row - 1) * kScreenCols + (col - 1);
  for (unsigned char ch : text) {
    if (idx >= kScreenCols * kScreenRows) break;
    write(Screen[idx / kScreenCols][idx % kScreenCols], ch);
    ++idx;
  }
}
}  // namespace

void PutTextAt(int col, int row, uint8_t attr, const std::string& text) {
  ForEachTextCell(col, row, text, [attr](Cell& c, unsigned char ch) { c = Cell{ch, attr}; });
}

void PutCharsAt(int col, int row, const std::string& text) {
  ForEachTextCell(col, row, text, [](Cell& c, unsigned char ch) { c.ch = ch; });
}

// The rectangle is clipped before any text is placed, so characters wrap at the clipped edge
// instead of being lost: "ABC" in columns 79 to 85 puts A and B in 79 and 80, and C in 79 of the
// next row.
void WriteInRect(int left, int top, int right, int bottom, uint8_t attr, const std::string& text) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, kScreenCols);
  bottom = std::min(bottom, kScreenRows);
  if (left > right || top > bottom) return;
  int col = left, row = top;
  for (unsigned char ch : text) {
    if (row > bottom) break;
    At(col, row) = Cell{ch, attr};
    if (++col > right) {
      col = left;
      ++row;
    }
  }
}

void FillRect(int left, int top, int right, int bottom, uint8_t attr) {
  int l = std::max(left, 1), t = std::max(top, 1);
  int r = std::min(right, kScreenCols), b = std::min(bottom, kScreenRows);
  for (int row = t; row <= b; ++row)
    for (int col = l; col <= r; ++col) At(col, row) = Cell{' ', attr};
  // Uses the unclipped corner, so the cursor stays where it was when that corner is off the
  // screen.
  GotoCell(left, top);
}

void BlankScreen() {
  for (auto& r : Screen)
    for (auto& c : r) c = Cell{' ', 0};
  RowsToKeepInView.top = RowsToKeepInView.bottom = 0;
}

// TextAttr and the cursor's visibility are not saved; a caller that changes them puts them back
// itself, as TrialRun does with TextAttr.
void SaveScreen(SavedScreen& s) {
  s.col = curCol;
  s.row = curRow;
  s.boxTop = RowsToKeepInView.top;
  s.boxBottom = RowsToKeepInView.bottom;
  std::memcpy(s.cells, Screen, sizeof Screen);
  // What is drawn from now on is a new box over the saved screen.
  RowsToKeepInView.top = RowsToKeepInView.bottom = 0;
}

void RestoreScreen(const SavedScreen& s) {
  std::memcpy(Screen, s.cells, sizeof Screen);
  GotoCell(s.col, s.row);
  RowsToKeepInView.top = s.boxTop;
  RowsToKeepInView.bottom = s.boxBottom;
}

void MarkBoxRows(int top, int bottom) {
  // Clipping keeps a stored top at 1 or more, since 0 means that no box is marked. Rows 3 to 8
  // followed by 6 to 12 give 3 to 12.
  top = std::max(top, 1);
  bottom = std::min(bottom, kScreenRows);
  if (top > bottom) return;
  if (RowsToKeepInView.top == 0) {
    RowsToKeepInView.top = top;
    RowsToKeepInView.bottom = bottom;
  } else {
    RowsToKeepInView.top = std::min(RowsToKeepInView.top, top);
    RowsToKeepInView.bottom = std::max(RowsToKeepInView.bottom, bottom);
  }
}

void CursorOn() { CursorVisible = true; }
void CursorOff() { CursorVisible = false; }

void SetCursorShape(int kind) {
  if (kind == 7) {
    CursorOff();
  } else if (kind == 8) {
    CursorOn();
  } else if (kind >= 0 && kind <= 6) {
    CursorShape = kind;
    CursorOn();
  }
}

Cell CellAt(int col, int row) {
  if (!OnScreen(col, row)) return Cell{' ', 0};
  return At(col, row);
}

std::string TextAt(int col, int row, int len) {
  std::string s;
  for (int i = 0; i < len; ++i) s += static_cast<char>(CellAt(col + i, row).ch);
  return s;
}

void SetSayGetAttrs(uint8_t say, uint8_t get) {
  SayAttr = say;
  GetFieldAttr = get;
}

uint8_t MakeAttr(int fg, int bg) { return static_cast<uint8_t>(bg * 16 + (fg % 16)); }

// Text wraps within LineWidth columns from its start: with a width of 20, column 10 fills screen
// columns 11 to 30. TextAttr is left equal to SayAttr, and the cursor does not move.
void SayAt(int row, int col, const std::string& text) {
  TextAttr = SayAttr;
  WriteInRect(col + 1, row + 1, std::min(col + LineWidth, kScreenCols), kScreenRows, SayAttr, text);
}

void DrawFrame(int top, int left, int bottom, int right, const std::string& frameSet) {
  const int L = left + 1, T = top + 1, R = right + 1, B = bottom + 1;
  MarkBoxRows(T, B);
  // The fill covers the border cells too, so it has to come before the glyphs.
  if (FrameFill) FillRect(L, T, R, B, FrameFillAttr);
  TextAttr = FrameAttr;
  // A set of fewer than eight glyphs draws a blank border, which keeps the indexing below in
  // range.
  std::string f = frameSet.size() >= 8 ? frameSet : std::string(8, ' ');
  auto put = [](int col, int row, char ch) {
    if (OnScreen(col, row)) At(col, row) = Cell{static_cast<uint8_t>(ch), FrameAttr};
  };
  put(L, T, f[kFrameTopLeft]);
  put(L, B, f[kFrameBottomLeft]);
  put(R, T, f[kFrameTopRight]);
  put(R, B, f[kFrameBottomRight]);
  for (int col = L + 1; col <= R - 1; ++col) {
    put(col, T, f[kFrameTop]);
    put(col, B, f[kFrameBottom]);
  }
  for (int row = T + 1; row <= B - 1; ++row) {
    put(L, row, f[kFrameLeft]);
    put(R, row, f[kFrameRight]);
  }
}

// ---- input ------------------------------------------------------------------

namespace {
// The front event, asking the device when the queue is empty.
bool Front() {
  // The device is asked only when the queue is empty, so events already queued are read before
  // newer ones.
  if (input.empty() && ActiveDevice) ActiveDevice->gather();
  return !input.empty();
}

// Takes the front event; a hang-up never comes back from here.
bool Take(InputEvent& ev) {
  if (!Front()) return false;
  ev = input.front();
  input.pop_front();
  if (ev.kind == InputEvent::HangUp) {
    // Nothing queued behind a hang-up is delivered, and the device's lost does not return.
    input.clear();
    ActiveDevice->lost();
  }
  return true;
}
}  // namespace

void QueueInput(const InputEvent& ev) { input.push_back(ev); }
bool InputQueued() { return !input.empty(); }

bool PeekInput(InputEvent& ev) {
  if (!Front()) return false;
  ev = input.front();
  return true;
}

void PutBackInput(const InputEvent& ev) { input.push_front(ev); }

bool ReadKeyCode(KeyCode& key) {
  InputEvent ev;
  while (Take(ev))
    if (ev.kind == InputEvent::Key) {
      key = ev.key;
      return true;
    }
  return false;
}

void FlushKeys() {
  input.clear();
  if (ActiveDevice) ActiveDevice->flushInput();
}

bool StuffKey(KeyCode ch) {
  // Only keys count towards the limit; mouse reports and resizes in the queue take no room from
  // them.
  if (PendingKeys() >= kKeyQueueSize) return false;
  input.push_back(KeyInput(ch));
  return true;
}

int PendingKeys() {
  return static_cast<int>(
      std::count_if(input.begin(), input.end(), [](const InputEvent& e) { return e.kind == InputEvent::Key; }));
}

void WaitForInput() {
  if (ActiveDevice) ActiveDevice->waitInput(-1);
}

bool WaitKeyCodeFor(int timeoutMs, KeyCode& k) {
  // A key already pending is returned without waiting.
  if (ReadKeyCode(k)) return true;
  if (!ActiveDevice || !ActiveDevice->waitInput(timeoutMs)) return false;
  return ReadKeyCode(k);
}

KeyCode WaitKeyCode() {
  KeyCode k;
  while (!ReadKeyCode(k)) WaitForInput();
  return k;
}

bool WaitKeyOrMouse(KeyCode& key, MouseEvent& mouse) {
  for (;;) {
    InputEvent ev;
    // Resizes are dropped here, and the device is waited on only once the queue has run dry.
    while (Take(ev)) {
      if (ev.kind == InputEvent::Key) {
        key = ev.key;
        return true;
      }
      if (ev.kind == InputEvent::Mouse) {
        mouse = ev.mouse;
        return false;
      }
    }
    WaitForInput();
  }
}

int BeepCount = 0;

void Beep() {
  ++BeepCount;
  if (ActiveDevice && ActiveDevice->bell) ActiveDevice->bell();
}

void EndProgram(int code) {
  ActiveDevice->end(code);
  std::abort();  // a device's end never comes back
}

#include "design/cursor.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "design/model.h"
#include "dialogs/boxes.h"

#include <algorithm>

void MoveMarker(int col, int row) {
  // Inverting a second time restores the old cell, so the console cursor must still stand on the
  // marked cell here.
  InvertCell();
  GotoCell(col, row);
  InvertCell();
}

void Refuse(const char* message) {
  Notice(message);
  GotoCell(Design.CursorCol, Design.CursorRow);
}

void PlaceMarker(int col, int row) {
  GotoCell(col, row);
  InvertCell();
}

bool MoveCursorByKey(KeyCode k) {
  int row = Design.CursorRow, col = Design.CursorCol;
  switch (k) {
    case key::Up: row = row == 1 ? 25 : row - 1; break;
    case key::Down: row = row == 25 ? 1 : row + 1; break;
    case key::Left: col = col == 1 ? 80 : col - 1; break;
    case key::Right: col = col == 80 ? 1 : col + 1; break;
    case key::Home: col = 1; break;
    case key::End: col = 80; break;
    case key::PgUp: row = 1; break;
    case key::PgDn: row = 25; break;
    // Tab wraps within the row: column 75 goes to 84 % 80 + 1 = 5. BackTab adds 70 rather than
    // subtracting 10, which keeps the remainder from going negative.
    case key::Tab: col = (col - 1 + 10) % 80 + 1; break;
    case key::BackTab: col = (col - 1 + 70) % 80 + 1; break;
    default: return false;
  }
  Design.CursorRow = static_cast<uint8_t>(row);
  Design.CursorCol = static_cast<uint8_t>(col);
  MoveMarker(col, row);
  return true;
}

namespace {
void CursorTo(int col, int row) {
  Design.CursorRow = static_cast<uint8_t>(row);
  Design.CursorCol = static_cast<uint8_t>(col);
  MoveMarker(col, row);
}
}  // namespace

bool MouseCell(const MouseEvent& ev, int& col, int& row) {
  col = ev.col;
  row = ev.row;
  return OnScreen(col, row);
}

namespace {
// The rectangle a corner pick outlines: the fixed corner, and the screen as it
// was under the outline (the marker off).
bool outlining = false;
int anchorCol = 0, anchorRow = 0;
SavedScreen underOutline;

void DrawOutline(int col1, int row1, int col2, int row2) {
  const int top = std::min(row1, row2), bottom = std::max(row1, row2);
  const int left = std::min(col1, col2), right = std::max(col1, col2);
  const uint8_t attr = TextAttr;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (r != top && r != bottom && c != left && c != right) continue;
      Cell cell = CellAt(c, r);
      // Empty cells show the frame's line, every cell its colours swapped, as
      // the marker and the selection are.
      if (OccupancyMap[r][c] == 0) {
        FrameGlyph g = r == top && c == left         ? kFrameTopLeft
                       : r == top && c == right      ? kFrameTopRight
                       : r == bottom && c == left    ? kFrameBottomLeft
                       : r == bottom && c == right   ? kFrameBottomRight
                       : r == top || r == bottom     ? kFrameTop
                                                     : kFrameLeft;
        if (top == bottom && left != right) g = kFrameTop;
        if (left == right && top != bottom) g = kFrameLeft;
        if (top != bottom || left != right) cell.ch = static_cast<uint8_t>(kSingleFrame[g]);
      }
      TextAttr = static_cast<uint8_t>(((cell.attr & 0x07) << 4) | ((cell.attr >> 4) & 0x07));
      GotoCell(c, r);
      PutChar(cell.ch);
    }
  TextAttr = attr;
}
}  // namespace

void ShowOutline(int col1, int row1, int col2, int row2) {
  if (!outlining) {
    GotoCell(Design.CursorCol, Design.CursorRow);
    InvertCell();  // the marker off: the saved screen is the design alone
    SaveScreen(underOutline);
    outlining = true;
  }
  RestoreScreen(underOutline);
  DrawOutline(col1, row1, col2, row2);
  GotoCell(Design.CursorCol, Design.CursorRow);
}

void HideOutline() {
  if (!outlining) return;
  outlining = false;
  RestoreScreen(underOutline);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
}

namespace {
// One step of a pick: true when it ended, with `cancelled` set. While the
// outline shows, it is redrawn whole after each move (it holds the marker).
bool PickStep(bool haveKey, KeyCode k, const MouseEvent& ev, bool& cancelled) {
  const int oldCol = Design.CursorCol, oldRow = Design.CursorRow;
  bool ended = false;
  if (!haveKey) {
    // The cursor follows the button; letting go picks the cell.
    int col, row;
    if (ev.kind == MouseEvent::WheelUp || ev.kind == MouseEvent::WheelDown || !MouseCell(ev, col, row))
      return false;
    CursorTo(col, row);
    if (ev.kind == MouseEvent::Release) cancelled = false, ended = true;
  } else {
    MoveCursorByKey(k);
    if (k == key::Enter) cancelled = false, ended = true;
    if (k == key::Esc) cancelled = true, ended = true;
  }
  if (outlining && (oldCol != Design.CursorCol || oldRow != Design.CursorRow))
    ShowOutline(anchorCol, anchorRow, Design.CursorCol, Design.CursorRow);
  return ended;
}

bool RunPick(bool outline, const std::string* prompt, int fixedCol = 0, int fixedRow = 0) {
  GotoCell(Design.CursorCol, Design.CursorRow);
  bool cancelled = false;
  KeyCode k = 0;
  MouseEvent ev;
  // The end of the drag the command loop started this command with, handed
  // on in the input: its cell is the pick, and no prompt is needed.
  InputEvent next;
  if (PeekInput(next) && next.kind == InputEvent::Mouse && next.mouse.kind == MouseEvent::Release) {
    int col, row;
    if (!WaitKeyOrMouse(k, ev) && MouseCell(ev, col, row)) CursorTo(col, row);
    return false;
  }
  bool haveKey = false, pending = false;
  if (prompt) {
    // The notice stays until the first key or click; a cursor key or a click
    // there already counts for the pick, any other key only closes it.
    SavedScreen saved;
    SaveScreen(saved);
    DrawMessageBox(-1, -1, *prompt);
    for (;;) {
      haveKey = WaitKeyOrMouse(k, ev);
      if (haveKey) break;
      int col, row;
      if (ev.kind == MouseEvent::Press && MouseCell(ev, col, row)) break;
    }
    RestoreScreen(saved);
    CursorOff();
    pending = !haveKey || IsCursorKey(k);
  }
  if (outline) {
    outlining = false;  // nothing is left of a pick that never ended
    anchorCol = fixedCol ? fixedCol : Design.CursorCol;
    anchorRow = fixedRow ? fixedRow : Design.CursorRow;
    ShowOutline(anchorCol, anchorRow, Design.CursorCol, Design.CursorRow);
  }
  bool ended = pending && PickStep(haveKey, k, ev, cancelled);
  while (!ended) {
    haveKey = WaitKeyOrMouse(k, ev);
    ended = PickStep(haveKey, k, ev, cancelled);
  }
  HideOutline();
  GotoCell(Design.CursorCol, Design.CursorRow);
  return cancelled;
}
}  // namespace

bool IsCursorKey(KeyCode k) {
  switch (k) {
    case key::Up: case key::Down: case key::Left: case key::Right: case key::Home: case key::End:
    case key::PgUp: case key::PgDn: case key::Tab: case key::BackTab:
      return true;
    default:
      return false;
  }
}

bool PickPoint() { return RunPick(false, nullptr); }
bool PromptPick(const std::string& prompt) { return RunPick(false, &prompt); }
bool PromptPickCorner(const std::string& prompt) { return RunPick(true, &prompt); }
bool PromptPickCornerFrom(const std::string& prompt, int col, int row) {
  return RunPick(true, &prompt, col, row);
}

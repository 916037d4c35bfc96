/*
 * Keeps the design cursor and its marker in step with keys and mouse. The position is held in
 * Design.CursorRow and Design.CursorCol, and moves store it there before MoveMarker shifts the
 * marker. PickPoint loops over input on top of this, unless PresetPick has already supplied the
 * cell.
 */
#include "design/cursor.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "design/model.h"

void MoveMarker(int col, int row) {
  // Inverting a second time restores the old cell, so the console cursor must still stand on the
  // marked cell here.
  InvertCell();
  GotoCell(col, row);
  InvertCell();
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
bool presetPending = false;
int presetCol = 0, presetRow = 0;

void CursorTo(int col, int row) {
  Design.CursorRow = static_cast<uint8_t>(row);
  Design.CursorCol = static_cast<uint8_t>(col);
  MoveMarker(col, row);
}
}  // namespace

bool MouseCell(const MouseEvent& ev, int& col, int& row) {
  col = ev.col;
  row = ev.row;
  return col >= 1 && col <= 80 && row >= 1 && row <= 25;
}

void PresetPick(int col, int row) {
  presetPending = true;
  presetCol = col;
  presetRow = row;
}

void CancelPresetPick() { presetPending = false; }

bool PickPoint() {
  GotoCell(Design.CursorCol, Design.CursorRow);
  if (presetPending) {
    // Cleared on use, so one preset answers one pick.
    presetPending = false;
    CursorTo(presetCol, presetRow);
    return false;
  }
  for (;;) {
    KeyCode k = 0;
    MouseEvent ev;
    if (!WaitKeyOrMouse(k, ev)) {
      // The cursor follows the button; letting go picks the cell.
      int col, row;
      // A release outside the design is skipped too, so it does not end the pick.
      if (ev.kind == MouseEvent::WheelUp || ev.kind == MouseEvent::WheelDown || !MouseCell(ev, col, row))
        continue;
      CursorTo(col, row);
      if (ev.kind == MouseEvent::Release) return false;
      continue;
    }
    MoveCursorByKey(k);
    if (k == key::Enter) return false;
    // The cursor stays where it was moved to; Esc does not take it back.
    if (k == key::Esc) return true;
  }
}

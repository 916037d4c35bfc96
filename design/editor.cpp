#include "design/editor.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "design/cursor.h"
#include "design/history.h"
#include "design/model.h"
#include "design/status.h"
#include "design/selection.h"
#include "design/render.h"
#include "design/reshape.h"
#include "design/version.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "toolkit/toolkit.h"

std::vector<Command> Commands;

const Command* FindCommand(KeyCode k) {
  for (const Command& c : Commands)
    if (c.key == k) return &c;
  return nullptr;
}

bool RunCommandKey(KeyCode k) {
  const Command* c = FindCommand(k);
  if (!c || !c->run) return false;
  // Any other command first puts the selected objects back in their colours.
  if (c->selection == OnSelection::Drops) DropSelection();
  BeginDesignCommand();
  c->run();
  EndDesignCommand();
  return true;
}

const char kCreditLine[] = "by Talvor Engineers";

void InitSubsystems() {
  InitLibraryErrors();
  InitConsole();
  InitBoxes();
  InitFieldEditor();
  InitGetLists();
  InitToolkit();
  ToolkitErrorDisplay(false);
  ResetDesignModel();
  ForgetSelection();
}

void StartUp() {
  InitSubsystems();
  CursorOff();
  SayAttr = 7;
  BlankScreen();
  FrameAttr = 19;
  FrameFill = true;
  DrawFrame(2, 26, 9, 56, kSingleFrame);
  SayAttr = 4;
  SayAt(3, 36, "T A L V O R");
  SayAttr = 7;
  SayAt(4, 38, "ver " + std::string(kVersion));
  SayAttr = 3;
  std::string credit = kCreditLine;
  credit.resize(19, ' ');
  SayAt(6, 32, credit);
  SayAttr = 7;
  SayAt(16, 35, "press any key");
  WaitKeyCode();
  SayAttr = 7;
  ClearDesign();
  ResetHistory();
}

// Esc, then a letter soon after, is Alt with that letter: some terminals keep
// the Alt-letters for their own menus. Esc alone, Esc twice, or Esc before any
// other key keeps Esc's own meaning (its row, if the table has one).
KeyCode AfterEsc() {
  KeyCode next = 0;
  if (!WaitKeyCodeFor(kEscPrefixMs, next) || next == key::Esc) return key::Esc;
  if (next < 0x80)
    if (const uint8_t alt = AltKeyCode(static_cast<char>(next))) return alt;
  RunCommandKey(key::Esc);
  return next;
}

namespace {
// A press with the cell and button it began on, for telling a click from a
// drag; the last click, for telling a double click.
struct Press {
  bool down = false;
  int col = 0, row = 0, button = 0;
  // A left press on a box corner resizes the box, on a GET's last cell
  // widens the GET: the slot, and the corner that stays.
  int reshape = 0, fixedCol = 0, fixedRow = 0;
} press;
struct Click {
  int col = 0, row = 0;
  long long ms = -1;
} lastClick;
constexpr long long kDoubleClickMs = 400;

void CursorTo(int col, int row) {
  Design.CursorRow = static_cast<uint8_t>(row);
  Design.CursorCol = static_cast<uint8_t>(col);
  MoveMarker(col, row);
}

// A command from a drag: its first corner is the cursor; the drag's end goes
// back into the input, where the command's pick takes it as its cell.
void DragCommand(KeyCode k, const MouseEvent& end) {
  CursorTo(press.col, press.row);
  PutBackInput(MouseInput(end));
  RunCommandKey(k);
}

// In the command loop: a click moves the cursor, a double click edits the SAY
// or GET there, a drag with the left button draws a box and with the right
// button selects.
void LoopMouse(const MouseEvent& ev) {
  int col, row;
  if (!MouseCell(ev, col, row)) {
    if (ev.kind == MouseEvent::Release) {
      press.down = false;
      HideOutline();
    }
    return;
  }
  switch (ev.kind) {
    case MouseEvent::Press:
      press = {true, col, row, ev.button};
      if (ev.button == 1) {
        CursorTo(col, row);
        if ((press.reshape = BoxCornerAt(col, row, press.fixedCol, press.fixedRow)) == 0 &&
            (press.reshape = GetEndAt(col, row)) != 0) {
          press.fixedCol = ObjectTable[press.reshape].Left;
          press.fixedRow = row;
        }
      }
      break;
    case MouseEvent::Drag:
      // The rectangle the drag would draw, select or make of the box shows as
      // an outline; a GET's end moves along its row.
      if (!press.down) break;
      if (press.reshape && ObjectTable[press.reshape].Kind == 'G') row = press.row;
      if (press.reshape) ShowOutline(press.fixedCol, press.fixedRow, col, row);
      else ShowOutline(press.col, press.row, col, row);
      if (press.button == 1) {
        // The marker is off while the outline shows: the cursor alone follows.
        Design.CursorRow = static_cast<uint8_t>(row);
        Design.CursorCol = static_cast<uint8_t>(col);
      }
      break;
    case MouseEvent::Release: {
      if (!press.down) break;
      press.down = false;
      HideOutline();
      if (press.reshape && ObjectTable[press.reshape].Kind == 'G') row = press.row;
      if (press.reshape && (col != press.col || row != press.row)) {
        DropSelection();
        BeginDesignCommand();
        if (ObjectTable[press.reshape].Kind == 'B') DragBoxCorner(press.reshape, press.fixedCol, press.fixedRow, col, row);
        else DragGetEnd(press.reshape, col);
        EndDesignCommand();
        lastClick.ms = -1;
        break;
      }
      if (col != press.col || row != press.row) {
        if (press.button == 1) DragCommand(key::AltB, ev);
        else if (press.button == 3) DragCommand(key::F3, ev);
        lastClick.ms = -1;
        break;
      }
      if (press.button != 1) break;
      const bool twice = lastClick.ms >= 0 && lastClick.col == col && lastClick.row == row &&
                         ev.ms - lastClick.ms <= kDoubleClickMs;
      lastClick = {col, row, ev.ms};
      const int slot = ObjectAt(row, col);
      if (twice && slot && ObjectTable[slot].Kind != 'B') {
        lastClick.ms = -1;
        RunCommandKey(key::AltE);
      }
      break;
    }
    default: break;
  }
}
}  // namespace

namespace {
std::optional<KeyCode> laterKey;

// The keys the status line names, at its right end where the facts leave
// room; a hint that would be cut is left out.
std::string WithKeyHints(std::string facts) {
  const size_t width = static_cast<size_t>(kScreenCols);
  for (const std::string hints : {"F1 help  F10 commands", "F1 help"}) {
    if (facts.size() + 2 + hints.size() <= width) {
      facts.resize(width - hints.size(), ' ');
      return facts + hints;
    }
  }
  return facts;
}
}  // namespace

void RunCommandLater(KeyCode k) { laterKey = k; }

void CommandLoop() {
  for (;;) {
    LineUnderScreen = WithKeyHints(StatusFactsWithin(static_cast<size_t>(kScreenCols)));
    KeyCode k = 0;
    MouseEvent ev;
    if (!WaitKeyOrMouse(k, ev)) {
      LoopMouse(ev);
      continue;
    }
    // A key in the middle of a drag ends the drag with nothing done.
    if (press.down) {
      press.down = false;
      HideOutline();
    }
    if (k == key::Esc) k = AfterEsc();
    RunCommandKey(k);
    while (laterKey) {
      const KeyCode next = *laterKey;
      laterKey.reset();
      RunCommandKey(next);
    }
  }
}

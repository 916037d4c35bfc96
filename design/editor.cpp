#include "design/editor.h"

#include "console/console.h"
#include "console/keys.h"
#include "design/history.h"
#include "design/model.h"
#include "design/status.h"
#include "design/selection.h"
#include "design/render.h"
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
  if (!KeepsSelection(k)) DropSelection();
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
  SayAt(4, 38, "ver 2.0");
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

void CommandLoop() {
  for (;;) {
    StatusLine = StatusFactsNow();
    KeyCode k = WaitKeyCode();
    if (k == key::Esc) k = AfterEsc();
    RunCommandKey(k);
  }
}

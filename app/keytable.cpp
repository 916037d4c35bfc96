/*
 * Ties every key to its command and brings the editor up. kCommands is the fixed list, one row for
 * a key; BuildKeyTable copies it into the shared Commands, which the command loop works from, so
 * it has to run before the loop does. The small functions ahead of the list wrap commands that
 * need a key, a question about unsaved changes or the cursor put back, since a row's handler takes
 * no arguments. RunTalvor is the way in for a real session, while StartEditorWithoutBanner sets up
 * the same globals by hand and leaves the running of the loop to its caller.
 */
#include "app/keytable.h"

#include "commands/getorder.h"
#include "commands/align.h"
#include "commands/arrange.h"
#include "commands/box.h"
#include "commands/clipboard.h"
#include "commands/colors.h"
#include "commands/edit.h"
#include "commands/group.h"
#include "commands/place.h"
#include "commands/trial.h"
#include "console/keys.h"
#include "console/console.h"
#include "convert/convert.h"
#include "dbfimport/import.h"
#include "dbfimport/quickform.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/editor.h"
#include "design/history.h"
#include "design/render.h"
#include "design/status.h"
#include "files/recovery.h"
#include "files/safewrite.h"
#include "files/screenfile.h"

namespace {
// The key is a template argument because a handler is called without one: Cursor<key::Left> and
// Cursor<key::Right> are two separate functions, each with its key built in. Ten rows share this
// body, and what a key does to the position is decided in MoveCursorByKey alone. A further cursor
// key needs a row here and a case there.
template <KeyCode K>
void Cursor() {
  MoveCursorByKey(K);
}

// Whatever came of the import, the console is put back for the design afterwards: the cursor
// hidden and its position set to the design's own. The result is not asked for, so giving up in
// the dialog takes the same path as a new GET.
void ImportField() {
  ImportTableField();
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

// Quit and a new screen drop the design: unsaved changes are offered a save first.
void QuitCommand() {
  // A false from SaveChangesFirst means the user stays, and the design is left as it is. The two
  // lines below are for that case and for a QuitProgram that comes back because its own question
  // was answered with no; both return to the design with the cursor hidden and in its place.
  if (SaveChangesFirst()) QuitProgram();
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

// NewScreen is reached only after SaveChangesFirst agrees, so the order of the two calls is what
// keeps unsaved work from being dropped without a question. On a false the design stands unchanged
// and only the cursor is hidden again.
void NewScreenCommand() {
  if (SaveChangesFirst()) NewScreen();
  CursorOff();
}

// Design.CursorCol and Design.CursorRow are read after QuickForm has returned, not saved before
// it, so the console follows the design's cursor wherever the form has left it.
void QuickFormCommand() {
  QuickForm();
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

// Adding a command is one row here: its key (a code no row uses yet), the
// name and the words that the README's key table and the manual page repeat
// (tests/app/keytable_docs_test.cpp holds them to it), the handler, and an F1
// spot only for the entries the F1 screen has always shown. Every row without
// one is listed on the Shift-F1 page; last, what it does with a selection
// that stands (most rows drop it, the default).
const Command kCommands[] = {
    {key::Left, "Left", Cursor<key::Left>, "cursor one cell left (wrapping at the edge)",
     {20, 3, "LEFT ARROW  - Move left 1 space"}, OnSelection::Keeps},
    {key::Right, "Right", Cursor<key::Right>, "cursor one cell right (wrapping at the edge)",
     {21, 3, "RIGHT ARROW - Move right 1 space"}, OnSelection::Keeps},
    {key::Up, "Up", Cursor<key::Up>, "cursor one row up (wrapping at the edge)",
     {22, 3, "UP ARROW    - Move up 1 line"}, OnSelection::Keeps},
    {key::Down, "Down", Cursor<key::Down>, "cursor one row down (wrapping at the edge)",
     {23, 3, "DOWN ARROW  - Move down 1 line"}, OnSelection::Keeps},
    {key::BackTab, "Shift-Tab", Cursor<key::BackTab>, "cursor 10 columns left",
     {24, 3, "BACKTAB     - Move left 10 spaces"}, OnSelection::Keeps},
    {key::Home, "Home", Cursor<key::Home>, "cursor to column 1",
     {20, 44, "HOME - Move to beginning of line"}, OnSelection::Keeps},
    {key::End, "End", Cursor<key::End>, "cursor to column 80", {21, 44, "END  - Move to end of line"}, OnSelection::Keeps},
    {key::PgUp, "PgUp", Cursor<key::PgUp>, "cursor to row 1", {22, 44, "PGUP - Move to top of screen"}, OnSelection::Keeps},
    {key::PgDn, "PgDn", Cursor<key::PgDn>, "cursor to row 25",
     {23, 44, "PGDN - Move to bottom of screen"}, OnSelection::Keeps},
    {key::Tab, "Tab", Cursor<key::Tab>, "cursor 10 columns right",
     {24, 44, "TAB  - MOVE right 10 spaces"}, OnSelection::Keeps},
    {key::F1, "F1", ShowHelp, "help screen", {}, OnSelection::Keeps},
    {key::ShiftF1, "Shift-F1", ShowMoreHelp,
     "help for the commands the F1 screen does not list (F10 lists every command and runs one)", {},
     OnSelection::Keeps},
    {key::F10, "F10", ShowCommandList,
     "command list: every command with its key and words, narrowed by typing; Enter runs the one under the bar (Shift-F1 explains them)",
     {}, OnSelection::Keeps},
    {key::F2, "F2", ImportField, "create a GET from a field of a dBASE table (.dbf); the table last opened is offered",
     {17, 42, "F2 = View/Create Get from dbf File"}},
    {key::F3, "F3", SelectArea,
     "select: move to the opposite corner, Enter; the objects wholly inside are selected for Alt-M, Alt-R, Alt-D, "
     "Alt-K, the clipboard (Alt-W, Ctrl-X) and the layout commands (F7, F8, F9, Alt-J, Alt-P)",
     {}},
    // The loop takes Esc and a letter as Alt with the letter before it asks this row.
    {key::Esc, "Esc", EscCommand,
     "drop the selection; followed within 1.5 seconds by a letter: the same as Alt with that letter (for terminals that keep Alt-letters for their menus)",
     {}, OnSelection::Keeps},
    {key::F4, "F4", QuickFormCommand,
     "quick form: a label and a GET for every marked field of a table, from the cursor down (Space or a click marks, Tab writes the labels as words: Custno:)",
     {}},
    {key::F5, "F5", TrialRun,
     "trial run: type into the GETs in their reading order, with their pictures and ranges; PgDn or Esc ends, then the values typed are listed",
     {}, OnSelection::Keeps},
    {key::F6, "F6", ShowStatusFacts,
     "show the cursor's row and column, what lies under it, the file (* when changed) and the typing mode (a window of 26 rows or more shows them under the design)",
     {}, OnSelection::Keeps},
    {key::AltA, "Alt-A", SetScreenColors, "colours of the screen",
     {4, 3, "ALT-A = Change Screen's color"}},
    {key::AltI, "Alt-I", SetNewObjectColors, "colours for new objects (a new GET takes them crosswise)",
     {5, 3, "ALT-I = Change colors for new object"}},
    {key::AltN, "Alt-N", NewScreenCommand, "start a new screen (asks first)",
     {6, 3, "ALT-N = Start a new screen"}},
    {key::AltB, "Alt-B", CreateBox,
     "create a box: move to the opposite corner, Enter, then single or double",
     {4, 42, "ALT-B = Create a Box"}},
    {key::AltG, "Alt-G", [] { PlaceGet(false); }, "create a GET (input field) at the cursor",
     {5, 42, "ALT-G = Create an Input object (\"GET\")"}},
    {key::AltS, "Alt-S", PlaceSay, "create a SAY at the cursor: a literal text or a variable",
     {6, 42, "ALT-S = Create a Text object (\"SAY\")"}},
    {key::AltC, "Alt-C", CentreObject, "centre the object at the cursor on its row",
     {9, 3, "ALT-C = Center an object"}},
    {key::AltP, "Alt-P", CentreInBox,
     "centre the object at the cursor, or the selection, between the sides of the box around it", {},
     OnSelection::ActsOn},
    {key::F7, "F7", AlignLeftEdges, "align the left edges of the selected objects with the leftmost", {},
     OnSelection::ActsOn},
    {key::F8, "F8", AlignRightEdges, "align the right edges of the selected objects with the rightmost", {},
     OnSelection::ActsOn},
    {key::F9, "F9", AlignColumns,
     "line up the columns of the selection: the first object of each row at the leftmost, each next one under the rightmost of its column",
     {}, OnSelection::ActsOn},
    {key::AltJ, "Alt-J", SpaceRowsEvenly,
     "space the rows of the selection evenly between its first and its last row", {}, OnSelection::ActsOn},
    {key::AltD, "Alt-D", DeleteCommand, "delete the object at the cursor, or the selected objects",
     {10, 3, "ALT-D = Delete an object"}, OnSelection::ActsOn},
    {key::AltE, "Alt-E", EditObject,
     "edit the SAY or GET at the cursor; on a box, move its nearest corner (as Alt-B), then single or double",
     {11, 3, "ALT-E = Edit an object's data"}},
    {key::AltK, "Alt-K", ObjectColorsCommand, "colours of the object at the cursor, or of the selected objects",
     {12, 3, "ALT-K = Change an object's colors"}, OnSelection::ActsOn},
    {key::AltM, "Alt-M", MoveCommand,
     "move the object at the cursor, or the selection as one (pick the new upper-left cell)",
     {13, 3, "ALT-M = Move an object"}, OnSelection::ActsOn},
    {key::AltR, "Alt-R", CopyCommand,
     "copy the object at the cursor, or the selection (pick the new upper-left cell)",
     {14, 3, "ALT-R = Copy an object"}, OnSelection::ActsOn},
    {key::AltF, "Alt-F", [] { SaveScreenFile(2); }, "save the design as a version 2 screen file",
     {9, 42, "ALT-F = Save screen to file"}},
    {key::AltL, "Alt-L", LoadScreenFile, "load a screen file (a name with * or ? opens a file picker)",
     {10, 42, "ALT-L = Load screen from file"}},
    {key::AltQ, "Alt-Q", QuitCommand, "quit (asks \"Are you sure?\")",
     {11, 42, "ALT-Q = Quit TALVOR"}},
    {key::AltT, "Alt-T", ConvertCommand, "convert the design into source through a template (looked for here, in TALVOR_TEMPLATES and among the installed ones)",
     {12, 42, "ALT-T = Convert screen using template"}},
    {key::CtrlS, "Ctrl-S", SaveNow,
     "save at once to the design's file in its version (asks for a name only when it has none)", {}},
    {key::ShiftF5, "Shift-F5", PreviewCommand,
     "convert as Alt-T does, showing the source in a scrollable box first: Enter goes on to write it, Esc closes", {}},
    {key::AltX, "Alt-X", [] { SaveScreenFile(1); }, "save the design as a version 1 screen file",
     {13, 42, "ALT-X = Save screen as Version 1 file"}},
    {key::AltH, "Alt-H", SetHome, "home position of the generated screen",
     {16, 3, "ALT-H = Move Home coordinates"}},
    {key::AltZ, "Alt-Z", SetStartCoordinates, "start coordinates of the generated screen",
     {17, 3, "ALT-Z = Set new Start Coordinates"}},
    {key::AltO, "Alt-O", ReorderGets, "reading order of the GETs for the conversion",
     {16, 42, "ALT-O = Reorder GETs for conversion"}},
    {key::AltU, "Alt-U", UndoCommand, "undo the last change of the design (also Ctrl-Z)", {}},
    {key::CtrlZ, "Ctrl-Z", UndoCommand, "undo, as Alt-U", {}},
    {key::AltY, "Alt-Y", RedoCommand, "redo the change last undone (also Ctrl-Y)", {}},
    {key::CtrlY, "Ctrl-Y", RedoCommand, "redo, as Alt-Y", {}},
    {key::AltW, "Alt-W", CopyToClipboard,
     "copy the object at the cursor, or the selection, to the clipboard (it stays through Alt-L and Alt-N)", {}, OnSelection::ActsOn},
    {key::CtrlX, "Ctrl-X", CutToClipboard,
     "cut the object at the cursor, or the selection, to the clipboard", {}, OnSelection::ActsOn},
    {key::CtrlV, "Ctrl-V", PasteClipboard,
     "paste the clipboard with its upper-left corner at the cursor; the pasted objects are selected", {}},
    {key::AltV, "Alt-V", PasteClipboardInPlace,
     "paste the clipboard where its objects were copied from (into another design, say)", {}},
};
}  // namespace

// assign replaces what Commands held, so a second call leaves the same rows and not each of them
// twice; a process that starts the editor several times, as the benchmarks do, depends on that.
// The rows are copied in the order of the list. A change made to Commands at run time does not
// reach kCommands and is gone after the next call.
void BuildKeyTable() { Commands.assign(std::begin(kCommands), std::end(kCommands)); }

// Meant to be called again and again in one process, so it puts back by hand the globals an
// earlier run may have changed. A new global that outlives a command needs a line here too, or one
// test's leavings show up in the next. The device must have been chosen with UseDevice beforehand,
// as the benchmark does.
void StartEditorWithoutBanner() {
  BuildKeyTable();
  InitSubsystems();
  CursorOff();
  // Foreground 7 on background 0 without blinking, by the bits that ShowDesign takes apart.
  SayAttr = 7;
  ClearDesign();
  // Follows ClearDesign, so the history begins at the empty design and undo has nothing from
  // before it to bring back.
  ResetHistory();
  // Needs its own call: the clipboard is kept through Alt-N and Alt-L, so emptying the design does
  // not empty it.
  ClearClipboard();
  // F2 offers the table last opened, and this makes a fresh start offer none.
  LastTable.clear();
  // The quick form's choice of labels written as words is a global as well and would otherwise
  // carry over.
  LabelsInWords = false;
  InstallRecovery();
}

// Declared [[noreturn]], and main has nothing after the call: control leaves by the program ending
// or by an exception, such as ScriptEnded from the in-memory device. A CommandLoop changed so that
// it returns would make this undefined behaviour.
void RunTalvor() {
  BuildKeyTable();
  // What an earlier run that died left here: temporary files, old copies.
  RemoveLeftovers(".");
  // Comes after the clean-up of the current folder, so the old files are gone before the banner is
  // shown and the user can open or save anything.
  StartUp();
  // Installed behind RemoveLeftovers, which therefore runs before this session's recovery is in
  // place and has only earlier runs to clear up after. It also stands ahead of the loop, so
  // recovery is ready when the first key can change the design.
  InstallRecovery();
  CommandLoop();
}

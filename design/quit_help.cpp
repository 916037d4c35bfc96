// Quit, new screen and the help screen.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/device.h"
#include "design/editor.h"
#include "design/history.h"
#include "design/model.h"
#include "design/render.h"
#include "design/version.h"
#include "dialogs/boxes.h"

void QuitProgram() {
  uint8_t answer = AskKey(true, -1, -1, "Are you sure?");
  if (answer == 'Y') {
    SetForeground(7);
    SetBackground(0);
    ClearScreen();
    CursorOn();
    // Shown before the end: a terminal without an alternate screen keeps it.
    if (ActiveDevice) ActiveDevice->present();
    EndProgram(0);
  }
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

void NewScreen() {
  uint8_t answer = AskKey(true, -1, -1, "Are you sure?");
  CursorOff();
  if (answer == 'Y') {
    ClearDesign();
    MarkDesignSaved(TheDesign, "", 0);
  }
}

namespace {
struct HelpPiece {
  int row;
  int col;
  const char* text;
};

// The title both help pages start with.
HelpPiece Title() {
  static const std::string title = std::string(33, ' ') + "TALVOR v" + std::string(kVersion);
  return {2, 3, title.c_str()};
}

// The F1 screen's headings; its entries come from the command table.
const HelpPiece kHeadings[] = {
    {3, 3, "======== Screen Commands ========"},
    {3, 42, "======== Object Commands ========"},
    {8, 3, "========= Edit Commands ========="},
    {8, 42, "========= File Commands ========="},
    {15, 3, "================================= Special ==============================="},
    {19, 3, "================================ Cursor Keys ============================"},
};

constexpr int kFirstHelpRow = 2, kLastHelpRow = 24, kTextCol = 3;

// Lays the pieces out row by row from column 3. The blanks between two pieces
// of a row are written too, in the text's colours, as the screen always had it.
void DrawPieces(const std::vector<HelpPiece>& pieces) {
  for (int row = kFirstHelpRow; row <= kLastHelpRow; ++row) {
    std::vector<HelpPiece> line;
    for (const HelpPiece& p : pieces)
      if (p.row == row) line.push_back(p);
    if (line.empty()) continue;
    std::sort(line.begin(), line.end(),
              [](const HelpPiece& a, const HelpPiece& b) { return a.col < b.col; });
    std::string text;
    for (const HelpPiece& p : line) {
      text.resize(std::max(text.size(), static_cast<size_t>(p.col - kTextCol)), ' ');
      text += p.text;
    }
    SayAt(row - 1, kTextCol - 1, text);
  }
}

// A help page in the F1 screen's look; the screen under it comes back whole.
void ShowHelpPage(const std::vector<HelpPiece>& pieces) {
  SavedScreen saved;
  OpenHelpFrame(saved, 0, 1, 24, 79);
  DrawPieces(pieces);
  SayAt(24, 28, "press any key to continue");
  // The cursor (not shown) on the footer: a window of 24 rows scrolls to show
  // it, giving up the frame's top line instead.
  GotoCell(29, 25);
  WaitKeyCode();
  CloseHelpFrame(saved);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void ShowHelp() {
  std::vector<HelpPiece> pieces{Title()};
  pieces.insert(pieces.end(), std::begin(kHeadings), std::end(kHeadings));
  for (const Command& c : Commands)
    if (c.f1.row) pieces.push_back({c.f1.row, c.f1.col, c.f1.text});
  ShowHelpPage(pieces);
}

// "NAME = words" in lines of at most `width`, the words wrapped under themselves.
std::vector<std::string> EntryLines(const Command& c, size_t width) {
  const std::string head = Upper(c.name) + " = ";
  const size_t room = width > head.size() + 10 ? width - head.size() : 10;
  std::vector<std::string> lines;
  std::string rest = c.words;
  do {
    size_t cut = rest.size();
    if (cut > room) {
      cut = rest.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
    }
    lines.push_back((lines.empty() ? head : std::string(head.size(), ' ')) + rest.substr(0, cut));
    rest.erase(0, cut);
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                     : rest.find_first_not_of(' '));
  } while (!rest.empty());
  return lines;
}

void ShowMoreHelp() {
  // Under the heading one entry after the other; an entry that does not fit on
  // the rows left starts the next page.
  constexpr int kFirstRow = 4, kLastRow = 23;
  constexpr size_t kWidth = 76;
  std::vector<std::vector<std::string>> entries;
  for (const Command& c : Commands)
    if (!c.f1.row && c.run) entries.push_back(EntryLines(c, kWidth));
  size_t next = 0;
  do {
    std::vector<HelpPiece> pieces{Title()};
    pieces.push_back({3, kTextCol, "=============================== More Commands ==========================="});
    int row = kFirstRow;
    while (next < entries.size()) {
      const std::vector<std::string>& e = entries[next];
      const int rows = static_cast<int>(e.size());
      if (row + rows - 1 > kLastRow && row > kFirstRow) break;
      for (const std::string& line : e)
        if (row <= kLastRow) pieces.push_back({row++, kTextCol, line.c_str()});
      ++next;
    }
    ShowHelpPage(pieces);
  } while (next < entries.size());
}

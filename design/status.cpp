/*
 * Describes the design cursor in one line of text and fits that line to the place it is shown.
 * Compose joins position, object, file and typing mode with two blanks, and ShowStatusFacts relies
 * on that separator to fold a long line. StatusFactsNow feeds in the live design, and
 * StatusFactsWithin composes the line again with a shortened file name.
 */
#include "design/status.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "design/history.h"

namespace {
std::string Under(const DesignModel& d, int row, int col) {
  const int slot = OnScreen(col, row) ? d.Occupancy[row][col] : 0;
  // A map entry that names no object in use reads as an empty cell, as does an unknown kind below.
  if (slot < 1 || slot > kMaxObjects || !d.Objects[slot].InUse) return "empty";
  const ScreenObject& o = d.Objects[slot];
  const std::string corners = std::to_string(o.Top) + "," + std::to_string(o.Left) + " to " +
                              std::to_string(o.Bottom) + "," + std::to_string(o.Right);
  switch (o.Kind) {
    case 'B': return std::string(o.DoubleFrame ? "Double box " : "Box ") + corners;
    case 'G':
      return "GET " + std::string(1, o.DataType) + " " + o.VarName + " width " + std::to_string(o.DisplayLength);
    case 'S':
      if (o.SayKind == 'V')
        return "SAY " + std::string(1, o.DataType) + " " + o.VarName + " width " + std::to_string(o.DisplayLength);
      return "SAY text, " + std::to_string(o.Text.size()) + " long";
  }
  return "empty";
}
}  // namespace

namespace {
// The change mark follows the name after a single blank, so folding at double blanks does not part
// the two.
std::string Compose(const DesignModel& d, int row, int col, const std::string& shownFile, bool changed,
                    bool overwrite) {
  return "Row " + std::to_string(row) + ", Col " + std::to_string(col) + "  " + Under(d, row, col) + "  " +
         shownFile + (changed ? " *" : "") + "  " + (overwrite ? "Overwrite" : "Insert");
}
}  // namespace

std::string StatusFacts(const DesignModel& d, int row, int col, const std::string& file, bool changed,
                        bool overwrite) {
  return Compose(d, row, col, file.empty() ? std::string("(new screen)") : ShownName(file), changed, overwrite);
}

std::string StatusFactsNow() {
  return StatusFacts(TheDesign, Design.CursorRow, Design.CursorCol, DesignFile(), DesignChanged(), OverwriteMode);
}

std::string StatusFactsWithin(size_t width) {
  std::string facts = StatusFactsNow();
  if (facts.size() <= width || DesignFile().empty()) return facts;
  // The name gives up its middle, so that the change mark and the typing
  // mode after it stay on the line; a dozen of its characters are kept.
  const std::string name = ShownName(DesignFile());
  // The name must lose the excess plus three characters for the dots. With 90 characters of facts,
  // a width of 80 and a name of 40, keep is 27: 13 in front, 14 behind, 30 with the dots.
  const size_t over = facts.size() - width, kept = 12;
  // Too short a name leaves the facts longer than `width`. The test also keeps the unsigned
  // subtraction below from wrapping.
  if (name.size() < over + 3 + kept) return facts;
  const size_t keep = name.size() - over - 3;
  const std::string shortened = name.substr(0, keep / 2) + "..." + name.substr(name.size() - (keep - keep / 2));
  return Compose(TheDesign, Design.CursorRow, Design.CursorCol, shortened, DesignChanged(), OverwriteMode);
}

namespace {
// Below the 77 characters at which MessageBox would cut the middle out of a centred text.
constexpr size_t kFactsWidth = 70;
}  // namespace

void ShowStatusFacts() {
  // The box saves and restores the screen and the cursor: nothing changes.
  const std::string facts = StatusFactsNow();
  if (facts.size() <= kFactsWidth) {
    Notice(facts);
    return;
  }
  // Folded where the facts part ("  "), a long file name in pieces of the width.
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < facts.size()) {
    size_t end = facts.find("  ", at);
    if (end == std::string::npos) end = facts.size();
    std::string piece = facts.substr(at, end - at);
    // The last piece has no separator after it, so the step of two is held at the end of the text.
    at = std::min(facts.size(), end + 2);
    // The two blanks count too: a line of 60 and a piece of 9 make 71, so the piece starts a new
    // line.
    if (!line.empty() && line.size() + 2 + piece.size() <= kFactsWidth) {
      line += "  " + piece;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    while (piece.size() > kFactsWidth) {
      lines.push_back(piece.substr(0, kFactsWidth));
      piece.erase(0, kFactsWidth);
    }
    // What is left of a cut piece stays open, and the next fact may still join it.
    line = piece;
  }
  if (!line.empty()) lines.push_back(line);
  MessageLines(lines);
}

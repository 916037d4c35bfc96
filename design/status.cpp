#include "design/status.h"

#include "console/console.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "design/history.h"

namespace {
std::string Under(const DesignModel& d, int row, int col) {
  const int slot = OnScreen(col, row) ? d.Occupancy[row][col] : 0;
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

std::string StatusFacts(const DesignModel& d, int row, int col, const std::string& file, bool changed,
                        bool overwrite) {
  return "Row " + std::to_string(row) + ", Col " + std::to_string(col) + "  " + Under(d, row, col) + "  " +
         (file.empty() ? std::string("(new screen)") : file) + (changed ? " *" : "") + "  " +
         (overwrite ? "Overwrite" : "Insert");
}

std::string StatusFactsNow() {
  return StatusFacts(TheDesign, Design.CursorRow, Design.CursorCol, DesignFile(), DesignChanged(), OverwriteMode);
}

void ShowStatusFacts() {
  // The box saves and restores the screen and the cursor: nothing changes.
  std::string facts = StatusFactsNow();
  if (facts.size() > 70) facts.resize(70);
  Notice(facts);
}

// F10: every command of the table with its key and words, narrowed by typing;
// the chosen one runs as if its key had been pressed.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "design/editor.h"
#include "design/model.h"
#include "toolkit/toolkit.h"

namespace {
constexpr size_t kKeyWidth = 11;

std::string ItemText(int32_t item) {
  const Command& c = Commands[static_cast<size_t>(item - 1)];
  std::string name = c.name;
  name.resize(std::max(kKeyWidth, name.size() + 1), ' ');
  return name + c.words;
}

std::string DetailText(int32_t item) {
  const Command& c = Commands[static_cast<size_t>(item - 1)];
  return std::string(c.name) + ": " + c.words;
}
}  // namespace

void ShowCommandList() {
  if (Commands.empty()) return;
  // The whole width and 23 rows, so that a window of 24 rows shows it whole.
  SetPickColors(3, 1, 14, 0);
  SetPickWindow(1, 2, 80, 24, 2, "Commands - type to narrow, Enter runs, Esc leaves; Shift-F1 explains them");
  const int32_t chosen = PickListFiltered(ItemText, DetailText, 1, static_cast<int32_t>(Commands.size()), 3,
                                          " Find: ");
  GotoCell(Design.CursorCol, Design.CursorRow);
  if (chosen) RunCommandLater(Commands[static_cast<size_t>(chosen - 1)].key);
}

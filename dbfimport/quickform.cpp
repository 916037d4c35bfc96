#include "dbfimport/quickform.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "commands/box.h"
#include "commands/common.h"
#include "console/console.h"
#include "design/cursor.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "dialogs/strings.h"
#include "dbfimport/import.h"
#include "toolkit/toolkit.h"

bool LabelsInWords = false;

namespace {
bool FieldMarked[kMaxFieldList + 1];  // by field number, as FieldList

// The field's line in F2's words, after a check mark when it is taken, with
// the label as it will be written.
std::string ItemText(int32_t n) {
  if (n < 1 || n > FieldListCount) return "";
  std::string line = FieldItemText(static_cast<int>(n));
  if (LabelsInWords) {
    // In place of the name, padded as F2 pads it.
    const size_t nameCells = std::max<size_t>(13, FieldList[n].name.size());
    std::string words = LabelInWords(FieldList[n].name);
    words.resize(std::max(nameCells, words.size()), ' ');
    line = words + line.substr(nameCells);
  }
  return std::string(FieldMarked[n] ? "\xFB " : "  ") + line;
}
bool SwitchLabels(KeyCode k) {
  if (k != key::Tab) return false;
  LabelsInWords = !LabelsInWords;
  return true;
}
void Toggle(int32_t n) {
  if (n >= 1 && n <= FieldListCount) FieldMarked[n] = !FieldMarked[n];
}

// A field that F2 would leave to the dialog's last type becomes a string here:
// there is no dialog to ask.
char TypeFor(const FieldListEntry& f) {
  char t = OfferedType(f.type, f.decimals);
  return t ? t : 'S';
}

bool FreeRun(int row, int left, int right) {
  for (int c = left; c <= right; ++c)
    if (OccupancyMap[row][c] != 0) return false;
  return true;
}

int FreeSlots() {
  int n = 0;
  for (int s = 1; s <= kMaxObjects; ++s) n += ObjectTable[s].InUse ? 0 : 1;
  return n;
}
}  // namespace

std::string LabelInWords(const std::string& fieldName) {
  std::string words = TrimRight(fieldName);
  for (size_t i = 0; i < words.size(); ++i) {
    char& c = words[i];
    if (c == '_') c = ' ';
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(i == 0 ? std::toupper(u) : std::tolower(u));
  }
  return words + ":";
}

void QuickForm() {
  std::string table;
  if (!AskForTable(table)) return;

  std::fill(std::begin(FieldMarked), std::end(FieldMarked), true);
  // The marks take two more columns than F2's list of the same table.
  const int h = FieldListCount <= 10 ? FieldListCount + 2 : 12;
  const int t = (25 - h) / 2;
  SetPickColors(3, 1, 14, 0);
  SetPickWindow(27, t, 53, t + h, 2, "Space marks, Enter places");
  int32_t choice = PickListMarking(ItemText, 1, FieldListCount, 1, Toggle, SwitchLabels,
                                   "Tab: words or names");
  CursorOff();
  if (choice <= 0) return;

  std::vector<int> fields;
  for (int n = 1; n <= FieldListCount; ++n)
    if (FieldMarked[n]) fields.push_back(n);
  if (fields.empty()) {
    Notice("No field is marked");
    return;
  }
  std::vector<std::string> labels;  // one per marked field
  size_t labelWidth = 0;
  for (int n : fields) {
    const std::string name = TrimRight(FieldList[n].name);
    labels.push_back(LabelsInWords ? LabelInWords(name) : name);
    labelWidth = std::max(labelWidth, labels.back().size());
  }

  // Every row is tested before the first object goes in, so a refused form
  // leaves nothing behind.
  const int top = Design.CursorRow, left = Design.CursorCol;
  const int getLeft = left + static_cast<int>(labelWidth) + 1;
  const int rows = static_cast<int>(fields.size());
  bool fits = top + rows - 1 <= 25, free = true;
  for (int i = 0; i < rows && fits; ++i) {
    const FieldListEntry& f = FieldList[fields[static_cast<size_t>(i)]];
    const int labelRight = left + static_cast<int>(labels[static_cast<size_t>(i)].size()) - 1;
    const int getRight = getLeft + OfferedLength(f.length, getLeft) - 1;
    if (getRight > 80 || getLeft > 80) fits = false;
    else if (!FreeRun(top + i, left, labelRight) || !FreeRun(top + i, getLeft, getRight)) free = false;
  }
  if (!fits) {
    Refuse("The form does not fit on the screen from here");
    return;
  }
  if (!free) {
    Refuse("The form would overlap another object");
    return;
  }
  if (FreeSlots() < 2 * rows) {
    Refuse("You have exceeded maximum items");
    return;
  }

  int lastGet = 0, shortened = 0;
  std::string firstShortened;
  for (int i = 0; i < rows; ++i) {
    const FieldListEntry& f = FieldList[fields[static_cast<size_t>(i)]];
    const uint8_t row = static_cast<uint8_t>(top + i);

    AllocateSlot();
    const int say = Design.CurrentSlot;
    ScreenObject& label = ObjectTable[say];
    label.Kind = 'S';
    label.SayKind = 'S';
    label.Text = labels[static_cast<size_t>(i)];
    label.DataType = ' ';
    label.VarName.clear();
    label.Picture.clear();
    label.DisplayLength = label.Decimals = 0;
    label.Top = label.Bottom = row;
    label.Left = static_cast<uint8_t>(left);
    label.Right = RightColumn(left + static_cast<int>(label.Text.size()) - 1);
    label.Foreground = Design.NewForeground;
    label.Background = Design.NewBackground;
    RegisterObject(say);
    DrawSay(say);

    AllocateSlot();
    const int get = Design.CurrentSlot;
    ScreenObject& g = ObjectTable[get];
    g.Kind = 'G';
    TakeField(g, table, f);
    // A field longer than a GET may be gets as much of the row as F2 offers.
    g.DisplayLength = static_cast<uint8_t>(OfferedLength(f.length, getLeft));
    if (g.DisplayLength != f.length && shortened++ == 0)
      firstShortened = TrimRight(f.name) + " is " + std::to_string(f.length) + " long: placed " +
                       std::to_string(g.DisplayLength) + " wide, the most that fits";
    g.DataType = TypeFor(f);
    g.Picture.clear();
    g.Range.clear();
    g.Prefield.clear();
    g.Valid.clear();
    g.Top = g.Bottom = row;
    g.Left = static_cast<uint8_t>(getLeft);
    g.Right = RightColumn(getLeft + g.DisplayLength - 1);
    g.Foreground = Design.NewBackground;
    g.Background = Design.NewForeground;
    RegisterObject(get);
    DrawGet(get);
    AppendGet(get);
    lastGet = get;
  }
  // The first label covered the marker's cell; it goes to the last GET's end
  // as after F2.
  const ScreenObject& g = ObjectTable[lastGet];
  Design.CursorRow = g.Bottom;
  Design.CursorCol = CursorColumn(g.Right);
  PlaceMarker(Design.CursorCol, Design.CursorRow);
  // Said once the form stands, so the user sees what it is about.
  if (shortened == 1) Notice(firstShortened);
  if (shortened > 1)
    Notice(std::to_string(shortened) + " fields are longer than a GET: each placed as wide as fits");
}

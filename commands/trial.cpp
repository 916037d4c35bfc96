/*
 * Registers a live field for each GET of the design that has a width, lets ReadGets edit them over
 * the design, then lists what was typed. TrialRun saves the screen, fills one TrialValue per GET
 * order position, and puts the design back both before and after the pick list. The list and
 * TrialValueText share `values`, which stays filled until the next run that finds a GET.
 */
#include "commands/trial.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "commands/common.h"
#include "console/console.h"
#include "console/keys.h"
#include "design/model.h"
#include "dialogs/boxes.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "toolkit/toolkit.h"

namespace {
struct TrialValue {
  int slot = 0;
  bool numeric = false;
  std::string text;
  double number = 0;
};
std::vector<TrialValue> values;  // by GET order position - 1

bool Numeric(char type) { return type == 'N' || type == 'I' || type == 'R' || type == 'B'; }

// "low,high" as the conversion splits it; anything else is no range.
bool SplitRange(const std::string& range, std::string& low, std::string& high) {
  // Splits at the first comma: "1,2,3" gives low "1" and high "2,3", while "5," has an empty high
  // and so counts as no range.
  const size_t comma = range.find(',');
  if (comma == std::string::npos) return false;
  low = TrimLeft(TrimRight(range.substr(0, comma)));
  high = TrimLeft(TrimRight(range.substr(comma + 1)));
  return !low.empty() && !high.empty();
}

// Dates and logicals without a picture get the mask the generated program
// would show them with.
std::string PictureOf(const ScreenObject& o) {
  if (!o.Picture.empty()) return o.Picture;
  if (o.DataType == 'D' && o.DisplayLength == 8) return "99/99/99";
  if (o.DataType == 'L') return "L";
  return "";
}

std::string ValueItem(int32_t item) { return TrialValueText(static_cast<int>(item)); }
}  // namespace

std::string TrialValueText(int position) {
  // Positions count from 1 and the vector from 0. The name and decimals are read from ObjectTable
  // at call time, so a slot changed after the trial changes this text too.
  if (position < 1 || position > static_cast<int>(values.size())) return "";
  const TrialValue& v = values[static_cast<size_t>(position - 1)];
  const ScreenObject& o = ObjectTable[v.slot];
  std::string shown;
  if (v.numeric) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::min<int>(o.Decimals, 15), v.number);
    shown = buf;
  } else {
    shown = TrimRight(v.text);
  }
  return o.VarName + " = " + shown;
}

void TrialRun() {
  // NextPosition is one past the last position in use: 4 means three GETs, at positions 1 to 3.
  if (GetOrder.NextPosition <= 1) {
    Notice("There are no GETs to try");
    GotoCell(Design.CursorCol, Design.CursorRow);
    return;
  }
  SavedScreen design;
  SaveScreen(design);
  // SavedScreen holds the cells, cursor and box rows but not TextAttr, so that is kept separately.
  const uint8_t textAttr = TextAttr;
  qz_PushColors();
  Notice("Trial run: PgDn or Esc ends. Prefield and valid clauses are not run.");

  // Filled before any GET is registered: the GETs hold references into it.
  values.assign(static_cast<size_t>(GetOrder.NextPosition - 1), TrialValue{});
  for (int p = 1; p < GetOrder.NextPosition; ++p) {
    TrialValue& v = values[static_cast<size_t>(p - 1)];
    v.slot = GetOrder.Entries[p];
    const ScreenObject& o = ObjectTable[v.slot];
    v.numeric = Numeric(o.DataType);
    v.text = Spaces(o.DisplayLength);
  }
  for (TrialValue& v : values) {
    const ScreenObject& o = ObjectTable[v.slot];
    if (o.DisplayLength == 0) continue;  // owns no cell: nothing to type into
    // The field in the colours the design draws it with.
    SetForeground(o.Foreground);
    SetBackground(o.Background);
    SetSayGetAttrs(SayAttr, TextAttr);
    GetEditAttr = 0;
    // The object's rows and columns count from 1, the library's from 0.
    if (v.numeric)
      GetNumber(o.Top - 1, o.Left - 1, v.number, o.DisplayLength, o.Decimals, PictureOf(o));
    else
      GetString(o.Top - 1, o.Left - 1, v.text, o.DisplayLength, PictureOf(o));
    std::string low, high;
    if (SplitRange(o.Range, low, high)) SetGetRange(low, high);
  }
  ReadGets();
  CursorOff();
  RestoreScreen(design);
  qz_PopColors();

  // Starts at the length of the title "Values typed", so short values cannot make the window
  // narrower than it.
  size_t widest = 12;
  for (int p = 1; p <= static_cast<int>(values.size()); ++p)
    widest = std::max(widest, TrialValueText(p).size());
  const int n = static_cast<int>(values.size());
  const int inside = static_cast<int>(std::min<size_t>(widest + 1, 76));
  // Up to ten values set the height, beyond that it stays 12. Three values give h 5 and t 10;
  // eleven give h 12 and t 6.
  const int h = n <= 10 ? n + 2 : 12;
  const int t = (25 - h) / 2;
  const int left = (80 - inside - 2) / 2 + 1;
  SetPickColors(3, 1, 14, 0);
  SetPickWindow(left, t, left + inside + 1, t + h, 2, "Values typed");
  PickList(ValueItem, 1, n, 1);

  RestoreScreen(design);
  TextAttr = textAttr;
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

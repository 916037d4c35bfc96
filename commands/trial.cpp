#include "commands/trial.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <cstdio>
#include <vector>

#include "commands/common.h"
#include "console/console.h"
#include "console/keys.h"
#include "design/cursor.h"
#include "design/model.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "toolkit/toolkit.h"

namespace {
// One variable per name and kind: two GETs of one name edit the same value,
// as they do in the generated programs.
struct TrialVariable {
  std::string name;
  bool numeric = false;
  std::string text;
  double number = 0;
};
struct TrialValue {
  int slot = 0;
  size_t variable = 0;
  std::string picture;  // as the GET is read
};
std::vector<TrialValue> values;  // by GET order position - 1
std::vector<TrialVariable> variables;

bool Numeric(char type) { return type == 'N' || type == 'I' || type == 'R' || type == 'B'; }

// "low,high" as the conversion splits it; a blank end is no limit.
bool SplitRange(const std::string& range, std::string& low, std::string& high) {
  const size_t comma = range.find(',');
  if (comma == std::string::npos) return false;
  low = TrimLeft(TrimRight(range.substr(0, comma)));
  high = TrimLeft(TrimRight(range.substr(comma + 1)));
  return !low.empty() || !high.empty();
}

// The picture the GET is read with, as the generated programs read it: dates
// and logicals without one get their mask, and a number's picture is cut to
// the display length, so that the field keeps to the cells the design gives it.
std::string PictureOf(const ScreenObject& o) {
  if (Numeric(o.DataType)) {
    const bool zero = o.Picture.starts_with("@Z");
    std::string body = zero ? o.Picture.substr(2) : o.Picture;
    if (body.size() > o.DisplayLength) body.resize(o.DisplayLength);
    return (zero ? "@Z" : "") + body;
  }
  if (!o.Picture.empty()) return o.Picture;
  if (o.DataType == 'D' && o.DisplayLength == 8) return "99/99/99";
  if (o.DataType == 'L') return "L";
  return "";
}

// Digits after the point of the picture a number is read with: the value is
// written with as many.
int PictureDecimals(const ScreenObject& o, const std::string& picture) {
  std::string body = picture.starts_with("@Z") ? picture.substr(2) : picture;
  if (body.empty()) body = DefaultNumberPicture(o.DisplayLength, o.Decimals);
  const size_t point = body.find('.');
  int decimals = 0;
  if (point != std::string::npos)
    for (size_t i = point + 1; i < body.size(); ++i) decimals += body[i] == '#' || body[i] == '9';
  return decimals;
}

bool IsTemplateChar(char ch) { return ch != 0 && std::strchr("!#9ALXY", ch) != nullptr; }

// Empty, or a day of the calendar: month, day, year (two digits are 19yy),
// each a run of digits between the picture's literals.
bool DateOk(const std::string& value, const std::string& picture) {
  int part[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, n = 0;
  bool any = false, blank = false;
  for (size_t i = 0; i < picture.size(); ++i) {
    const char ch = i < value.size() ? value[i] : ' ';
    if (!IsTemplateChar(picture[i])) {
      if (digits[n] > 0 && n < 2) ++n;
      continue;
    }
    if (ch >= '0' && ch <= '9') {
      part[n] = part[n] * 10 + (ch - '0');
      ++digits[n];
      any = true;
    } else {
      blank = true;
    }
  }
  if (!any) return true;
  if (blank || n != 2) return false;
  if (digits[2] <= 2) part[2] += 1900;
  static const int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (part[0] < 1 || part[0] > 12 || part[1] < 1) return false;
  int days = kMonthDays[part[0] - 1];
  const int y = part[2];
  if (part[0] == 2 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) days = 28;
  return part[1] <= days;
}

// The checks of a GET left with a move: its range (either end may be open;
// an end that is no number refuses every number) and, for a date, the
// calendar. A refused value rings the bell and the GET is read again.
void CheckTrialGet(size_t position) {
  const TrialValue& v = values[position];
  const TrialVariable& var = variables[v.variable];
  const ScreenObject& o = ObjectTable[v.slot];
  bool ok = true;
  std::string low, high;
  if (SplitRange(o.Range, low, high)) {
    if (var.numeric) {
      double lo = 0, hi = 0;
      ok = (low.empty() || ReadNumber(low, lo)) && (high.empty() || ReadNumber(high, hi)) &&
           (low.empty() || var.number >= lo) && (high.empty() || var.number <= hi);
    } else {
      const std::string text = TrimRight(var.text);
      ok = (low.empty() || text >= low) && (high.empty() || text <= high);
    }
  }
  if (ok && o.DataType == 'D' && !var.numeric)
    ok = DateOk(var.text, StringPicture(v.picture, o.DisplayLength));
  if (!ok) Beep();
  ValidResult = ok;
}

// A valid routine takes no arguments: one per GET order position.
template <size_t... P>
constexpr std::array<ValidRoutine, sizeof...(P)> CheckRoutines(std::index_sequence<P...>) {
  return {+[] { CheckTrialGet(P); }...};
}
constexpr auto kCheckRoutines = CheckRoutines(std::make_index_sequence<kMaxObjects>());

std::string ValueItem(int32_t item) { return TrialValueText(static_cast<int>(item)); }
}  // namespace

std::string TrialValueText(int position) {
  if (position < 1 || position > static_cast<int>(values.size())) return "";
  const TrialValue& v = values[static_cast<size_t>(position - 1)];
  const TrialVariable& var = variables[v.variable];
  const ScreenObject& o = ObjectTable[v.slot];
  std::string shown;
  if (var.numeric) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", std::min(PictureDecimals(o, v.picture), 15), var.number == 0 ? 0.0 : var.number);
    shown = buf;
  } else {
    shown = TrimRight(var.text);
  }
  return o.VarName + " = " + shown;
}

void TrialRun() {
  if (GetOrder.NextPosition <= 1) {
    Refuse("There are no GETs to try");
    return;
  }
  SavedScreen design;
  SaveScreen(design);
  const uint8_t textAttr = TextAttr;
  qz_PushColors();
  Notice("Trial run: PgDn or Esc ends. Prefield and valid clauses are not run.");

  // Filled before any GET is registered: the GETs hold references into them.
  values.assign(static_cast<size_t>(GetOrder.NextPosition - 1), TrialValue{});
  variables.clear();
  variables.reserve(values.size());
  for (int p = 1; p < GetOrder.NextPosition; ++p) {
    TrialValue& v = values[static_cast<size_t>(p - 1)];
    v.slot = GetOrder.Entries[p];
    const ScreenObject& o = ObjectTable[v.slot];
    v.picture = PictureOf(o);
    const bool numeric = Numeric(o.DataType);
    size_t i = 0;
    while (i < variables.size() && !(variables[i].name == o.VarName && variables[i].numeric == numeric)) ++i;
    if (i == variables.size()) variables.push_back({o.VarName, numeric, Spaces(o.DisplayLength), 0});
    v.variable = i;
  }
  for (size_t p = 0; p < values.size(); ++p) {
    const TrialValue& v = values[p];
    TrialVariable& var = variables[v.variable];
    const ScreenObject& o = ObjectTable[v.slot];
    if (o.DisplayLength == 0) continue;  // owns no cell: nothing to type into
    // The field in the colours the design draws it with.
    SetForeground(o.Foreground);
    SetBackground(o.Background);
    SetSayGetAttrs(SayAttr, TextAttr);
    GetEditAttr = 0;
    // The GET owns its display length even where its picture is shorter, as
    // in the programs: no name of the design shows through.
    const uint8_t keep = SayAttr;
    SayAttr = GetFieldAttr;
    SayAt(o.Top - 1, o.Left - 1, Spaces(o.DisplayLength));
    SayAttr = keep;
    if (var.numeric)
      GetNumber(o.Top - 1, o.Left - 1, var.number, o.DisplayLength, o.Decimals, v.picture);
    else
      GetString(o.Top - 1, o.Left - 1, var.text, o.DisplayLength, v.picture);
    SetGetValid(kCheckRoutines[p]);
  }
  ReadGets();
  CursorOff();
  RestoreScreen(design);
  qz_PopColors();

  size_t widest = 12;
  for (int p = 1; p <= static_cast<int>(values.size()); ++p)
    widest = std::max(widest, TrialValueText(p).size());
  const int n = static_cast<int>(values.size());
  const size_t footer = ViewListFooter(n, std::min(n, 10)).size();
  const int inside = static_cast<int>(std::min<size_t>(std::max(widest + 1, footer + 2), 76));
  const int h = n <= 10 ? n + 2 : 12;
  const int t = (25 - h) / 2;
  const int left = (80 - inside - 2) / 2 + 1;
  SetPickColors(3, 1, 14, 0);
  SetPickWindow(left, t, left + inside + 1, t + h, 2, "Values typed");
  ViewList(ValueItem, 1, n);

  RestoreScreen(design);
  TextAttr = textAttr;
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

#include "commands/objdialogs.h"

#include "commands/common.h"
#include "console/console.h"
#include "console/keys.h"
#include "design/model.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"

// These are global because the valid routines take no arguments.
std::string SayKindAnswer;
std::string DataTypeAnswer;
double WidthEntry = 0;
double DecimalsEntry = 0;

namespace {
// Rows of the decimal places in the two forms (library coordinates).
constexpr int kSayDecimalsRow = 13, kGetDecimalsRow = 16;

char FirstChar(const std::string& s) { return s.empty() ? ' ' : s[0]; }

bool IsOneOf(const std::string& answer, const char* letters) {
  // Exactly one character must remain after trimming, so a blank answer fits no list.
  std::string a = TrimRight(answer);
  return a.size() == 1 && std::string(letters).find(a[0]) != std::string::npos;
}

void CommonFrame(int bottom) {
  // Each call must be matched by one qz_PopColors; SayDialog does so once per round of its loop.
  qz_PushColors();
  SetSayGetAttrs(19, 19);
  FrameFillAttr = 16;
  FrameFill = true;
  DrawFrame(5, 1, bottom, 79, kDoubleFrame);
}

// The confirmed type, width and decimals; the last column follows the width.
void TakeTypeAndWidth(ScreenObject& o) {
  o.DataType = FirstChar(DataTypeAnswer);
  o.DisplayLength = WholeByte(WidthEntry);
  o.Decimals = WholeByte(DecimalsEntry);
  // Left 12 with length 10 gives Right 21, as both end columns belong to the object.
  o.Right = RightColumn(o.Left + o.DisplayLength - 1);
}

void ValidWidth(int decimalsRow) {
  // Going back up has to work with an unfinished width, so nothing is checked or changed.
  if (LastExitKey == key::Up) {
    ValidResult = true;
    return;
  }
  // Sets the width again, since the user may have typed another after choosing the type.
  if (IsOneOf(DataTypeAnswer, "CL")) WidthEntry = 1;
  if (!IsOneOf(DataTypeAnswer, "R")) {
    // Only type R keeps decimals; for the others the entry is zeroed and shown so.
    DecimalsEntry = 0;
    ShowNumberField(decimalsRow, 18, DecimalsEntry, 2, 0, "");
    ValidResult = true;
    return;
  }
  // A small READ of its own on the second list; Esc or Up there goes back to
  // the display length.
  SelectGetList(2);
  GetNumber(decimalsRow, 18, DecimalsEntry, 2, 0, "");
  ReadGets();
  // Taken before the first list is selected again, because it decides whether the width field may
  // be left.
  KeyCode k = LastExitKey;
  SelectGetList(1);
  ValidResult = k != key::Esc && k != key::Up;
}
}  // namespace

void ValidSayKind() { ValidResult = IsOneOf(SayKindAnswer, "SV"); }

void ValidDataType() {
  ValidResult = IsOneOf(DataTypeAnswer, "BCDILNRS");
  if (IsOneOf(DataTypeAnswer, "CL")) WidthEntry = 1;
}

void ValidSayWidth() { ValidWidth(kSayDecimalsRow); }
void ValidGetWidth() { ValidWidth(kGetDecimalsRow); }

namespace {
// The variable's type, name and picture, as the SAY and GET forms both ask
// them, on the four rows from `row`; returns the place of the name in the
// READ's list.
int PostVariable(ScreenObject& o, int row) {
  SayAt(row, 2, "Enter field type (B/C/D/I/L/N/R/S):");
  GetString(row, 38, DataTypeAnswer, 1, "!");
  SetGetValid(ValidDataType);
  SayAt(row + 1, 2, "Enter variable/fieldname:");
  const int name = GetCount();
  GetString(row + 1, 28, o.VarName, 50, "");
  SayAt(row + 2, 2, "Picture:");
  GetString(row + 3, 3, o.Picture, 75, "");
  return name;
}

// The display length on `row` and the decimal places under it; returns the
// place of the length in the READ's list.
int PostWidth(int row, void (*valid)()) {
  SayAt(row, 2, "Display Length:");
  const int width = GetCount();
  GetNumber(row, 18, WidthEntry, 2, 0, "");
  SetGetRange("1", "99");
  SetGetValid(valid);
  SayAt(row + 1, 2, "Decimal Places:");
  ShowNumberField(row + 1, 18, DecimalsEntry, 2, 0, "");
  return width;
}
}  // namespace

bool SayDialog() {
  ScreenObject& o = ObjectTable[Design.CurrentSlot];
  WidthEntry = o.DisplayLength;
  DecimalsEntry = o.Decimals;
  // A name wiped and then given up with Esc is no name: the old one stays.
  const std::string oldName = TrimRight(o.VarName);
  SavedScreen before;
  SaveScreen(before);
  bool done = false, cancelled = false;
  while (!done) {
    CommonFrame(15);
    SayAt(6, 2, "(S)tring or (V)ariable:");
    GetString(6, 26, SayKindAnswer, 1, "!");
    SetGetValid(ValidSayKind);
    ReadGets();
    char kind = FirstChar(SayKindAnswer);
    if (LastExitKey == key::Esc || (kind != 'S' && kind != 'V')) {
      cancelled = done = true;
    } else {
      o.SayKind = kind;
      SavedScreen firstPage;
      SaveScreen(firstPage);
      if (kind == 'S') {
        SayAt(8, 2, "Enter String:");
        GetString(9, 2, o.Text, 77, "");
        ReadGets();
        o.Text = TrimRight(o.Text);
        if (LastExitKey != key::Esc) {
          o.Right = RightColumn(o.Left + static_cast<int>(o.Text.size()) - 1);
          done = true;
        }
      } else {
        // As a GET, a variable shown needs a name and a cell: a page without
        // them comes back in the field it lacks.
        for (int start = 0;;) {
          const int nameField = PostVariable(o, 8);
          const int widthField = PostWidth(kSayDecimalsRow - 1, ValidSayWidth);
          ReadGets(start);
          o.VarName = TrimRight(o.VarName);
          o.Picture = TrimRight(o.Picture);
          if (LastExitKey == key::Esc) {
            if (o.VarName.empty()) o.VarName = oldName;
            break;
          }
          const char* missing = o.VarName.empty()          ? "A SAY needs a variable name"
                                : WholeByte(WidthEntry) < 1 ? "A SAY needs a display length of at least 1"
                                                            : nullptr;
          if (!missing) {
            TakeTypeAndWidth(o);
            done = true;
            break;
          }
          start = o.VarName.empty() ? nameField : widthField;
          RestoreScreen(firstPage);
          Notice(missing);
        }
      }
      // Esc on the second page leaves done false: the first page comes back.
      RestoreScreen(firstPage);
    }
    qz_PopColors();
  }
  RestoreScreen(before);
  return cancelled;
}

bool GetDialog() {
  ScreenObject& o = ObjectTable[Design.CurrentSlot];
  WidthEntry = o.DisplayLength;
  DecimalsEntry = o.Decimals;
  SavedScreen before;
  SaveScreen(before);
  // The range is entered wider than it is kept; only a confirmed form cuts it.
  std::string range = o.Range;
  // A name wiped and then given up with Esc is no name: the old one stays.
  const std::string oldName = o.VarName;
  int start = 0;  // a refused form comes back in the field it lacks
  for (;;) {
    CommonFrame(19);
    const int nameField = PostVariable(o, 6);
    SayAt(10, 2, "Range:");
    GetString(10, 9, range, 20, "");
    SayAt(11, 2, "Prefield:");
    GetString(12, 2, o.Prefield, 77, "");
    SayAt(13, 2, "Valid:");
    GetString(14, 2, o.Valid, 77, "");
    const int widthField = PostWidth(kGetDecimalsRow - 1, ValidGetWidth);
    ReadGets(start);

    const bool cancelled = LastExitKey == key::Esc;
    if (cancelled && TrimRight(o.VarName).empty()) o.VarName = oldName;
    // A GET without a name or a cell to type into is no GET: the form comes
    // back with everything typed so far.
    const char* missing = cancelled                      ? nullptr
                          : TrimRight(o.VarName).empty() ? "A GET needs a variable name"
                          : WholeByte(WidthEntry) < 1    ? "A GET needs a display length of at least 1"
                                                         : nullptr;
    if (missing) {
      start = TrimRight(o.VarName).empty() ? nameField : widthField;
      qz_PopColors();
      RestoreScreen(before);
      Notice(missing);
      continue;
    }
    if (!cancelled) {
      o.VarName = TrimRight(o.VarName);
      o.Picture = TrimRight(o.Picture);
      o.Prefield = TrimRight(o.Prefield);
      o.Valid = TrimRight(o.Valid);
      o.Range = TrimRight(range).substr(0, kRangeCap);
      TakeTypeAndWidth(o);
      // The GET keeps to the cells the design gives it: a number's picture
      // wider than that is read only as far as it fits.
      const std::string body = o.Picture.starts_with("@Z") ? o.Picture.substr(2) : o.Picture;
      if (std::string("BINR").find(o.DataType) != std::string::npos && o.DisplayLength > 0 &&
          body.size() > o.DisplayLength)
        Notice("The picture is wider than the GET: only its first " + std::to_string(o.DisplayLength) +
               " positions are read");
    }
    qz_PopColors();
    RestoreScreen(before);
    return cancelled;
  }
}

/*
 * Makes a design object out of a field of a dBase table. AskForTable opens the table and copies
 * its field descriptions into FieldList, which the pick list then shows through FieldItemText.
 * ImportTableField turns the chosen entry into a screen object and hands over to PlaceGet.
 * FieldList, FieldListCount and LastTable are globals that outlive one import, so a later call
 * starts from what the last one left.
 */
#include "dbfimport/import.h"

#include <algorithm>

#include "commands/box.h"
#include "commands/common.h"
#include "commands/objdialogs.h"
#include "commands/place.h"
#include "console/colors.h"
#include "console/console.h"
#include "design/model.h"
#include "dialogs/boxes.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "toolkit/filenames.h"
#include "toolkit/plainfile.h"
#include "toolkit/toolkit.h"

// Entry 0 stays unused: fields count from 1, so FieldListCount is also the last valid index.
FieldListEntry FieldList[kMaxFieldList + 1];
int FieldListCount = 0;

namespace {
std::string PadRight(std::string s, size_t n) {
  if (s.size() < n) s.resize(n, ' ');
  return s;
}
}  // namespace

std::string FieldItemText(int n) {
  if (n < 1 || n > FieldListCount) return "";
  const FieldListEntry& f = FieldList[n];
  return PadRight(f.name, 13) + f.type + " " + IntText(f.length, 3) + " " + IntText(f.decimals, 3);
}

std::string TableNameOf(const std::string& fileName) {
  const std::string base = FilePart(SlashSeparators(fileName));
  // The first dot ends the name, so "cust.old.dbf" gives "cust".
  size_t dot = base.find('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

char OfferedType(char fieldType, int decimals) {
  switch (fieldType) {
    case 'C':
    case 'M': return 'S';
    case 'D': return 'D';
    case 'N':
    case 'F':  // dBASE IV's floating numeric is stored like N
      // N with 2 decimals is offered as R, with 0 as I.
      return decimals > 0 ? 'R' : 'I';
    case 'L': return 'L';
    default: return 0;
  }
}

namespace {
std::string ItemText(int32_t n) { return FieldItemText(static_cast<int>(n)); }
}  // namespace

std::string LastTable;

bool AskForTable(std::string& name) {
  // The table last opened is offered: Enter takes it again, typing replaces it.
  name = TrimRight(LastTable.empty() ? InputFileName("Enter dBase File")
                                     : InputFileName("Enter dBase File", LastTable));
  CursorOff();
  const bool star = name.find('*') != std::string::npos;
  if (star || EndsWithSeparator(SlashSeparators(name))) {
    std::string mask;
    if (!star)
      mask = name + "*.dbf NOEXTENSION";
    else if (!HasExtension(SlashSeparators(name)))
      mask = name + ".dbf";
    else
      mask = name;
    SetPickColors(3, 1, 14, 0);
    SetPickWindow(35, 10, 45, 15, 2, "Files");
    name = PickFile(mask);
    CursorOff();
    // An empty result with any other code returns false without a notice.
    if (name.empty() && ToolkitErrorCode == kNoFilesMatched) Notice("No files found");
  }
  if (name.empty()) return false;
  if (!HasExtension(SlashSeparators(name))) name += ".dbf";

  USE(name, nullptr, 0);
  if (ToolkitErrorCode != 0) {
    Notice(WithCause("File not found or Not a DBF file", ReadCause(name)));
    return false;
  }
  // Reset only after USE succeeds: a failed open leaves the previous list and LastTable as they
  // were.
  FieldListCount = 0;
  int count = FieldCount();
  // Fields beyond kMaxFieldList are left out without a notice.
  for (int n = 1; n <= count && n <= kMaxFieldList; ++n) {
    FieldList[n] = {Field(n), FieldType(n), FieldLen(n), FieldDec(n)};
    FieldListCount = n;
  }
  if (FieldListCount == 0) {
    Notice("File not found or Not a DBF file");
    return false;
  }
  LastTable = name;
  return true;
}

void TakeField(ScreenObject& o, const std::string& tableFile, const FieldListEntry& f) {
  // Table "cust.dbf" and field "PHONE" give "cust->PHONE", cut at kVarNameCap.
  o.VarName = (TableNameOf(tableFile) + "->" + TrimRight(f.name)).substr(0, kVarNameCap);
  // Clamped before narrowing to a byte: 300 is stored as 255, where a bare cast would wrap to 44.
  o.DisplayLength = static_cast<uint8_t>(std::clamp(f.length, 0, 255));
  o.Decimals = static_cast<uint8_t>(std::clamp(f.decimals, 0, 255));
}

int OfferedLength(int fieldLength, int cursorCol) {
  constexpr int kWidestEntry = 99;  // the GET dialog's Display Length has two digits
  if (fieldLength <= kWidestEntry) return fieldLength;
  // On 80 columns, a field of 200 with the cursor in column 31 is offered 50, the columns left
  // including the cursor's own.
  return std::clamp(kScreenCols - cursorCol + 1, 1, kWidestEntry);
}

void ImportTableField() {
  std::string name;
  if (!AskForTable(name)) return;

  SetPickColors(3, 1, 14, 0);
  SetListWindow(FieldListCount, name.substr(0, 20));
  int32_t choice = PickList(ItemText, 1, FieldListCount, 1);
  CursorOff();
  if (choice <= 0 || choice > FieldListCount) return;

  // The slot is requested only after a field is chosen, so backing out earlier takes none.
  if (!AllocateSlot()) return;
  const FieldListEntry& f = FieldList[choice];
  ScreenObject& o = ObjectTable[Design.CurrentSlot];
  TakeField(o, name, f);
  const int offered = OfferedLength(f.length, Design.CursorCol);
  if (offered != f.length) {
    // The two-digit field would show another number.
    Notice(TrimRight(f.name) + " is " + std::to_string(f.length) + " long: offered " +
           std::to_string(offered) + ", the most that fits");
    // Must follow TakeField, which has just stored the table's own length.
    o.DisplayLength = static_cast<uint8_t>(offered);
  }
  // A field type without an offered letter gives 0 and leaves DataTypeAnswer unchanged.
  if (char type = OfferedType(f.type, f.decimals)) DataTypeAnswer = std::string(1, type);
  PlaceGet(true);
}

// F2: a GET from a field of a dBASE table.
#pragma once
#include <string>

struct ScreenObject;

void ImportTableField();

// The pieces of the command, for tests.
constexpr int kMaxFieldList = 128;
struct FieldListEntry {
  std::string name;
  char type;
  int length, decimals;
};
extern FieldListEntry FieldList[kMaxFieldList + 1];  // 1-based
extern int FieldListCount;
// "NAME         C  10   0": the line of field n in the pick list.
std::string FieldItemText(int n);
// CUSTOMER from /data/CUSTOMER.DBF (or C:\DATA\CUSTOMER.DBF).
std::string TableNameOf(const std::string& fileName);
// The type letter the GET dialog offers for a table field; 0 for none.
char OfferedType(char fieldType, int decimals);

// The first steps of F2 and F4: the table name asked for (picker and all),
// the table opened and its fields in FieldList. False, after any message the
// user needs, when the command has to end.
bool AskForTable(std::string& name);
// The table AskForTable last opened, as typed or picked; offered the next
// time. It lasts for the session.
extern std::string LastTable;
// The variable name, display length and decimals of a GET made from field f
// of the table file; the type comes from OfferedType.
void TakeField(ScreenObject& o, const std::string& tableFile, const FieldListEntry& f);
// The display length F2 offers for a field of this length with the cursor
// at this column: the length itself, or for one longer than the dialog's two
// digits can show, the most that fits from the cursor to the end of the row.
int OfferedLength(int fieldLength, int cursorCol);

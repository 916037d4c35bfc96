// F2: a GET from a field of a dBASE table.
#pragma once
#include <string>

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

// PLACEHOLDER until READ lands: just enough to link.
#include "dialogs/read.h"

int ListLevel = 1;
bool DefaultCursorAtEnd = false;
bool DefaultClearOnFirstKey = true;
uint8_t LastExitKey = 0;
bool ValidResult = false;

int SelectGetList(int level) { return ListLevel = level; }
void GetString(int, int, std::string&, int, const std::string&) {}
void GetNumber(int, int, double&, int, int, const std::string&) {}
GetRecord* LastGet() { return nullptr; }
void SetGetRange(const std::string&, const std::string&) {}
void SetGetValid(ValidRoutine) {}
void ReadGets() {}
std::string InputBox(bool, int, int, int, const std::string&, const std::string& d) { return d; }
int GetCount() { return 0; }
void InitGetLists() { ListLevel = 1; }

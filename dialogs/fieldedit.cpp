// PLACEHOLDER until the field editor lands: just enough to link.
#include "dialogs/fieldedit.h"

#include "console/console.h"
#include "dialogs/read.h"

bool OverwriteMode = true;
void InitFieldEditor() { OverwriteMode = true; }
uint8_t EditField(FieldVar, const std::string&, char, int, int, uint8_t, uint8_t, bool&, bool, bool,
                  bool) {
  LastExitKey = WaitKeyCode();
  return LastExitKey;
}
void ShowStringField(int row, int col, const std::string& value, int, const std::string&) {
  SayAt(row, col, value);
}
void ShowNumberField(int, int, double, int, int, const std::string&) {}

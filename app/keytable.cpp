#include "app/keytable.h"

#include "console/keys.h"
#include "design/editor.h"

void BuildKeyTable() {
  for (auto& p : KeyTable) p = nullptr;
  KeyTable[key::AltQ] = QuitProgram;
  KeyTable[key::AltN] = NewScreen;
  KeyTable[key::F1] = ShowHelp;
}

void RunTalvor() {
  BuildKeyTable();
  StartUp();
  CommandLoop();
}

#include "app/keytable.h"

#include "commands/getorder.h"
#include "commands/arrange.h"
#include "commands/box.h"
#include "commands/colors.h"
#include "commands/edit.h"
#include "commands/place.h"
#include "console/keys.h"
#include "console/console.h"
#include "convert/convert.h"
#include "dbfimport/import.h"
#include "dbfimport/quickform.h"
#include "design/model.h"
#include "design/editor.h"
#include "files/screenfile.h"

void BuildKeyTable() {
  for (auto& p : KeyTable) p = nullptr;
  KeyTable[key::AltQ] = QuitProgram;
  KeyTable[key::AltN] = NewScreen;
  KeyTable[key::F1] = ShowHelp;
  KeyTable[key::AltB] = CreateBox;
  KeyTable[key::AltS] = PlaceSay;
  KeyTable[key::AltG] = [] { PlaceGet(false); };
  KeyTable[key::AltE] = EditObject;
  KeyTable[key::AltM] = MoveObject;
  KeyTable[key::AltR] = CopyObject;
  KeyTable[key::AltD] = DeleteObject;
  KeyTable[key::AltC] = CentreObject;
  KeyTable[key::AltA] = SetScreenColors;
  KeyTable[key::AltI] = SetNewObjectColors;
  KeyTable[key::AltK] = SetObjectColors;
  KeyTable[key::AltL] = LoadScreenFile;
  KeyTable[key::AltF] = [] { SaveScreenFile(2); };
  KeyTable[key::AltX] = [] { SaveScreenFile(1); };
  KeyTable[key::AltO] = ReorderGets;
  KeyTable[key::AltH] = SetHome;
  KeyTable[key::AltZ] = SetStartCoordinates;
  KeyTable[key::AltT] = ConvertCommand;
  KeyTable[key::F2] = [] {
    ImportTableField();
    CursorOff();
    GotoCell(Design.CursorCol, Design.CursorRow);
  };
  KeyTable[key::F4] = [] {
    QuickForm();
    CursorOff();
    GotoCell(Design.CursorCol, Design.CursorRow);
  };
}

void StartEditorWithoutBanner() {
  BuildKeyTable();
  InitSubsystems();
  CursorOff();
  SayAttr = 7;
  ClearDesign();
}

void RunTalvor() {
  BuildKeyTable();
  StartUp();
  CommandLoop();
}

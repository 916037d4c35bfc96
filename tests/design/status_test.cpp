// The cursor's facts for the status line and F6.
#include <gtest/gtest.h>

#include "builders.h"
#include "console/device.h"
#include "design/history.h"
#include "design/status.h"
#include "dialogs/fieldedit.h"
#include "harness.h"

TEST(StatusFacts, WhatLiesUnderTheCursorTheFileAndTheMode) {
  FreshEditor();
  build::Enter(build::Box(build::kLowestFree, 3, 10, 8, 40, true, 3, 1));
  build::Enter(build::Say(build::kLowestFree, 5, 12, "Hello", 7, 0));
  build::Enter(build::Get(build::kLowestFree, 5, 45, {'N', "AMOUNT", 8, 2}, 0, 7));
  build::Enter(build::VarSay(build::kLowestFree, 10, 1, {'D', "WHEN", 8}, 7, 0));
  struct Case {
    int row, col;
    std::string file;
    bool changed, overwrite;
    const char* want;
  } cases[] = {
      {1, 1, "", false, false, "Row 1, Col 1  empty  (new screen)  Insert"},
      {3, 10, "a.dat", true, true, "Row 3, Col 10  Double box 3,10 to 8,40  a.dat *  Overwrite"},
      {8, 40, "a.dat", false, false, "Row 8, Col 40  Double box 3,10 to 8,40  a.dat  Insert"},
      {5, 16, "", false, false, "Row 5, Col 16  SAY text, 5 long  (new screen)  Insert"},
      {5, 52, "", false, false, "Row 5, Col 52  GET N AMOUNT width 8  (new screen)  Insert"},
      {5, 53, "", false, false, "Row 5, Col 53  empty  (new screen)  Insert"},
      {10, 1, "", false, false, "Row 10, Col 1  SAY D WHEN width 8  (new screen)  Insert"},
      {25, 80, "/tmp/x y.dat", true, false, "Row 25, Col 80  empty  /tmp/x y.dat *  Insert"},
      // A name is shown as the messages show it: in the screen's code page,
      // control characters escaped.
      {1, 1, "f\xC3\xBCr.dat", false, false, "Row 1, Col 1  empty  f\x81r.dat  Insert"},
      {1, 1, "a\tb.dat", false, false, "Row 1, Col 1  empty  a\\x09b.dat  Insert"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatusFacts(TheDesign, c.row, c.col, c.file, c.changed, c.overwrite), c.want);
}

TEST(StatusFacts, TheLoopKeepsTheLineAndF6ShowsItWithoutAChange) {
  RunEditor(Keys({key::Right, key::Down}));
  EXPECT_EQ(LineUnderScreen.rfind("Row 2, Col 2  empty  (new screen)", 0), 0u) << LineUnderScreen;
  RunMore(Keys({key::AltS, 's', key::Enter, "Hi", key::Enter}));
  EXPECT_NE(LineUnderScreen.find("(new screen) *"), std::string::npos) << LineUnderScreen;

  // The box waits for a key; the script ends there, with the box shown.
  RunMore(Keys({key::F6}));
  EXPECT_TRUE(ShowsMessage("Row 2, Col 3  SAY text, 2 long  (new screen) *")) << ScreenDump();

  // Once a key closes it, everything is as before.
  RunEditor(Keys({key::Right, key::Down, key::AltS, 's', key::Enter, "Hi", key::Enter}));
  SavedScreen before;
  SaveScreen(before);
  RunMore(Keys({key::F6, key::Esc}));
  EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
  EXPECT_EQ(Design.CursorRow, 2);
  EXPECT_EQ(Design.CursorCol, 3);
  EXPECT_EQ(UndoableSteps(), 1) << "F6 is no step of its own";
}

TEST(StatusFacts, F6FoldsFactsTooLongForOneLine) {
  FreshEditor();
  OverwriteMode = false;
  const std::string file = "/srv/forms/customers/" + std::string(60, 'n') + ".dat";
  MarkDesignSaved(TheDesign, file, 2);
  RunMore(Keys({key::AltS, 's', key::Enter, "Hi", key::Enter, key::F6}));
  // Every fact whole, the file name in pieces of 70, the mode and the * kept;
  // "Press Any Key" on the bottom line of the one box.
  std::string shown;
  int first = 0, last = 0;
  for (int r = 1; r <= 25; ++r) {
    const std::string row = ScreenRow(r);
    if (row.find("Row 1, Col 2") != std::string::npos) first = r;
    if (row.find("Press Any Key") != std::string::npos) last = r;
  }
  ASSERT_GT(first, 0) << ScreenDump();
  ASSERT_GT(last, first + 2) << ScreenDump();
  for (int r = first; r < last; ++r) {
    std::string row = ScreenRow(r).substr(4, 70);
    shown += row.substr(0, row.find_last_not_of(' ') + 1) + "|";
  }
  EXPECT_EQ(shown, "Row 1, Col 2  SAY text, 2 long|" + file.substr(0, 70) + "|" + file.substr(70) + " *  Insert|")
      << ScreenDump();
}

// The line under the design keeps to its 80 columns: a long name loses its
// middle, never the * after it or the typing mode; the key hints stand where
// they fit whole and are left out, never cut, where they do not.
TEST(StatusFacts, TheLineUnderTheDesignShortensALongName) {
  const std::string facts = "Row 1, Col 2  SAY text, 2 long  ";
  struct Case {
    std::string file, shown, hints;
  } cases[] = {
      {"/srv/forms/customers/" + std::string(60, 'n') + ".dat",
       "/srv/forms/custom...nnnnnnnnnnnnnn.dat", ""},
      {"forms/" + std::string(20, 'n') + ".dat", "", ""},
      {std::string(20, 'n') + ".dat", "", "F1 help"},
      {"a.dat", "", "F1 help  F10 commands"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FreshEditor();
    OverwriteMode = false;
    MarkDesignSaved(TheDesign, c.file, 2);
    RunMore(Keys({key::AltS, 's', key::Enter, "Hi", key::Enter}));
    const std::string shown = c.shown.empty() ? c.file : c.shown;
    std::string want = facts + shown + " *  Insert";
    if (!c.hints.empty()) want.resize(80 - c.hints.size(), ' ');
    EXPECT_EQ(LineUnderScreen, want + c.hints);
    EXPECT_LE(LineUnderScreen.size(), 80u);
  }
}

// F10: the command list narrows as the user types and runs the chosen command.
#include <gtest/gtest.h>

#include <string>

#include "builders.h"
#include "console/mouse.h"
#include "design/editor.h"
#include "design/model.h"
#include "design/render.h"
#include "design/selection.h"
#include "harness.h"

namespace {
// The list's item rows (3..19), each without the frame.
std::vector<std::string> ListedRows() {
  std::vector<std::string> rows;
  for (int r = 3; r <= 19; ++r) {
    std::string text = ScreenRow(r).substr(1, 78);
    if (text.find_first_not_of(' ') != std::string::npos) rows.push_back(text);
  }
  return rows;
}

bool Listed(const std::string& name) {
  for (const std::string& r : ListedRows())
    if (r.rfind(" " + name + " ", 0) == 0) return true;
  return false;
}
}  // namespace

TEST(CommandList, EveryCommandOfTheTableCanBeFoundByItsKeyName) {
  FreshEditor();
  ASSERT_GT(Commands.size(), 40u);
  const std::vector<Command> all = Commands;
  for (const Command& c : all) {
    SCOPED_TRACE(c.name);
    RunEditor(KeyCodes({key::F10, c.name}));
    EXPECT_TRUE(Listed(c.name)) << ScreenDump();
    // The detail under the rule is the item under the bar (the first) with its
    // words whole.
    const std::string first = ListedRows().at(0).substr(1);
    const std::string name = first.substr(0, first.find(' '));
    EXPECT_EQ(ScreenRow(21).substr(2, name.size() + 2), name + ": ") << ScreenDump();
  }
}

TEST(CommandList, TypingNarrowsBackspaceWidensAndEscLeavesTheScreen) {
  RunEditor(KeyCodes({key::F10, "box"}));
  const std::vector<std::string> rows = ListedRows();
  ASSERT_FALSE(rows.empty()) << ScreenDump();
  EXPECT_TRUE(Listed("Alt-B"));
  EXPECT_FALSE(Listed("Alt-Q"));
  EXPECT_NE(ScreenRow(24).find("Find: box_"), std::string::npos) << ScreenRow(24);
  // Words together narrow further, in any order, without regard to case.
  RunEditor(KeyCodes({key::F10, "GET FIELD"}));
  EXPECT_TRUE(Listed("F2")) << ScreenDump();
  EXPECT_FALSE(Listed("Alt-B"));
  // Nothing that matches: said in the list; Enter there runs nothing.
  RunEditor(KeyCodes({key::F10, "zzq", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("nothing holds \"zzq\"")) << ScreenDump();
  EXPECT_GT(BeepCount, 0);
  // Backspace widens again; the bar stays on its item (Alt-Z, the first with
  // a "z") while the list fills up around it.
  RunEditor(KeyCodes({key::F10, "zzq", key::Backspace, key::Backspace, key::Backspace}));
  EXPECT_EQ(ListedRows().size(), 17u) << ScreenDump();
  EXPECT_EQ(ScreenRow(21).substr(2, 7), "Alt-Z: ") << ScreenDump();

  FreshEditor();
  SavedScreen before;
  SaveScreen(before);
  RunMore(KeyCodes({key::F10, "sa", key::Esc}));
  EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
  EXPECT_EQ(ObjectsInUse(), 0);
}

TEST(CommandList, TheChosenCommandRunsWithTheSelectionStanding) {
  // Enter runs the command under the bar: Alt-S from "create a say".
  RunEditor(KeyCodes({key::F10, "create a say", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("(S)tring or (V)ariable:")) << ScreenDump();

  // A selection stands through the list, so Alt-D chosen there deletes the group.
  FreshEditor();
  build::Enter(build::Say(build::kLowestFree, 3, 3, "one", 7, 0));
  build::Enter(build::Say(build::kLowestFree, 4, 3, "two", 7, 0));
  RedrawDesign();
  RunMore(KeyCodes({key::F3, key::Enter, key::Down, key::Down, key::Down, key::Right, key::Right,
                    key::Right, key::Right, key::Right, key::Enter}));
  ASSERT_EQ(SelectedCount(), 2);
  RunMore(KeyCodes({key::F10, "delete", key::Down, key::Up, key::Enter, 'y'}));
  EXPECT_EQ(ObjectsInUse(), 0) << ScreenDump();
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST(CommandList, AClickOnAnItemRunsIt) {
  FreshEditor();
  // With "alt-n" typed the list holds Alt-N on its first row (row 3).
  RunMoreWithMouse(KeyCodes({key::F10, "alt-n"}),
                   {{6, MouseEvent::Press, 1, 10, 3}, {6, MouseEvent::Release, 1, 10, 3}});
  EXPECT_TRUE(ShowsAnywhere("Are you sure?")) << ScreenDump();
}

TEST(CommandList, TheStatusLineNamesF1AndF10) {
  RunEditor(Keys({key::Right}));
  EXPECT_EQ(LineUnderScreen.rfind("Row 1, Col 2  empty  (new screen)  ", 0), 0u) << LineUnderScreen;
  EXPECT_EQ(LineUnderScreen.size(), 80u);
  EXPECT_EQ(LineUnderScreen.substr(59), "F1 help  F10 commands");
}

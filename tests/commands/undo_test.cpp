// Undo and redo through the keyboard: every kind of change, what adds no
// step, the redo steps a new change drops, the bound on the steps kept, and
// the "changed" state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "design/history.h"
#include "files/screencodec.h"
#include "fixture.h"
#include "harness.h"

namespace {

// The design the scenarios start from, drawn with the cursor at (row, col);
// it counts as just loaded, so the first step is the command's own.
void Base(int row, int col) {
  FreshEditor();
  fx::Box(3, 10, 8, 30);
  fx::Say(5, 12, "Name:");
  fx::Get(5, 18, "NAME", 8, 'C');
  fx::Get(6, 18, "AGE", 3);
  fx::Show(row, col);
  ResetHistory();
}

bool SameState(const DesignStateT& a, const DesignStateT& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// "" when model, editor state and every cell are as in the snapshot.
std::string Differs(const fx::Snapshot& s) {
  if (std::string d = fx::DesignDiff(s); !d.empty()) return d;
  if (!SameState(s.design, Design)) return "design state (colours, coordinates, cursor) changed";
  if (std::memcmp(s.cells, Screen, sizeof s.cells) != 0) return "screen changed:\n" + ScreenDump();
  if (std::string p = fx::AllProblems(); !p.empty()) return p;
  return "";
}

std::vector<uint8_t> PickTo(uint8_t command, int row, int col) {
  return fx::Cat({Keys({command, ' '}), fx::GoTo(row, col), Keys({key::Enter})});
}

// F3 over the whole base design, ending where it started.
std::vector<uint8_t> SelectAll() {
  return fx::Cat({fx::GoTo(3, 10), Keys({key::F3, ' '}), fx::GoTo(8, 30), Keys({key::Enter})});
}

std::vector<uint8_t> Colours(uint8_t command, const std::string& fg, const std::string& bg) {
  return Keys({command, fg, key::Enter, bg, key::Enter, 'Y', key::Enter});
}

// A screen file holding another design, for the load scenario.
void WriteOtherDesign(const std::string& name) {
  FreshEditor();
  Design.ScreenBackground = 1;
  fx::Say(2, 3, "elsewhere");
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  WriteFileBytes(name, bytes);
}

struct Scenario {
  const char* name;
  int row, col;  // where the cursor stands when the command starts
  std::vector<uint8_t> keys;
};

TEST(Undo, EveryKindOfChangeIsUndoneAndRedoneExactly) {
  ScopedWorkDir work;
  const Scenario scenarios[] = {
      {"create box", 12, 40, fx::Cat({Keys({key::AltB, ' '}), fx::Times(key::Down, 2),
                                      fx::Times(key::Right, 5), Keys({key::Enter, 'N'})})},
      {"create SAY", 14, 5, Keys({key::AltS, 'S', key::Enter, "hello", key::Enter})},
      {"create GET", 16, 5,
       fx::Cat({Keys({key::AltG, 'N', key::Enter, "G", key::Enter}), fx::Times(key::Enter, 4),
                Keys({"3", key::Enter})})},
      {"edit", 5, 12, Keys({key::AltE, "Nom:", key::Enter})},
      {"move", 5, 12, PickTo(key::AltM, 20, 50)},
      {"copy", 5, 18, fx::Cat({PickTo(key::AltR, 21, 50), Keys({"NAME2", key::Enter})})},
      {"delete", 6, 18, Keys({key::AltD, 'Y'})},
      {"centre", 5, 12, Keys({key::AltC})},
      {"screen colours", 1, 1, Colours(key::AltA, "14", "1")},
      {"colours for new objects", 1, 1, Colours(key::AltI, "12", "3")},
      {"object colours", 3, 10, Colours(key::AltK, "10", "4")},
      {"GET order", 1, 1,
       Keys({key::AltO, key::Enter, key::Down, key::Enter, key::Esc})},
      {"home", 2, 3, Keys({key::AltH, ' ', key::Down, key::Right, key::Right, key::Enter})},
      {"start coordinates", 1, 1,
       Keys({key::AltZ, "12", key::Enter, "34", key::Enter, "Y", key::Enter})},
      // Esc drops the selection the move leaves: it is a view, not part of the step.
      {"group move", 8, 30, fx::Cat({SelectAll(), PickTo(key::AltM, 12, 40), Keys({key::Esc})})},
      {"group delete", 8, 30, fx::Cat({SelectAll(), Keys({key::AltD, 'Y'})})},
      {"group copy", 8, 30, fx::Cat({SelectAll(), PickTo(key::AltR, 12, 40), Keys({key::Esc})})},
      {"group recolour", 8, 30, fx::Cat({SelectAll(), Colours(key::AltK, "10", "4"), Keys({key::Esc})})},
      {"quick form", 12, 40, Keys({key::F4, "cust", key::Enter, ' ', key::Down, ' ', key::Enter})},
      {"new screen", 7, 7, Keys({key::AltN, 'Y'})},
      {"load", 7, 7, Keys({key::AltL, "other.dat", key::Enter})},
  };
  WriteOtherDesign("other.dat");
  std::filesystem::copy_file(std::filesystem::path(TALVOR_SOURCE_DIR) / "tests/toolkit/fixtures/CUST.DBF",
                             "CUST.DBF");
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    Base(sc.row, sc.col);
    const fx::Snapshot before = fx::Snap();
    ASSERT_EQ(RunMore(sc.keys).kind, Outcome::ScriptDry);
    const fx::Snapshot after = fx::Snap();
    ASSERT_NE(Differs(before), "") << "the command changed nothing";
    ASSERT_EQ(UndoableSteps(), 1);
    // Undo and redo by both keys, twice over: each lands exactly.
    for (auto [undo, redo] : {std::pair{key::AltU, key::AltY}, std::pair{key::CtrlZ, key::CtrlY}}) {
      RunMore(Keys({key::Right, key::Down, undo}));  // the cursor comes back from anywhere
      EXPECT_EQ(Differs(before), "");
      RunMore(Keys({key::Left, redo}));
      EXPECT_EQ(Differs(after), "");
    }
  }
}

TEST(Undo, NothingToUndoOrRedoChangesNothingAndShowsNothing) {
  Base(4, 4);
  const fx::Snapshot start = fx::Snap();
  RunMore(Keys({key::AltU, key::CtrlZ, key::AltY, key::CtrlY}));
  EXPECT_EQ(Differs(start), "");
  RunMore(Keys({key::AltS, 'S', key::Enter, "x", key::Enter}));
  const fx::Snapshot made = fx::Snap();
  RunMore(Keys({key::AltY}));  // at the newest step already
  EXPECT_EQ(Differs(made), "");
  RunMore(Keys({key::AltU, key::AltU, key::AltU}));  // one step, three presses
  EXPECT_EQ(Differs(start), "");
}

TEST(Undo, CancelledAndRefusedCommandsAddNoStep) {
  const std::vector<uint8_t> noChange[] = {
      fx::Cat({PickTo(key::AltM, 6, 18), Keys({' '})}),  // onto a GET: refused
      fx::Cat({PickTo(key::AltR, 3, 10), Keys({' '})}),
      Keys({key::AltB, ' ', key::Down, key::Esc}),
      Keys({key::AltD, 'N'}),
      Keys({key::AltA, "3", key::Enter, key::Esc}),
      Keys({key::AltN, 'N'}),
      Keys({key::AltL, key::Esc}),
      Keys({key::AltL, "missing.dat", key::Enter, ' '}),
      Keys({key::F1, ' '}),
      Keys({key::AltQ, 'N'}),
      // Selecting, a refused group move and a trial run change nothing.
      fx::Cat({SelectAll(), Keys({key::Esc})}),
      fx::Cat({SelectAll(), PickTo(key::AltM, 24, 10), Keys({' ', key::Esc})}),
      Keys({key::F5, ' ', "12", key::Esc, key::Esc}),
  };
  ScopedWorkDir work;
  for (const auto& keys : noChange) {
    SCOPED_TRACE(testing::PrintToString(keys));
    Base(5, 12);
    RunMore(fx::Cat({fx::GoTo(15, 15), Keys({key::AltS, 'S', key::Enter, "one", key::Enter}),
                     fx::GoTo(5, 12)}));
    const fx::Snapshot made = fx::Snap();
    RunMore(keys);
    ASSERT_EQ(fx::DesignDiff(made), "");
    EXPECT_EQ(UndoableSteps(), 1);
    // The one undo takes the SAY away, not a step of the refused command.
    RunMore(Keys({key::AltU}));
    EXPECT_EQ(ObjectAt(15, 15), 0);
  }
}

TEST(Undo, ANewChangeDropsTheStepsThatCouldBeRedone) {
  Base(1, 1);
  const fx::Snapshot start = fx::Snap();
  RunMore(Keys({key::AltS, 'S', key::Enter, "one", key::Enter}));
  RunMore(fx::Cat({fx::GoTo(20, 1), Keys({key::AltS, 'S', key::Enter, "two", key::Enter})}));
  RunMore(Keys({key::AltU}));
  RunMore(fx::Cat({fx::GoTo(22, 1), Keys({key::AltS, 'S', key::Enter, "three", key::Enter})}));
  const fx::Snapshot latest = fx::Snap();
  RunMore(Keys({key::AltY}));
  EXPECT_EQ(Differs(latest), "") << "\"two\" came back";
  EXPECT_EQ(HistorySteps(), 2);
  RunMore(Keys({key::AltU, key::AltU}));
  EXPECT_EQ(Differs(start), "");
}

TEST(Undo, KeepsTheLastThousandStepsAndDropsTheOldest) {
  Base(1, 1);
  // Command i sets the colour for new objects to i % 3 + 1: each one a step.
  for (int i = 1; i <= kUndoSteps + 1; ++i)
    RunMore(Colours(key::AltI, std::to_string(i % 3 + 1), "0"));
  EXPECT_EQ(HistorySteps(), kUndoSteps);
  RunMore(fx::Times(key::AltU, kUndoSteps + 5));
  // Back to the state after the first command (2), not before it (7).
  EXPECT_EQ(Design.NewForeground, 2);
  EXPECT_EQ(UndoableSteps(), 0);
  RunMore(fx::Times(key::AltY, kUndoSteps + 5));
  EXPECT_EQ(Design.NewForeground, (kUndoSteps + 1) % 3 + 1);
  EXPECT_EQ(fx::AllProblems(), "");
}

TEST(Undo, ChangedFromTheFirstChangeUntilUndoneBackOrSaved) {
  ScopedWorkDir work;
  Base(1, 1);
  EXPECT_FALSE(DesignChanged());
  RunMore(Keys({key::Down, key::Right}));  // the cursor is no change
  EXPECT_FALSE(DesignChanged());
  RunMore(Keys({key::AltS, 'S', key::Enter, "one", key::Enter}));
  EXPECT_TRUE(DesignChanged());
  RunMore(Keys({key::AltU}));
  EXPECT_FALSE(DesignChanged());
  RunMore(Keys({key::AltY}));
  EXPECT_TRUE(DesignChanged());
  RunMore(Keys({key::AltF, "saved.dat", key::Enter}));
  EXPECT_FALSE(DesignChanged());
  EXPECT_EQ(DesignFile(), "saved.dat");
  RunMore(Keys({key::AltU}));  // before the save: changed against the file
  EXPECT_TRUE(DesignChanged());
  RunMore(Keys({key::AltY}));
  EXPECT_FALSE(DesignChanged());
  RunMore(Keys({key::AltN, 'Y'}));
  EXPECT_FALSE(DesignChanged());
  EXPECT_EQ(DesignFile(), "");
  RunMore(Keys({key::AltU}));  // the saved design back, and with it its file
  EXPECT_FALSE(DesignChanged());
  EXPECT_EQ(DesignFile(), "saved.dat");
  RunMore(Keys({key::AltL, "saved.dat", key::Enter}));
  EXPECT_FALSE(DesignChanged());
  EXPECT_EQ(DesignFile(), "saved.dat");
}

// A load or a new screen is undone with the file name and the saved state the
// design had before it, and redone with the new ones; a save in between (the
// one the question before a load offers included) is what the undo leads to.
TEST(Undo, ALoadOrANewScreenUndoneBringsBackTheFileAndItsSavedState) {
  ScopedWorkDir work;
  WriteOtherDesign("other.dat");
  struct Case {
    const char* name;
    std::vector<uint8_t> before;  // leaves the design as the undo must find it
    std::vector<uint8_t> command;
    const char* fileBefore;
    bool changedOnUndo;  // unsaved work against that file once the command is undone
    const char* fileAfter;
  } cases[] = {
      {"unnamed and changed, then a load", Keys({key::AltS, 'S', key::Enter, "one", key::Enter}),
       Keys({DropChanges(key::AltL), "other.dat", key::Enter}), "", true, "other.dat"},
      {"saved, then a load",
       Keys({key::AltS, 'S', key::Enter, "one", key::Enter, key::AltF, "mine.dat", key::Enter}),
       Keys({key::AltL, "other.dat", key::Enter}), "mine.dat", false, "other.dat"},
      {"saved at the question, then a load",
       Keys({key::AltF, "mine.dat", key::Enter, key::AltS, 'S', key::Enter, "one", key::Enter}),
       Keys({key::AltL, 'Y', "other.dat", key::Enter}), "mine.dat", false, "other.dat"},
      {"saved, then a new screen",
       Keys({key::AltS, 'S', key::Enter, "one", key::Enter, key::AltF, "mine.dat", key::Enter}),
       Keys({key::AltN, 'Y'}), "mine.dat", false, ""},
      {"loaded, changed, then a new screen",
       Keys({key::AltL, "other.dat", key::Enter, key::AltS, 'S', key::Enter, "one", key::Enter}),
       Keys({DropChanges(key::AltN), 'Y'}), "other.dat", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("mine.dat");
    Base(10, 10);
    RunMore(c.before);
    ASSERT_EQ(DesignFile(), c.fileBefore);
    const fx::Snapshot before = fx::Snap();
    RunMore(c.command);
    ASSERT_EQ(DesignFile(), c.fileAfter);
    ASSERT_FALSE(DesignChanged());
    for (int round = 0; round < 2; ++round) {
      RunMore(Keys({key::AltU}));
      EXPECT_EQ(fx::DesignDiff(before), "");
      EXPECT_EQ(DesignFile(), c.fileBefore);
      EXPECT_EQ(DesignChanged(), c.changedOnUndo);
      RunMore(Keys({key::AltY}));
      EXPECT_EQ(DesignFile(), c.fileAfter);
      EXPECT_FALSE(DesignChanged());
    }
  }
}

}  // namespace

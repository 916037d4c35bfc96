// Esc and a letter in the command loop stand for Alt and the letter.
#include <gtest/gtest.h>

#include <string>

#include "console/device.h"
#include "design/editor.h"
#include "design/model.h"
#include "harness.h"

namespace {
std::string ran;
void Log(char c) { ran += c; }

// A table that logs: Esc "e", Alt-F "F", Alt-Q "Q", Down "d".
void LoggingTable() {
  FreshEditor();
  Commands = {{key::Esc, "Esc", [] { Log('e'); }, "x", {}},
              {key::AltF, "Alt-F", [] { Log('F'); }, "x", {}},
              {key::AltQ, "Alt-Q", [] { Log('Q'); }, "x", {}},
              {key::Down, "Down", [] { Log('d'); }, "x", {}}};
  ran.clear();
}
}  // namespace

TEST(EscPrefix, ALetterAfterEscIsAltWithItAnythingElseLeavesEscItsMeaning) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    const char* ran;
  } cases[] = {
      {"Esc, f", Keys({key::Esc, 'f'}), "F"},
      {"Esc, capital F", Keys({key::Esc, 'F'}), "F"},
      {"Esc, q", Keys({key::Esc, 'q'}), "Q"},
      {"a letter without Esc", Keys({'f'}), ""},
      {"Esc alone", Keys({key::Esc}), "e"},
      {"Esc twice is Esc once", Keys({key::Esc, key::Esc}), "e"},
      {"Esc twice, then f: f alone", Keys({key::Esc, key::Esc, 'f'}), "e"},
      {"three times, then f", Keys({key::Esc, key::Esc, key::Esc, 'f'}), "eF"},
      {"Esc, then Down: both", Keys({key::Esc, key::Down}), "ed"},
      {"Esc, then a digit: Alt with it, as a terminal sends it",
       Keys({key::Esc, '5', key::Down}), "d"},
      {"Esc, a letter whose Alt has no row", Keys({key::Esc, 'z'}), ""},
  };
  for (const Case& c : cases) {
    LoggingTable();
    EXPECT_EQ(RunMore(c.keys).kind, Outcome::ScriptDry) << c.what;
    EXPECT_EQ(MemoryDeviceKeysLeft(), 0) << c.what;
    EXPECT_EQ(ran, c.ran) << c.what;
  }
}

// The program's own table: Esc, f asks for the file name of Alt-F; Esc twice
// leaves the design as it was.
TEST(EscPrefix, EscThenFSavesWithTheProgramsTable) {
  ScopedWorkDir work;
  RunEditor(Keys({key::Esc, 'f'}));
  EXPECT_TRUE(ShowsAnywhere("Enter Filename:")) << ScreenDump();
  RunEditor(Keys({key::Esc, 'f', "esc.dat", key::Enter}));
  EXPECT_EQ(ReadFileBytes("esc.dat").size(), 113u);

  RunEditor(Keys({key::Right, key::Esc, key::Esc, 'f', key::Esc}));
  SavedScreen after;
  SaveScreen(after);
  RunEditor(Keys({key::Right}));
  EXPECT_TRUE(ScreenIs(after)) << ScreenDump();
  EXPECT_EQ(Design.CursorCol, 2);
  EXPECT_EQ(ObjectsInUse(), 0);
}

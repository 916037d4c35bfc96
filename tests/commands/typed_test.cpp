// Characters beyond ASCII typed into a SAY's text, as a UTF-8 terminal sends
// them: what the text, the screen and the saved file hold.
#include <gtest/gtest.h>

#include "design/model.h"
#include "fixture.h"
#include "harness.h"

TEST(TypedCharacters, LandInTheTextAndTheFileAndNeverEndTheDialog) {
  struct Case {
    const char* typed;   // UTF-8
    const char* stored;  // UTF-8 of the code page 437 text kept
  } cases[] = {
      {"café", "café"},         {"Müller", "Müller"},   {"año", "año"},
      {"Straße", "Straße"},     {"Ω=1", "Ω=1"},         {"╔═╗│└┘", "╔═╗│└┘"},
      {"☺ ⌂", "☺ ⌂"},           {"5 € net", "5  net"},  {"日本x", "x"},
  };
  ScopedWorkDir work;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string want = Cp437(c.stored);
    // Typed and not yet entered: the dialog is still open and shows it.
    fx::StartAt(3, 10);
    ASSERT_EQ(RunMore(KeyCodes({key::AltS, 'S', key::Enter, Typed(c.typed)})).kind,
              Outcome::ScriptDry);
    EXPECT_EQ(ScreenRow(9).substr(2, 13), "Enter String:") << ScreenDump();
    EXPECT_EQ(ScreenRow(10).substr(2, want.size() + 1), want + " ") << ScreenDump();

    fx::StartAt(3, 10);
    RunMore(KeyCodes({key::AltS, 'S', key::Enter, Typed(c.typed), key::Enter}));
    ASSERT_TRUE(ObjectTable[1].InUse) << ScreenDump();
    EXPECT_EQ(ObjectTable[1].Text, want);
    EXPECT_EQ(ScreenRow(3).substr(9, want.size()), want);

    RunMore(Keys({key::AltF, "typed.dat", key::Enter, 'Y'}));
    EXPECT_NE(ReadFileBytes("typed.dat").find(std::string(1, static_cast<char>(want.size())) + want),
              std::string::npos);
    RunEditor(Keys({key::AltL, "typed.dat", key::Enter}));
    EXPECT_EQ(ObjectTable[1].Text, want);
  }
}

// A file name is the system's (UTF-8), as typed, though the field holds code
// page 437.
TEST(TypedCharacters, AFileNameKeepsThemAsTyped) {
  ScopedWorkDir work;
  const std::string name = "Straße ☺ naïve.dat";
  RunEditor(KeyCodes({key::AltS, 'S', key::Enter, "x", key::Enter, key::AltF, Typed(name),
                      key::Enter}));
  EXPECT_EQ(DirectoryNames("."), (std::vector<std::string>{name}));
  RunEditor(KeyCodes({key::AltL, Typed(name), key::Enter}));
  EXPECT_EQ(ObjectTable[1].Text, "x");
}

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness.h"
#include "toolkit/toolkit.h"

namespace fs = std::filesystem;

namespace {

// A directory of screen files and others, the working one while a test runs;
// the picker window of the load command.
struct FilePickerTest : ::testing::Test {
  ScopedWorkDir work;
  const std::string dir = work.path + "/";
  std::string result;

  void SetUp() override {
    for (const char* name : {"ONE.DAT", "two.dat", "Three.Dat", "notes.txt", "ab1.dat", "abc.dat",
                             "abcd.dat", ".hidden.dat", "README"})
      Touch(name);
    fs::create_directory(dir + "sub.dat");  // listed above the files, whatever the pattern
    FreshEditor();
    SetPickColors(3, 1, 14, 0);
    SetPickWindow(33, 10, 47, 15, 2, "Files");
  }
  void Touch(const std::string& name) { std::ofstream(dir + name) << "x"; }

  Outcome Pick(const std::string& mask, const std::vector<uint8_t>& keys) {
    result = "?";
    return RunCall([&] { result = PickFile(mask); }, keys);
  }
  // The names shown in the window (it stays open when the keys run out).
  std::vector<std::string> Listed(const std::string& mask, const std::vector<uint8_t>& keys = {}) {
    std::vector<std::string> names;
    if (Pick(mask, keys).kind != Outcome::ScriptDry) return {"<not shown>"};
    for (int row = 11; row <= 14; ++row) {
      std::string s = TextAt(34, row, 13);
      s.erase(s.find_last_not_of(' ') + 1);
      if (!s.empty()) names.push_back(s.substr(1));
    }
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(FilePickerTest, ListsMatchingRegularFilesSortedWithoutRegardToCase) {
  EXPECT_EQ(Listed(dir + "*.dat"), (Names{"ab1.dat", "abc.dat", "abcd.dat", "ONE.DAT"}));
  EXPECT_EQ(Listed(dir + "*.dat", Keys({key::End})), (Names{"abcd.dat", "ONE.DAT", "Three.Dat", "two.dat"}));
  // The window's frame and title are the ones set, the bar on the first name.
  ASSERT_EQ(Pick(dir + "*.dat", {}).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(33, 10), Cp437("╔")[0]);
  EXPECT_EQ(CharAt(47, 15), Cp437("╝")[0]);
  EXPECT_EQ(TextAt(37, 10, 7), " Files ");
  EXPECT_EQ(AttrAt(34, 11), 0x0E);
  EXPECT_EQ(AttrAt(34, 12), 0x13);
}

// A UTF-8 name on disk shows as its code page 437 glyphs and is picked as its own bytes.
TEST_F(FilePickerTest, NamesBeyondAsciiShowAsTheirGlyphsAndPickAsTyped) {
  Touch("caf\xC3\xA9.scr");
  EXPECT_EQ(Listed(dir + "*.scr"), (Names{"../", "sub.dat/", Cp437("café.scr")}));
  ASSERT_EQ(Pick(dir + "*.scr", Keys({key::Enter})).kind, Outcome::Returned);
  EXPECT_EQ(result, dir + "caf\xC3\xA9.scr");
}

TEST_F(FilePickerTest, MasksAndAnswers) {
  ASSERT_EQ(chdir(dir.c_str()), 0);
  struct Case {
    std::string mask;
    std::vector<uint8_t> keys;
    std::string expect;
  } cases[] = {
      // a lone pattern in the working directory: the answer has no directory
      {"*.dat", Keys({key::Down, key::Enter}), "abc.dat"},
      {"*.dat", Keys({key::End, key::Enter}), "two.dat"},
      {"*.DAT", Keys({'t', 't', key::Enter}), "two.dat"},
      // a directory with *.*: the answer is that directory and the name
      {dir + "*.*", Keys({key::End, key::Enter}), dir + "two.dat"},
      {dir + "*.*", Keys({'n', key::Enter}), dir + "notes.txt"},
      // backslashes stand for the directory separator
      {[&] {
         std::string m = dir + "*.*";
         for (char& c : m)
           if (c == '/') c = '\\';
         return m;
       }(),
       Keys({key::Enter}), dir + "ab1.dat"},
      // ? is exactly one character
      {dir + "ab?.dat", Keys({key::End, key::Enter}), dir + "abc.dat"},
      {"ONE*", Keys({key::Enter}), "ONE.DAT"},
      {"one.dat", Keys({key::Enter}), "ONE.DAT"},
      {"*", Keys({key::End, key::Enter}), "two.dat"},
      {"*.dat   ", Keys({key::Enter}), "ab1.dat"},
      {"*.dat", Keys({key::Esc}), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.mask, c.keys).kind, Outcome::Returned) << c.mask;
    EXPECT_EQ(result, c.expect) << c.mask;
  }
  // When all fits, the directories show above the files.
  EXPECT_EQ(Listed("ab?.dat"), (Names{"../", "sub.dat/", "ab1.dat", "abc.dat"}));
  EXPECT_EQ(Listed("*"), (Names{"ab1.dat", "abc.dat", "abcd.dat", "notes.txt"}));
  EXPECT_EQ(Listed("T*"), (Names{"../", "sub.dat/", "Three.Dat", "two.dat"}));
}

TEST_F(FilePickerTest, NothingMatchedGivesEmptyWithoutWaiting) {
  SavedScreen before;
  SaveScreen(before);
  for (const std::string& mask : {dir + "sub.dat/*.dbf", dir + "nosuchdir/*.dat", std::string("/nonexistent/*")}) {
    EXPECT_EQ(Pick(mask, {}).kind, Outcome::Returned) << mask;
    EXPECT_EQ(result, "") << mask;
    EXPECT_NE(ToolkitErrorCode, 0) << mask;
    EXPECT_EQ(std::memcmp(Screen, before.cells, sizeof Screen), 0) << mask;
  }
}

TEST_F(FilePickerTest, WalksIntoDirectoriesAndBackUp) {
  fs::create_directories(dir + "a/b");
  Touch("a/mid.dat");
  Touch("a/b/deep.dat");
  Touch("a/b/t.dbf");
  // Up from the first file reaches the directories; ".." leads back with the
  // bar on the directory just left.
  const auto down = Keys({key::Up, key::Up, key::Enter, key::Up, key::Enter});
  ASSERT_EQ(Pick(dir + "*.dat", down).kind, Outcome::ScriptDry);
  EXPECT_EQ(TextAt(34, 11, 13), " ../         ");
  EXPECT_EQ(TextAt(34, 12, 13), " deep.dat    ");
  EXPECT_EQ(AttrAt(34, 12), 0x0E);  // the bar on the first file
  std::vector<uint8_t> walk = down;
  for (uint8_t k : {key::Up, key::Enter, key::Up, key::Enter, key::Down, key::Down, key::Enter})
    walk.push_back(k);
  ASSERT_EQ(Pick(dir + "*.dat", walk).kind, Outcome::Returned);
  EXPECT_EQ(result, dir + "ab1.dat");  // the same directory as typed, not a/b/../../

  struct Case {
    std::string mask;
    std::vector<uint8_t> keys;
    std::string expect;
  } cases[] = {
      {dir + "*.dat", Keys({key::Up, key::Up, key::Enter, key::Up, key::Enter, key::Enter}),
       dir + "a/b/deep.dat"},
      {dir + "*.dbf NOEXTENSION", Keys({key::Down, key::Enter, key::Down, key::Enter, key::Enter}),
       dir + "a/b/t.dbf"},
      {dir + "*.dat", Keys({key::Up, key::Up, key::Enter, key::Esc}), ""},
      // relative: up from the working directory, and back down to it
      {"a/b/*.dat",
       Keys({key::Up, key::Enter, key::Up, key::Enter, key::Down, key::Down, key::Enter}),
       "ab1.dat"},
  };
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.mask, c.keys).kind, Outcome::Returned) << c.mask;
    EXPECT_EQ(result, c.expect) << c.mask;
  }
  ASSERT_EQ(chdir((dir + "a").c_str()), 0);
  ASSERT_EQ(Pick("*.dat", Keys({key::Home, key::Enter, key::End, key::Enter})).kind,
            Outcome::Returned);
  EXPECT_EQ(result, "../two.dat");
  // A directory without a matching file still lists where to go.
  EXPECT_EQ(Listed(dir + "*.dbf"), (Names{"../", "a/", "sub.dat/"}));
  EXPECT_EQ(Listed("/*", Keys({key::Home}))[0] == "../", false) << "no way above the root";
}

TEST_F(FilePickerTest, NoExtensionListsStemsAndPutsThePatternsExtensionBack) {
  fs::remove_all(dir);
  fs::create_directory(dir);
  for (const char* name : {"CUST.DBF", "orders.dbf", "Stock.Dbf", "x.txt", "my.data.dbf"}) Touch(name);
  SetPickWindow(35, 10, 45, 15, 2, "Files");
  ASSERT_EQ(Pick(dir + "*.dbf NOEXTENSION", {}).kind, Outcome::ScriptDry);
  std::vector<std::string> shown;
  for (int row = 11; row <= 14; ++row) shown.push_back(TextAt(36, row, 9));
  EXPECT_EQ(shown, (Names{" CUST    ", " my.data ", " orders  ", " Stock   "}));

  struct Case {
    std::string mask;
    std::vector<uint8_t> keys;
    std::string expect;
  } cases[] = {
      {dir + "*.dbf NOEXTENSION", Keys({key::Enter}), dir + "CUST.dbf"},
      {dir + "*.DBF noextension", Keys({key::Enter}), dir + "CUST.DBF"},
      {dir + "*.dbf NOEXTENSION", Keys({key::End, key::Enter}), dir + "Stock.dbf"},
      {dir + "*.dbf NOEXTENSION", Keys({'m', key::Enter}), dir + "my.data.dbf"},
      {dir + "*.dbf NOEXTENSION", Keys({key::Esc}), ""},
      // a wildcard extension cannot go back on: the file's own is kept
      {dir + "*.db? NOEXTENSION", Keys({key::Enter}), dir + "CUST.DBF"},
      {dir + "*.dbf", Keys({key::Enter}), dir + "CUST.DBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.mask, c.keys).kind, Outcome::Returned) << c.mask;
    EXPECT_EQ(result, c.expect) << c.mask;
  }
  // The answer opens as a table although the file's extension is in capitals.
  fs::copy_file(std::string(TALVOR_SOURCE_DIR) + "/tests/toolkit/fixtures/CUST.DBF", dir + "CUST.DBF",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(Pick(dir + "*.dbf NOEXTENSION", Keys({key::Enter})).kind, Outcome::Returned);
  USE(result, nullptr, 0);
  EXPECT_EQ(ToolkitErrorCode, 0);
  EXPECT_EQ(FieldCount(), 3);
}

TEST_F(FilePickerTest, BracketsAreOrdinaryCharacters) {
  Touch("[x].dat");
  Touch("x.dat");
  ASSERT_EQ(Pick(dir + "[x]*", Keys({key::Enter})).kind, Outcome::Returned);
  EXPECT_EQ(result, dir + "[x].dat");
  EXPECT_EQ(Listed(dir + "[x]*"), (Names{"../", "sub.dat/", "[x].dat"}));
}

TEST_F(FilePickerTest, LongNamesWidenTheWindowUpToTheScreenEdge) {
  const std::string longName = "a_rather_long_file_name_for_this.dat";  // 36 characters
  Touch(longName);
  ASSERT_EQ(Pick(dir + "a_*", {}).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(33, 10), Cp437("╔")[0]);
  EXPECT_EQ(CharAt(33 + 38, 10), Cp437("╗")[0]) << ScreenDump();
  EXPECT_EQ(TextAt(34, 13, 37), " " + longName);  // under ../ and sub.dat/
  // Wider than what is left of the screen: the left edge moves in too.
  const std::string longer(70, 'q');
  Touch(longer);
  ASSERT_EQ(Pick(dir + "q*", {}).kind, Outcome::ScriptDry);
  EXPECT_EQ(CharAt(80, 10), Cp437("╗")[0]) << ScreenDump();
  EXPECT_EQ(CharAt(8, 10), Cp437("╔")[0]) << ScreenDump();
  EXPECT_EQ(TextAt(9, 13, 71), " " + longer);
  // Picking still answers with the whole name.
  ASSERT_EQ(Pick(dir + "q*", Keys({key::Enter})).kind, Outcome::Returned);
  EXPECT_EQ(result, dir + longer);
}

}  // namespace

// Wildcards in the directory part match directories as the shell's do: one
// match is walked in as a typed directory would be; several list each
// directory to go into and their files under their paths. Hidden directories
// take a pattern that starts with a dot.
TEST_F(FilePickerTest, WildcardsInTheDirectoryMatchAsTheShellDoes) {
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const char* d : {"forms", "fonts", ".hid"}) fs::create_directory(d);
  for (const char* f : {"forms/cust.dat", "forms/c2.dat", "forms/other.dat", "fonts/x.dat", ".hid/h.dat"})
    Touch(f);
  struct Case {
    std::string mask;
    std::vector<uint8_t> keys;
    std::string expect;
  } cases[] = {
      {"f*s/c*.dat", Keys({key::Enter}), "forms/c2.dat"},  // fonts/ too, but it has no c*.dat
      {"FOR*/c*.dat", Keys({key::Down, key::Enter}), "forms/cust.dat"},
      {"fo*/*.dat", Keys({key::Enter}), "fonts/x.dat"},
      {"fo*/*.dat", Keys({key::End, key::Enter}), "forms/other.dat"},
      // The directories stand first; choosing one walks into it.
      {"fo*/*.dat", Keys({key::Home, key::Down, key::Enter, key::Enter}), "forms/c2.dat"},
      {".h*/h*.dat", Keys({key::Enter}), ".hid/h.dat"},
      {"no*/x.dat", {}, "<nothing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const Outcome o = Pick(c.mask, c.keys);
    if (c.expect == "<nothing>") {
      EXPECT_EQ(o.kind, Outcome::Returned);
      EXPECT_EQ(result, "");
      EXPECT_EQ(ToolkitErrorCode, kNoFilesMatched);
    } else {
      EXPECT_EQ(o.kind, Outcome::Returned) << ScreenDump();
      EXPECT_EQ(result, c.expect) << ScreenDump();
    }
  }
  // Both directories' files, each under its path, beside the directories.
  ASSERT_EQ(Pick("fo*/*.dat", Keys({key::Home})).kind, Outcome::ScriptDry);
  for (const char* shown : {" fonts/ ", " forms/ ", " fonts/x.dat ", " forms/c2.dat "})
    EXPECT_TRUE(ShowsAnywhere(shown)) << shown << "\n" << ScreenDump();
  // "*" leaves the hidden directory out: only the others are offered.
  ASSERT_EQ(Pick("*/h*.dat", {}).kind, Outcome::ScriptDry);
  EXPECT_TRUE(ShowsAnywhere(" forms/ ")) << ScreenDump();
  EXPECT_FALSE(ShowsAnywhere(".hid"));
}

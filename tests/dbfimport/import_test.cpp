#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dbfimport/import.h"
#include "design/model.h"
#include "harness.h"
#include "tables.h"

namespace fs = std::filesystem;

namespace {
// Each test runs in a fresh directory holding copies of the fixture tables.
struct ImportTest : ::testing::Test {
  // Constructed before SetUp runs, so the relative targets of the fixture copies fall in the new
  // directory.
  ScopedWorkDir work;
  void SetUp() override {
    CopyTableFixtures();
    FreshEditor();
  }
};
}  // namespace

TEST(ImportPieces, ItemTextTableNameAndTypes) {
  // No table is read here: the list is filled by hand, and its entries count from 1.
  FieldListCount = 2;
  FieldList[1] = {"CUSTNO", 'C', 6, 0};
  FieldList[2] = {"BALANCE", 'N', 10, 2};
  EXPECT_EQ(FieldItemText(1), "CUSTNO       C   6   0");
  EXPECT_EQ(FieldItemText(2), "BALANCE      N  10   2");
  // 13 columns up to the type letter, the letter itself, then four each for length and decimals:
  // 13 + 1 + 4 + 4 = 22.
  EXPECT_EQ(FieldItemText(2).size(), 22u);

  EXPECT_EQ(TableNameOf("CUSTOMER.DBF"), "CUSTOMER");
  EXPECT_EQ(TableNameOf("/data/old.v2/CUSTOMER.DBF"), "CUSTOMER");
  EXPECT_EQ(TableNameOf("C:\\DATA\\cust.dbf"), "cust");
  // The name ends at the first dot after the last separator, so "a.b.dbf" gives "a" while the dot
  // in "old.v2" does not count.
  EXPECT_EQ(TableNameOf("a.b.dbf"), "a");

  // For N and F the decimals decide: none gives I, some give R. A G field has no type to offer and
  // gives 0.
  struct Case {
    char type;
    int dec;
    char offered;
  } cases[] = {{'C', 0, 'S'}, {'M', 0, 'S'}, {'D', 0, 'D'}, {'N', 0, 'I'},
               {'N', 2, 'R'}, {'L', 0, 'L'}, {'G', 0, 0},   {'F', 3, 'R'}, {'F', 0, 'I'}};
  for (const Case& c : cases) EXPECT_EQ(OfferedType(c.type, c.dec), c.offered) << c.type;

  // Up to the dialog's two digits the length itself, even where it does not
  // fit the row (the dialog refuses that); above them the most that fits.
  struct Offer {
    // A length of 254 at column 20 has three digits, so it becomes the rest of the row: 80 - 20 +
    // 1 = 61. A length of 80 at column 50 stays 80.
    int length, col, offered;
  } offers[] = {{99, 80, 99}, {80, 50, 80}, {100, 1, 80}, {254, 20, 61}, {300, 80, 1}, {65535, 1, 80}};
  for (const Offer& o : offers) EXPECT_EQ(OfferedLength(o.length, o.col), o.offered) << o.length << " at " << o.col;
}

TEST_F(ImportTest, TypedNameInSmallLettersFindsTheTableAndKeepsItsCase) {
  Design.CursorRow = 5;
  // F2, the name without extension, the third field, then PgDn accepts the
  // pre-filled GET dialog.
  RunMore(Keys({key::F2, "cust", key::Enter}));
  // The list of three fields: window rows 10..15, columns 27..51.
  EXPECT_EQ(CharAt(27, 10), Cp437("╔")[0]) << ScreenDump();
  EXPECT_EQ(CharAt(51, 15), Cp437("╝")[0]);
  EXPECT_NE(ScreenRow(10).find("cust.dbf"), std::string::npos);
  EXPECT_EQ(TextAt(29, 11, 22), "CUSTNO       C   6   0");
  EXPECT_EQ(TextAt(29, 13, 22), "BALANCE      N  10   2");
  // A run ends where its keys run out, so the whole command is typed again.
  FreshEditor();
  Design.CursorRow = 5;
  RunMore(Keys({key::F2, "cust", key::Enter, key::Down, key::Down, key::Enter, key::PgDn}));
  int slot = ObjectAt(5, 1);
  // Slot 0 means no object covers the cell, so the entry must not be used before this check.
  ASSERT_NE(slot, 0) << ScreenDump();
  const ScreenObject& o = ObjectTable[slot];
  EXPECT_EQ(o.Kind, 'G');
  EXPECT_EQ(o.VarName, "cust->BALANCE");
  EXPECT_EQ(o.DataType, 'R');
  EXPECT_EQ(o.DisplayLength, 10);
  EXPECT_EQ(o.Decimals, 2);
  EXPECT_EQ(o.Right, 10);
  // The GET shows its variable name cut to the display length: ten cells of "cust->BALANCE" are
  // "cust->BALA", and column 11 stays blank.
  EXPECT_EQ(TextAt(1, 5, 11), "cust->BALA ");
  // The one GET took position 1, so the next free position is 2.
  EXPECT_EQ(GetOrder.NextPosition, 2);
  EXPECT_EQ(Design.CursorCol, 10);
  EXPECT_FALSE(CursorVisible);
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST_F(ImportTest, ATablePathLongerThanTheField) {
  // Two parts of 45 letters with their slashes make 92 characters, more than a screen row holds.
  // The variable name must still come from the file name alone.
  const std::string dirs = std::string(45, 'p') + "/" + std::string(45, 'q') + "/";
  ASSERT_TRUE(fs::create_directories(dirs));
  fs::copy_file("CUST.DBF", dirs + "CUST.DBF");
  RunMore(Keys({key::F2, dirs + "CUST", key::Enter, key::Enter, key::PgDn}));
  const int slot = ObjectAt(1, 1);
  ASSERT_NE(slot, 0) << ScreenDump();
  EXPECT_EQ(ObjectTable[slot].VarName, "CUST->CUSTNO");
}

TEST_F(ImportTest, FieldTypesOfferedToTheGetDialog) {
  struct Case {
    int field;  // 1-based in people.dbf
    char type;
    int len, dec;
  } cases[] = {{1, 'S', 20, 0}, {2, 'R', 8, 2}, {3, 'I', 5, 0},
               {4, 'D', 8, 0},  {5, 'L', 1, 0}, {6, 'S', 10, 0}};
  int row = 1;
  for (const Case& c : cases) {
    // Set again for each case because placing a GET leaves the design cursor on its last cell.
    Design.CursorRow = static_cast<uint8_t>(row);
    Design.CursorCol = 1;
    std::vector<uint8_t> keys = Keys({key::F2, "people.dbf", key::Enter});
    // The bar opens on the first field, so field n needs n - 1 Downs.
    for (int i = 1; i < c.field; ++i) keys.push_back(key::Down);
    keys.push_back(key::Enter);
    keys.push_back(key::PgDn);
    RunMore(keys);
    int slot = ObjectAt(row, 1);
    ASSERT_NE(slot, 0) << "field " << c.field << "\n" << ScreenDump();
    EXPECT_EQ(ObjectTable[slot].DataType, c.type) << c.field;
    EXPECT_EQ(ObjectTable[slot].DisplayLength, c.len) << c.field;
    EXPECT_EQ(ObjectTable[slot].Decimals, c.dec) << c.field;
    // The design is not cleared between cases, so each GET gets a row of its own with a blank one
    // between.
    row += 2;
  }
  EXPECT_EQ(ObjectTable[ObjectAt(1, 1)].VarName, "people->NAME");
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST_F(ImportTest, TwentyFiveFieldsScrollInATwelveRowWindow) {
  RunMore(Keys({key::F2, "wide", key::Enter}));
  // Corners in rows 6 and 18 leave eleven rows between them, too few to show all 25 fields at
  // once.
  EXPECT_EQ(CharAt(27, 6), Cp437("╔")[0]) << ScreenDump();
  EXPECT_EQ(CharAt(27, 18), Cp437("╚")[0]);
  FreshEditor();
  RunMore(Keys({key::F2, "wide", key::Enter, key::End, key::Enter, key::PgDn}));
  int slot = ObjectAt(1, 1);
  ASSERT_NE(slot, 0);
  EXPECT_EQ(ObjectTable[slot].VarName.substr(0, 6), "wide->");
}

TEST_F(ImportTest, DirectoryOpensThePickerWithoutExtensions) {
  fs::create_directory("tables");
  fs::copy_file("CUST.DBF", "tables/CUST.DBF");
  fs::copy_file("people.dbf", "tables/people.dbf");
  RunMore(Keys({key::F2, "tables/", key::Enter}));
  // The picker's window: columns 35 to 45, rows 10 to 15.
  EXPECT_EQ(CharAt(35, 10), Cp437("╔")[0]) << ScreenDump();
  EXPECT_EQ(CharAt(45, 15), Cp437("╝")[0]);
  std::string screen;
  for (int r = 1; r <= 25; ++r) screen += ScreenRow(r) + "\n";
  // The blank after CUST matches the name as listed without its extension; the next check makes
  // sure the full file name appears nowhere.
  EXPECT_NE(screen.find("CUST "), std::string::npos) << ScreenDump();
  EXPECT_EQ(screen.find("CUST.DBF"), std::string::npos) << ScreenDump();
  // Picking CUST gives back tables/CUST with the pattern's extension. The bar
  // opens on the first file (Home would go to "../" above it).
  FreshEditor();
  RunMore(Keys({key::F2, "tables/", key::Enter, key::Enter}));
  EXPECT_NE(ScreenRow(10).find("tables/CUST"), std::string::npos) << ScreenDump();
  FreshEditor();
  // The three Enters after the directory accept the typed text, pick the file and pick the first
  // field; PgDn then accepts the dialog.
  RunMore(Keys({key::F2, "tables/", key::Enter, key::Enter, key::Enter, key::PgDn}));
  int slot = ObjectAt(1, 1);
  ASSERT_NE(slot, 0) << ScreenDump();
  EXPECT_EQ(ObjectTable[slot].VarName, "CUST->CUSTNO");
  // Typed in small letters with a directory (either separator) in front: the
  // table is found, the name keeps its case, the title shows the directory.
  for (const char* typed : {"tables/cust", "tables\\cust"}) {
    SCOPED_TRACE(typed);
    FreshEditor();
    RunMore(Keys({key::F2, typed, key::Enter}));
    EXPECT_NE(ScreenRow(10).find(std::string(typed) + ".dbf"), std::string::npos) << ScreenDump();
    FreshEditor();
    RunMore(Keys({key::F2, typed, key::Enter, key::Enter, key::PgDn}));
    slot = ObjectAt(1, 1);
    ASSERT_NE(slot, 0) << ScreenDump();
    EXPECT_EQ(ObjectTable[slot].VarName, "cust->CUSTNO");
  }
}

TEST_F(ImportTest, VariableNameIsCutToFifty) {
  // 45 letters and "->CUSTNO" make 53 characters, so the cut at 50 leaves the name ending in
  // "->CUS".
  const std::string longName(45, 't');
  fs::copy_file("CUST.DBF", longName + ".dbf");
  // The other tables go so that "*" lists just the long name and Enter picks it. The copy above
  // has to come first, since CUST.DBF is its source.
  fs::remove("CUST.DBF");
  fs::remove("people.dbf");
  fs::remove("people.dbt");
  fs::remove("wide.dbf");
  RunMore(Keys({key::F2, "*", key::Enter, key::Enter, key::Enter, key::PgDn}));
  int slot = ObjectAt(1, 1);
  ASSERT_NE(slot, 0) << ScreenDump();
  EXPECT_EQ(ObjectTable[slot].VarName, (longName + "->CUSTNO").substr(0, 50));
}

TEST_F(ImportTest, EscAtEveryStepLeavesTheDesignAlone) {
  // Each script presses Esc at a different step: the name prompt, the file picker, the field list
  // and the GET dialog.
  const std::vector<std::vector<uint8_t>> scripts = {
      Keys({key::F2, key::Esc}),
      Keys({key::F2, "*", key::Enter, key::Esc}),
      Keys({key::F2, "cust", key::Enter, key::Esc}),
      Keys({key::F2, "cust", key::Enter, key::Enter, key::Esc}),
  };
  for (const auto& keys : scripts) {
    FreshEditor();
    SavedScreen before;
    SaveScreen(before);
    RunMore(keys);
    EXPECT_EQ(ObjectsInUse(), 0);
    EXPECT_EQ(GetOrder.NextPosition, 1);
    // CellAt takes the column first and counts from 1, while the saved cells are indexed by row
    // first and from 0.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) ASSERT_EQ(CellAt(c, r), before.cells[r - 1][c - 1]) << ScreenDump();
    EXPECT_FALSE(CursorVisible);
    EXPECT_EQ(WhereCol(), Design.CursorCol);
    EXPECT_EQ(WhereRow(), Design.CursorRow);
  }
}

TEST_F(ImportTest, RefusedTablesAndNoFreeSlot) {
  std::ofstream("notes.dbf") << "this is not a table at all, just some text\n";
  ASSERT_EQ(mkdir("adir.dbf", 0755), 0);
  ASSERT_EQ(mkfifo("pipe.dbf", 0644), 0);
  // The message says why where "not found" would mislead.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"notes", "File not found or Not a DBF file\xBA"},  // the frame right after it
      {"missing.dbf", "File not found or Not a DBF file\xBA"},
      {"adir", "File not found or Not a DBF file (Not a regular file)"},
      {"pipe", "File not found or Not a DBF file (Not a regular file)"},
  };
  for (const auto& c : cases) {
    FreshEditor();
    RunMore(Keys({key::F2, c.name, key::Enter}));
    EXPECT_NE(ScreenRow(13).find(c.message), std::string::npos) << c.name << "\n" << ScreenDump();
    RunMore(Keys({' '}));
    EXPECT_EQ(ObjectsInUse(), 0);
  }

  FreshEditor();
  for (int s = 1; s <= kMaxObjects; ++s) {
    ObjectTable[s].InUse = true;
    ObjectTable[s].Kind = 'B';
  }
  RunMore(Keys({key::F2, "cust", key::Enter, key::Enter}));
  EXPECT_NE(ScreenRow(13).find("You have exceeded maximum items"), std::string::npos) << ScreenDump();
}

// F2 and F4 offer the table last opened: Enter takes it, the first character
// typed replaces it, Esc still cancels; a table that fails to open is not
// remembered. (A run abandons the command it stops in, so each check types
// its whole way.)
TEST_F(ImportTest, TheLastTableIsOffered) {
  const std::vector<uint8_t> opened = Keys({key::F2, "cust", key::Enter, key::Esc});
  auto again = [&](std::vector<uint8_t> more) {
    FreshEditor();
    std::vector<uint8_t> keys = opened;
    keys.insert(keys.end(), more.begin(), more.end());
    RunMore(keys);
  };
  again(Keys({key::F2}));
  EXPECT_TRUE(ShowsAnywhere("Enter dBase Filecust.dbf ")) << ScreenDump();
  again(Keys({key::F2, key::Enter}));
  EXPECT_EQ(TextAt(29, 11, 22), "CUSTNO       C   6   0") << ScreenDump();
  again(Keys({key::F4}));
  EXPECT_TRUE(ShowsAnywhere("Enter dBase Filecust.dbf ")) << ScreenDump();
  again(Keys({key::F4, "people", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("AMOUNT")) << ScreenDump();
  EXPECT_FALSE(ShowsAnywhere("CUSTNO"));
  again(Keys({key::F2, key::Esc, key::F2, "missing", key::Enter, ' ', key::F2}));
  EXPECT_TRUE(ShowsAnywhere("Enter dBase Filecust.dbf ")) << ScreenDump();
  again(Keys({key::F2, key::Esc}));
  EXPECT_EQ(ObjectsInUse(), 0);
  EXPECT_EQ(CheckModelInvariants(), "");
}

// A wildcard that finds no table and no directory to go into is told, and
// nothing is made.
TEST_F(ImportTest, AWildcardThatMatchesNothingSaysSo) {
  fs::create_directory("empty");
  RunMore(Keys({key::F2, "empty/*", key::Enter}));
  EXPECT_TRUE(ShowsMessage("No files found")) << ScreenDump();
  FreshEditor();
  RunMore(Keys({key::F2, "empty/*", key::Enter, ' '}));
  EXPECT_FALSE(ShowsMessage("No files found")) << ScreenDump();
  EXPECT_EQ(ObjectsInUse(), 0);
  EXPECT_EQ(CheckModelInvariants(), "");
}

// F4: a labelled GET for every marked field of a table, placed as one form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../commands/fixture.h"
#include "console/mouse.h"
#include "convert/convert.h"
#include "dbfimport/import.h"
#include "dbfimport/quickform.h"
#include "design/model.h"
#include "files/screencodec.h"
#include "harness.h"
#include "tables.h"

namespace fs = std::filesystem;

namespace {
struct QuickFormTest : ::testing::Test {
  ScopedWorkDir work;
  void SetUp() override {
    CopyTableFixtures();
    FreshEditor();
  }
};

struct Placed {
  const char* label;
  const char* var;
  char type;
  int length, decimals;
};

// The labels in column `left` from row `top` down, each GET in column
// `getLeft` beside its label, in the new-object colours (GETs crosswise),
// and the GET order in row order; nothing else in the design.
void ExpectForm(int top, int left, int getLeft, const std::vector<Placed>& want) {
  ASSERT_EQ(ObjectsInUse(), static_cast<int>(2 * want.size())) << ScreenDump();
  ASSERT_EQ(GetOrder.NextPosition, want.size() + 1);
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].label);
    const int row = top + static_cast<int>(i);
    const ScreenObject& say = ObjectTable[ObjectAt(row, left)];
    EXPECT_EQ(say.Kind, 'S');
    EXPECT_EQ(say.SayKind, 'S');
    EXPECT_EQ(say.Text, want[i].label);
    EXPECT_EQ(say.Left, left);
    EXPECT_EQ(say.Right, left + static_cast<int>(say.Text.size()) - 1);
    EXPECT_EQ(say.Foreground, Design.NewForeground);
    EXPECT_EQ(say.Background, Design.NewBackground);
    EXPECT_EQ(TextAt(left, row, static_cast<int>(say.Text.size())), want[i].label);

    const int slot = ObjectAt(row, getLeft);
    ASSERT_NE(slot, 0);
    const ScreenObject& get = ObjectTable[slot];
    EXPECT_EQ(get.Kind, 'G');
    EXPECT_EQ(get.VarName, want[i].var);
    EXPECT_EQ(get.DataType, want[i].type);
    EXPECT_EQ(get.DisplayLength, want[i].length);
    EXPECT_EQ(get.Decimals, want[i].decimals);
    EXPECT_EQ(get.Left, getLeft);
    EXPECT_EQ(get.Right, getLeft + want[i].length - 1);
    EXPECT_EQ(get.Top, row);
    EXPECT_EQ(get.Foreground, Design.NewBackground);
    EXPECT_EQ(get.Background, Design.NewForeground);
    EXPECT_EQ(get.Picture, "");
    EXPECT_EQ(get.Range, "");
    EXPECT_EQ(GetOrder.Entries[i + 1], slot);
    EXPECT_EQ(get.OrderPosition, i + 1);
  }
  EXPECT_EQ(fx::AllProblems(), "");
}
}  // namespace

TEST_F(QuickFormTest, AllFieldsOfATableAtTheCursor) {
  Design.NewForeground = 14;
  Design.NewBackground = 1;
  fx::Show(3, 5);
  RunMore(Keys({key::F4, "cust", key::Enter}));
  // The list of three fields, all marked, two columns wider than F2's.
  EXPECT_EQ(CharAt(27, 10), Cp437("╔")[0]) << ScreenDump();
  EXPECT_EQ(CharAt(53, 15), Cp437("╝")[0]);
  EXPECT_EQ(TextAt(29, 11, 24), Cp437("√ CUSTNO       C   6   0"));
  EXPECT_EQ(TextAt(29, 13, 24), Cp437("√ BALANCE      N  10   2"));

  FreshEditor();
  Design.NewForeground = 14;
  Design.NewBackground = 1;
  fx::Show(3, 5);
  RunMore(Keys({key::F4, "cust", key::Enter, key::Enter}));
  // Labels in column 5, GETs one column after the longest label (BALANCE).
  ExpectForm(3, 5, 13,
             {{"CUSTNO", "cust->CUSTNO", 'S', 6, 0},
              {"NAME", "cust->NAME", 'S', 25, 0},
              {"BALANCE", "cust->BALANCE", 'R', 10, 2}});
  EXPECT_EQ(TextAt(13, 4, 26), "cust->NAME_______________ ");
  // The design cursor ends on the last GET's last cell, as after F2.
  EXPECT_EQ(Design.CursorRow, 5);
  EXPECT_EQ(Design.CursorCol, 22);
}

TEST_F(QuickFormTest, SpaceUnmarksFieldsAndOnlyTheMarkedArePlaced) {
  // NAME and QTY unmarked: Space toggles and moves on.
  const std::vector<uint8_t> pick = Keys({key::F4, "people", key::Enter, ' ', key::Down, ' '});
  RunMore(pick);
  EXPECT_EQ(TextAt(29, 9, 8), Cp437("  NAME  ")) << ScreenDump();
  EXPECT_EQ(TextAt(29, 10, 8), Cp437("√ AMOUNT"));
  EXPECT_EQ(TextAt(29, 11, 8), Cp437("  QTY   "));
  FreshEditor();
  std::vector<uint8_t> keys = pick;
  keys.push_back(key::Enter);
  RunMore(keys);
  ExpectForm(1, 1, 8,
             {{"AMOUNT", "people->AMOUNT", 'R', 8, 2},
              {"BORN", "people->BORN", 'D', 8, 0},
              {"ACTIVE", "people->ACTIVE", 'L', 1, 0},
              {"NOTES", "people->NOTES", 'S', 10, 0}});

  // Marked twice is marked again; with every mark taken off nothing is placed.
  FreshEditor();
  RunMore(Keys({key::F4, "cust", key::Enter, ' ', key::Up, ' ', key::Enter}));
  EXPECT_EQ(ObjectsInUse(), 6);
  FreshEditor();
  RunMore(Keys({key::F4, "cust", key::Enter, ' ', ' ', ' ', key::Enter}));
  EXPECT_TRUE(ShowsMessage("No field is marked")) << ScreenDump();
  EXPECT_EQ(ObjectsInUse(), 0);
}

// Every refusal comes before the first object: the design, the map, the GET
// order and the screen stay as they were.
TEST_F(QuickFormTest, FormsThatDoNotFitAreRefusedWhole) {
  struct Case {
    const char* name;
    int row, col;
    const char* table;
    void (*setup)();
    const char* message;  // nullptr: accepted
  } cases[] = {
      // 25 fields need all 25 rows.
      {"exactly the rows left", 1, 1, "wide", [] {}, nullptr},
      {"one row too many", 2, 1, "wide", [] {}, "The form does not fit on the screen from here"},
      // NAME's 25 cells from column 68 would end in column 92.
      {"past column 80", 10, 60, "cust", [] {}, "The form does not fit on the screen from here"},
      {"ends in column 80", 10, 48, "cust", [] {}, nullptr},
      // A box frame crossing the third row's GET.
      {"a box frame in the way", 3, 5, "cust", [] { fx::Box(5, 20, 9, 30); },
       "The form would overlap another object"},
      // The same form inside a box, clear of its frame.
      {"inside a box", 3, 5, "cust", [] { fx::Box(2, 3, 6, 40); }, nullptr},
      // A SAY on the gap column between label and GET is no collision...
      {"object in the gap", 3, 5, "cust", [] { fx::Say(5, 12, "|"); }, nullptr},
      // ...but one on the last label's cells is.
      {"a SAY on a label", 3, 5, "cust", [] { fx::Say(5, 11, "x"); },
       "The form would overlap another object"},
      {"too few slots", 3, 5, "cust",
       [] {
         for (int i = 0; i < 95; ++i) fx::Say(20 + i / 19, 1 + 4 * (i % 19), "ab");
       },
       "You have exceeded maximum items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto setup = [&] {
      FreshEditor();
      c.setup();
      fx::Show(c.row, c.col);
    };
    setup();
    const int before = ObjectsInUse();
    const std::vector<uint8_t> keys = Keys({key::F4, c.table, key::Enter, key::Enter});
    if (!c.message) {
      RunMore(keys);
      EXPECT_EQ(ObjectsInUse(), before + 2 * (std::string(c.table) == "wide" ? 25 : 3))
          << ScreenDump();
      EXPECT_EQ(fx::AllProblems(), "");
      continue;
    }
    if (!fx::StopsAtMessage(setup, keys, c.message)) continue;
    setup();
    const fx::Snapshot snap = fx::Snap();
    SavedScreen shown;
    SaveScreen(shown);
    std::vector<uint8_t> dismissed = keys;
    dismissed.push_back(' ');
    RunMore(dismissed);
    EXPECT_EQ(fx::DesignDiff(snap), "");
    EXPECT_TRUE(ScreenIs(shown)) << ScreenDump();
    EXPECT_EQ(fx::EditorStateProblem(), "");
  }
}

// A character field longer than a GET can be gets what F2 would offer: the
// rest of the row from the GET's column.
TEST_F(QuickFormTest, LongCharacterFieldsTakeTheRestOfTheRow) {
  WriteFileBytes("long.dbf", TableHeaderBytes({{"CODE", 'C', 6, 0},
                                               {"NOTE300", 'C', 300, 0},
                                               {"MEMO99", 'C', 99, 0}}));
  auto start = [] {
    FreshEditor();
    fx::Show(2, 10);
  };
  const std::vector<uint8_t> keys =
      Keys({key::F4, "long", key::Enter, key::Down, key::Down, ' ', key::Enter});
  fx::StopsAtMessage(start, keys, "NOTE300 is 300 long: placed 63 wide, the most that fits");
  start();
  RunMore(fx::Cat({keys, Keys({' '})}));
  // GETs from column 18; NOTE300 fills the row to column 80.
  ExpectForm(2, 10, 18,
             {{"CODE", "long->CODE", 'S', 6, 0}, {"NOTE300", "long->NOTE300", 'S', 63, 0}});
  EXPECT_EQ(ObjectTable[ObjectAt(3, 18)].Right, 80);

  // 99 is a length the GET dialog takes, so F2 keeps it, and here it does not fit.
  auto again = [] {
    FreshEditor();
    fx::Show(2, 10);
  };
  fx::StopsAtMessage(again, Keys({key::F4, "long", key::Enter, key::Enter}),
                     "The form does not fit on the screen from here");
}

TEST_F(QuickFormTest, EscAndBadTablesPlaceNothing) {
  std::vector<std::vector<uint8_t>> scripts = {
      Keys({key::F4, key::Esc}),
      Keys({key::F4, "cust", key::Enter, key::Esc}),
      Keys({key::F4, "missing", key::Enter, ' '}),
  };
  for (const auto& keys : scripts) {
    FreshEditor();
    SavedScreen before;
    SaveScreen(before);
    RunMore(keys);
    EXPECT_EQ(ObjectsInUse(), 0);
    EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
    EXPECT_EQ(ColorStackDepth, 0);
    EXPECT_EQ(fx::EditorStateProblem(), "");
  }
}

// The form saved with Alt-F converts through the shipped dBASE template.
TEST_F(QuickFormTest, SavedFormConvertsThroughTheDbaseTemplate) {
  fx::Show(3, 5);
  RunMore(Keys({key::F4, "cust", key::Enter, ' ', key::Enter, key::AltF, "form.dat", key::Enter}));
  const std::string bytes = ReadFileBytes("form.dat");
  ASSERT_FALSE(bytes.empty()) << ScreenDump();
  FreshEditor();
  ScreenFileReport report;
  ASSERT_EQ(DecodeScreenFile(bytes, TheDesign, report), ScreenFileStatus::Loaded);
  TemplateLines t;
  ASSERT_EQ(LoadTemplate(std::string(TALVOR_SOURCE_DIR) + "/templates/dbase.tem", t),
            TemplateLoad::Loaded);
  EXPECT_EQ(ConvertToBytes(TheDesign, t, false),
            "SET COLOR TO W/N\r\n"
            "CLEAR\r\n"
            "SET COLOR TO W/N\r\n"
            "@ 2, 4 SAY \"NAME\"\r\n"
            "@ 3, 4 SAY \"BALANCE\"\r\n"
            "SET COLOR TO W/N,N/W\r\n"
            "@ 2,12 GET cust->NAME\r\n"
            "@ 3,12 GET cust->BALANCE\r\n");
}

TEST(QuickFormLabels, InWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"CUSTNO", "Custno:"}, {"FIRST_NAME", "First name:"}, {"X", "X:"}, {"Zip   ", "Zip:"}};
  for (const auto& [name, words] : cases) EXPECT_EQ(LabelInWords(name), words) << name;
}

// Tab in the list switches the labels between words and names, shown in the
// list as they will be written; the choice holds for the next F4.
TEST_F(QuickFormTest, TabWritesTheLabelsAsWords) {
  fx::Show(3, 5);
  RunMore(Keys({key::F4, "cust", key::Enter, key::Tab}));
  EXPECT_EQ(TextAt(29, 11, 24), Cp437("√ Custno:      C   6   0")) << ScreenDump();
  EXPECT_EQ(TextAt(29, 13, 24), Cp437("√ Balance:     N  10   2"));
  EXPECT_NE(ScreenRow(15).find("Tab: words or names"), std::string::npos);
  FreshEditor();
  RunMore(Keys({key::F4, "cust", key::Enter, key::Tab, key::Tab}));
  EXPECT_EQ(TextAt(29, 11, 24), Cp437("√ CUSTNO       C   6   0")) << ScreenDump();

  FreshEditor();
  fx::Show(3, 5);
  RunMore(Keys({key::F4, "cust", key::Enter, key::Tab, key::Enter}));
  ExpectForm(3, 5, 14,
             {{"Custno:", "cust->CUSTNO", 'S', 6, 0},
              {"Name:", "cust->NAME", 'S', 25, 0},
              {"Balance:", "cust->BALANCE", 'R', 10, 2}});
  RunMore(Keys({key::PgDn, key::Home, key::F4, key::Enter}));  // cust.dbf offered
  EXPECT_EQ(TextAt(29, 11, 24), Cp437("√ Custno:      C   6   0")) << ScreenDump();
}

// A click on a field marks or unmarks it, as Space does; Enter places.
TEST_F(QuickFormTest, AClickTogglesAField) {
  const KeyList keys = KeyCodes({key::F4, "cust", key::Enter, key::Enter});
  // NAME stands on row 12; press and release there, then once more on CUSTNO
  // and again on it (marked again).
  const std::vector<MouseAt> clicks = {
      {static_cast<int>(keys.codes.size()) - 1, MouseEvent::Press, 1, 35, 12},
      {static_cast<int>(keys.codes.size()) - 1, MouseEvent::Release, 1, 35, 12},
      {static_cast<int>(keys.codes.size()) - 1, MouseEvent::Press, 1, 35, 11},
      {static_cast<int>(keys.codes.size()) - 1, MouseEvent::Release, 1, 35, 11},
      {static_cast<int>(keys.codes.size()) - 1, MouseEvent::Press, 1, 35, 11},
      {static_cast<int>(keys.codes.size()) - 1, MouseEvent::Release, 1, 35, 11},
  };
  RunMoreWithMouse(keys, clicks);
  ExpectForm(1, 1, 9,
             {{"CUSTNO", "cust->CUSTNO", 'S', 6, 0}, {"BALANCE", "cust->BALANCE", 'R', 10, 2}});
}

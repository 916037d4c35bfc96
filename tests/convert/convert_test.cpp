/*
 * Pins down what ConvertToBytes writes for a design and a template, and how a typed template name
 * becomes a picker mask or a file name. The conversion tests place objects in the global editor
 * state, fill template lines by number and compare the result with a literal expectation. The last
 * argument picks the order of the GETs: true for their place on the screen, false for the GET
 * order table. A template line that starts with a backslash ends in CR LF; others run on into what
 * follows. Coordinates are given from 1 and written from 0, padded to two characters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "convert/convert.h"
#include "fixture.h"
#include "harness.h"

namespace {
// Every line tells its number and its value, so the output shows which lines
// were written in which order.
TemplateLines Tagged() {
  TemplateLines t;
  for (int n = 2; n <= 43; ++n) t.line[n] = "\\L" + std::to_string(n) + " <<var>>";
  for (int n : {4, 5, 9, 10, 24, 25}) t.line[n] = "\\L" + std::to_string(n) + " <<fore>>/<<back>>";
  t.line[tl::EndMarker] = "END-OF-FILE";
  return t;
}

// Splits at CR LF and marks a tail that has none, so a lost final line end fails the comparison:
// "a\r\nb" gives "a" and "b<no line end>". Empty output gives an empty list.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> v;
  size_t at = 0;
  for (size_t end; (end = out.find("\r\n", at)) != std::string::npos; at = end + 2)
    v.push_back(out.substr(at, end - at));
  if (at < out.size()) v.push_back(out.substr(at) + "<no line end>");
  return v;
}

using V = std::vector<std::string>;

struct Convert : ::testing::Test {
  // The objects, the GET order and the cursor are globals shared by the tests, so each test has to
  // start from a fresh editor.
  void SetUp() override { FreshEditor(); }
};
}  // namespace

TEST_F(Convert, EmptyDesignWritesOnlyTheHeader) {
  EXPECT_EQ(ConvertToBytes(TheDesign, Tagged(), true), "L2\r\nL3\r\n");
  TemplateLines t = MakeTemplate({{2, "header <<r2>>"}, {3, "\\ and more"}, {6, "\\box"}});
  EXPECT_EQ(ConvertToBytes(TheDesign, t, false), "header 24 and more\r\n");
}

TEST_F(Convert, BoxesThenSaysThenGetsWhateverTheirPlaces) {
  AddGet(1, 1, {.type = 'C', .var = "first", .length = 5}, 0, 0);
  AddSay(2, 1, "text", 0, 0);
  AddBox(20, 1, 22, 10, true, 0, 0);
  AddBox(3, 40, 5, 50, false, 0, 0);
  AddVarSay(21, 3, {.type = 'N', .var = "amount", .length = 6}, 0, 0);
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, Tagged(), true)),
            (V{"L2", "L3", "L6", "L8", "L6", "L7", "L11 text", "L17 amount", "L21", "L26 first",
               "L35", "L39", "L41", "L43"}));
}

// A box covers many cells but is written once, where its top left corner is met. Row 1 comes
// first, then row 2 at column 5 before column 30, whatever the order of adding.
TEST_F(Convert, ScanMeetsEachObjectOnceInRowThenColumnOrder) {
  AddBox(2, 30, 10, 60, false, 0, 0);
  AddBox(2, 5, 4, 20, false, 0, 0);
  AddBox(1, 70, 3, 75, true, 0, 0);
  AddSay(5, 40, "B", 0, 0);  // inside the first box
  AddSay(5, 2, "A", 0, 0);
  AddSay(11, 1, "C", 0, 0);
  TemplateLines t = MakeTemplate({{6, "\\box <<r1>>,<<c1>>"}, {11, "\\say <<var>>"}});
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)),
            (V{"box  0,69", "box  1, 4", "box  1,29", "say A", "say B", "say C"}));
}

// A change writes two lines ahead of the object: 4 and 5 for boxes, 9 and 10 for SAYs, 24 and 25
// for GETs. SAYs a and b share 7 on 0 and get one pair between them; c brings the next.
TEST_F(Convert, ColourChangeOnlyWhenAKindsColoursChange) {
  AddSay(1, 1, "a", 7, 0);
  AddBox(2, 1, 4, 10, false, 7, 0);
  AddSay(5, 1, "b", 7, 0);
  AddSay(6, 1, "c", 0, 0);
  AddBox(8, 1, 9, 10, false, 0, 0);
  AddBox(11, 1, 12, 10, false, 0, 0);
  AddGet(13, 1, {.var = "g1"}, 0, 0);  // the first GET, 0 on 0: no change
  AddGet(14, 1, {.var = "g2"}, 0, 7);
  AddGet(15, 1, {.var = "g3"}, 0, 7);
  TemplateLines t = Tagged();
  // An empty template line writes nothing, which leaves just the header, colour and type lines to
  // compare.
  for (int n : {7, 8, 21, 35, 39, 41, 43}) t.line[n].clear();
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)),
            (V{"L2", "L3",
               "L4  7/ 0", "L5  7/ 0", "L6", "L4  0/ 0", "L5  0/ 0", "L6", "L6",
               "L9  7/ 0", "L10  7/ 0", "L11 a", "L11 b", "L9  0/ 0", "L10  0/ 0", "L11 c",
               "L26 g1", "L24  0/ 7", "L25  0/ 7", "L26 g2", "L26 g3"}));
}

TEST_F(Convert, NumberSignOnPristineTypeLineLeavesObjectOutAndColoursAlone) {
  AddSay(1, 1, "literal", 3, 1);
  AddVarSay(2, 1, {.type = 'C', .var = "name", .length = 4}, 3, 1);
  AddBox(5, 1, 6, 6, false, 3, 1);
  TemplateLines t = Tagged();
  t.line[11] = "#L11 <<var>>";
  t.line[6] = "#box";
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)),
            (V{"L2", "L3", "L9  3/ 1", "L10  3/ 1", "L12 name", "L21"}));
}

// Here the "#" appears once <<var>> is filled in, after the colour lines are out. The object's
// picture and range lines go with it, and the next object, in the same colours, gets no second
// pair.
TEST_F(Convert, NumberSignMadeBySubstitutionKeepsOnlyTheColourChange) {
  AddVarSay(1, 1, {.type = 'C', .var = "#hidden", .length = 7, .picture = "XX"}, 3, 1);
  AddVarSay(2, 1, {.type = 'C', .var = "shown", .length = 5}, 3, 1);
  AddGet(3, 1, {.type = 'N', .var = "#g", .length = 2, .range = "1,9"}, 2, 0);
  AddGet(4, 1, {.type = 'N', .var = "n", .length = 2}, 2, 0);
  TemplateLines t = Tagged();
  t.line[12] = "<<var>> typeline";
  t.line[31] = "<<var>>";
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)),
            (V{"L2", "L3", "L9  3/ 1", "L10  3/ 1", "shown typelineL21", "L24  2/ 0",
               "L25  2/ 0", "nL35", "L39", "L41", "L43"}));
}

TEST_F(Convert, AmpersandPicksTheOtherPicturePair) {
  AddVarSay(1, 1, {.type = 'D', .var = "when", .length = 8, .picture = "@D"}, 0, 0);
  AddVarSay(2, 1, {.type = 'L', .var = "&flag", .length = 1}, 0, 0);
  AddGet(3, 1, {.type = 'L', .var = "ok", .length = 1}, 0, 0);
  AddGet(4, 1, {.type = 'C', .var = "&code", .length = 4, .picture = "!!!!"}, 0, 0);
  TemplateLines t = Tagged();
  t.line[14] = "&\\L14 <<var>>";
  t.line[19] = "<<var>>";  // a SAY's "&" is looked for before substitution
  t.line[33] = "&\\L33 <<var>>";
  t.line[26] = "<<var>>";        // a GET's after it
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)),
            (V{"L2", "L3", "L14 when", "L22 @D", "&flagL21", "L33 ok", "L37", "L39",
               "L41", "L43", "codeL36 !!!!", "L39", "L41", "L43"}));
}

TEST_F(Convert, GetClausesWriteOneLineOfEachPair) {
  AddGet(1, 1,
         {.type = 'N', .var = "qty", .length = 5, .decimals = 1, .picture = "999.9",
          .range = "1,500", .prefield = "CanEdit()", .valid = "qty > 0"},
         0, 0);
  AddGet(2, 1, {.type = 'C', .var = "bare", .length = 3}, 0, 0);
  TemplateLines t = MakeTemplate({{31, "@<<r1>>,<<c1>> GET <<var>> (<<width>>,<<dec>>)"},
                                  {26, "@<<r1>>,<<c1>> GET <<var>> (<<width>>,<<dec>>)"},
                                  {34, " PICTURE \"<<var>>\" w<<width>>"},
                                  {35, "#no picture"},
                                  {38, " RANGE <<v1>> TO <<v2>>"},
                                  {39, " NORANGE"},
                                  {40, " WHEN <<var>>"},
                                  {42, "\\ VALID <<var>>"},
                                  {43, "\\"}});
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)),
            (V{"@ 0, 0 GET qty ( 5, 1) PICTURE \"999.9\" w 0 RANGE 1 TO 500 WHEN CanEdit() VALID "
               "qty > 0",
               "@ 1, 0 GET bare ( 3, 0) NORANGE"}));
}

// The text has 8 characters from column 7, so its last column counted from 0 is 6 + 8 - 1 = 13.
TEST_F(Convert, LiteralSayWidthIsItsLength) {
  AddSay(4, 7, "Customer", 0, 0);
  TemplateLines t = MakeTemplate({{11, "\\<<var>> <<width>> <<dec>> <<c2>>"}});
  EXPECT_EQ(ConvertToBytes(TheDesign, t, true), "Customer  8  0 13\r\n");
}

TEST_F(Convert, ALiteralSayLongerThanItsCellsIsWrittenAsTheyShowIt) {
  // The text kept after a refused resize: three cells show "Cus", and the
  // program writes those, not the rest over its neighbours.
  const int slot = AddSay(4, 7, "Cus", 0, 0);
  ObjectTable[slot].Text = "Customer";
  TemplateLines t = MakeTemplate({{11, "\\<<var>> <<width>> <<c2>>"}});
  EXPECT_EQ(ConvertToBytes(TheDesign, t, true), "Cus  3  8\r\n");
}

// GETs on one row go by column, so left (10) precedes high (50). With false they come out as they
// were added.
TEST_F(Convert, ScreenOrderAgainstGetOrder) {
  AddGet(3, 1, {.var = "low"});
  AddGet(2, 50, {.var = "high"});
  AddGet(2, 10, {.var = "left"});
  TemplateLines t = MakeTemplate({{26, "\\<<var>>"}});
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, true)), (V{"left", "high", "low"}));
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, false)), (V{"low", "high", "left"}));
}

TEST_F(Convert, GetOrderThatMissesOrRepeatsAGetStillWritesEachOnce) {
  const int a = AddGet(5, 1, {.var = "a"});
  AddGet(1, 1, {.var = "b"});
  AddGet(3, 1, {.var = "c"});
  // Entries count from 1. Slot a now stands twice and b and c nowhere, yet a is written once and
  // the other two still follow.
  GetOrder.Entries[1] = static_cast<uint8_t>(a);
  GetOrder.Entries[2] = static_cast<uint8_t>(a);
  GetOrder.Entries[3] = 0;
  TemplateLines t = MakeTemplate({{26, "\\<<var>>"}});
  EXPECT_EQ(Lines(ConvertToBytes(TheDesign, t, false)), (V{"a", "b", "c"}));
}

TEST_F(Convert, LineEndsOnlyAfterBackslashLines) {
  AddSay(1, 1, "x", 0, 0);
  AddSay(1, 3, "y", 0, 0);
  TemplateLines t = MakeTemplate({{2, "\\"}, {3, "start"}, {11, "<<var>>;"}});
  EXPECT_EQ(ConvertToBytes(TheDesign, t, true), "\r\nstartx;y;");
}

TEST_F(Convert, TheDesignIsNotChanged) {
  AddBox(1, 1, 5, 20, true);
  AddSay(2, 2, "hello");
  AddGet(3, 2, {.var = "v", .length = 4});
  Design.CursorRow = 7, Design.CursorCol = 9, Design.CurrentSlot = 2;
  const DesignStateT before = Design;
  ConvertToBytes(TheDesign, Tagged(), true);
  ConvertToBytes(TheDesign, Tagged(), false);
  EXPECT_EQ(Design.CursorRow, before.CursorRow);
  EXPECT_EQ(Design.CursorCol, before.CursorCol);
  EXPECT_EQ(Design.CurrentSlot, before.CurrentSlot);
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST(TemplateNames, PickerAndExtension) {
  struct Case {
    const char* typed;
    bool picker;
    const char* name;  // the mask when the picker is wanted, else the name opened
  } cases[] = {
      {"screen", false, "screen.tem"},
      {"screen.prg", false, "screen.prg"},
      {"../up/screen", false, "../up/screen.tem"},
      {"dir.d/screen", false, "dir.d/screen.tem"},
      {"*", true, "*.tem"},
      {"a*", true, "a*.tem"},
      {"*.*", true, "*.*"},
      {"ab?", true, "ab?"},
      {"templates/", true, "templates/*.tem"},
      {"templates\\", true, "templates/*.tem"},
      {"..\\x\\*", true, "../x/*.tem"},
      {"../*", true, "../*.tem"},
      {"   ", false, ""},
      {"", false, ""},
  };
  // Normalizing must come first: it turns "\\" into "/", on which both the picker test and the
  // name depend. A dot in a directory name is no extension, so "dir.d/screen" still gains ".tem".
  for (const Case& c : cases) {
    const std::string n = NormalizeTypedName(c.typed);
    EXPECT_EQ(WantsTemplatePicker(n), c.picker) << c.typed;
    EXPECT_EQ(c.picker ? TemplatePickerMask(n) : WithTemplateExtension(n), c.name) << c.typed;
  }
}

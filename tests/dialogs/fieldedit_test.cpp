/*
 * Runs the field editor on a single field, without a READ around it, and checks how keys, pictures
 * and modes turn into a value, a cursor position and an exit key. Edit places the cursor, feeds
 * the scripted keys to EditField and packs the result into a Visit; the tables of cases go through
 * it and then compare the variable with the redrawn cells. A script that runs out leaves the field
 * open, so the screen can be examined in the middle of an edit. The last tests cover the display
 * routines and the number reader, which take no keys.
 */
#include <gtest/gtest.h>

#include <set>

#include "dialogs_support.h"
#include "keyexpect.h"

namespace {
// The test field stands at library row 5, column 10: console cell (11, 6).
constexpr int kRow = 5, kCol = 10;
// The two attributes differ so that one cell tells whether the field is still being edited or has
// been drawn again on leaving.
constexpr uint8_t kEditAttr = 47, kGetAttr = 112;

// When the script runs dry EditField never returns, so `key` stays 0 and only the outcome, the
// cursor and the screen mean anything.
struct Visit {
  Outcome out;
  KeyCode key = 0;
  int cursor = 0;  // picture position of the console cursor afterwards
};

// EditField is given no position: the field stands where the cursor is, hence the GotoCell before
// the call. The variable is either a string or a number, and the other pointer in `var` is null.
Visit Edit(FieldVar var, char kind, const std::string& pic, const std::vector<uint8_t>& keys,
           bool atEnd = false, bool clear = true, bool blankWhenZero = false) {
  Visit v;
  // The carry starts equal to the field's own setting, so both agree on where the cursor enters.
  // It is a local copy and its final value is dropped; the exit key test looks at it separately.
  bool carry = atEnd;
  GotoCell(kCol + 1, kRow + 1);
  v.out = RunCall(
      [&] {
        v.key = EditField(var, pic, kind, static_cast<int>(pic.size()), 0, kEditAttr, kGetAttr,
                          carry, atEnd, clear, blankWhenZero);
      },
      keys);
  // Console column kCol + 1 is picture position 1.
  v.cursor = WhereCol() - kCol;
  return v;
}

std::string Field(int len) { return TextAt(kCol + 1, kRow + 1, len); }
// `s` must not be longer than `n`: the subtraction is unsigned and would wrap to a huge count.
std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// One visit to a string field: `value` goes in, `want` is the variable afterwards, blanks
// included, and `cursor` is the picture position the visit ended on. The list of keys has to end
// with the exit key, because the loop takes its last entry as the expected one.
struct StringCase {
  const char* what;
  std::string pic, value;
  bool atEnd, clear, insert;
  std::vector<uint8_t> keys;
  std::string want;
  int cursor;
  // The redraw goes through the picture and may show less than the variable holds: "+-.5" under
  // #### appears as " -.5", and "ABCDE" under XXX as "ABC".
  std::string shown = "";  // the field on screen afterwards, when it is not `want`
};
}  // namespace

// A printable first key clears the old text, while any cursor key before it keeps the text. With
// TEST.DAT entered at its end, typing A leaves "A" with the cursor on 2; pressing End first makes
// it "TEST.DATA" with the cursor on 10. Ctrl-U restores the starting text and also makes the next
// key count as a first key again.
TEST(FieldEditor, StringFields) {
  // Forty positions leave room behind the eight letters, so the cursor can stand after the text.
  // In a full field it stops on the last position instead: End in "ABCDE" gives 5, and the first
  // Backspace there deletes the E under the cursor, the second the D before it.
  const std::string x40(40, 'X');
  // Literals of the picture divide the field, and text shifts only as far as the next one.
  // Inserting 7 at the start of "12-34" pushes the 2 off before the dash and gives "71-34"; Del on
  // the same text pulls the 2 left and leaves a blank, "2 -34". Typing steps over literals: 1234
  // under 99-99 becomes "12-34". In insert mode the last character is lost when the field is full,
  // so Z before "ABCDE" gives "ZABCD".
  const StringCase cases[] = {
      {"first key clears", x40, "TEST.DAT", true, true, false, Keys({'A', key::Enter}),
       Pad("A", 40), 2},
      {"End first keeps the text", x40, "TEST.DAT", true, true, false,
       Keys({key::End, 'A', key::Enter}), Pad("TEST.DATA", 40), 10},
      {"overwrite stays on the last position", "XXX", "ABC", false, true, false,
       Keys({"xyz", key::Enter}), "xyz", 3},
      {"no clear when the first key is not printable", "XXX", "ABC", false, true, false,
       Keys({key::Right, 'Z', key::Enter}), "AZC", 3},
      {"no clear without ClearOnFirstKey", "XXX", "ABC", false, false, false,
       Keys({'Z', key::Enter}), "ZBC", 2},
      {"insert at Home loses the last character", "XXXXX", "ABCDE", false, true, true,
       Keys({key::Home, 'Z', key::Enter}), "ZABCD", 2},
      {"insert in the middle", "XXXXX", "ABC", false, true, true,
       Keys({key::Right, 'Z', key::Enter}), "AZBC ", 3},
      {"insert as first key clears", "XXXXX", "ABC", false, true, true, Keys({'Z', key::Enter}),
       "Z    ", 2},
      {"typing passes literals", "99-99", "", false, true, false, Keys({"1234", key::Enter}),
       "12-34", 5},
      {"insert stops at a literal", "99-99", "12-34", false, true, true,
       Keys({key::Home, '7', key::Enter}), "71-34", 2},
      {"Del shifts only up to a literal", "99-99", "12-34", false, true, false,
       Keys({key::Del, key::Enter}), "2 -34", 1},
      {"Del after the text does nothing", "XXXXX", "ABC", false, true, false,
       Keys({key::End, key::Del, key::Enter}), "ABC  ", 4},
      {"Del on the last position of a full field", "XXXXX", "ABCDE", false, true, false,
       Keys({key::End, key::CtrlG, key::Enter}), "ABCD ", 5},
      {"Backspace at the end of a full field", "XXXXX", "ABCDE", false, true, false,
       Keys({key::End, key::Backspace, key::Enter}), "ABCD ", 5},
      {"second Backspace deletes the D", "XXXXX", "ABCDE", false, true, false,
       Keys({key::End, key::Backspace, key::Backspace, key::Enter}), "ABC  ", 4},
      {"Backspace on the first position deletes under the cursor", "XXXXX", "ABC", false, true,
       false, Keys({key::Home, key::Backspace, key::Enter}), "BC   ", 1},
      {"Backspace in an empty field", "XXX", "", false, true, false,
       Keys({key::Backspace, key::Enter}), "   ", 1},
      {"Home twice goes to the second word", "XXXXX", "AB CD", false, true, false,
       Keys({key::Home, key::Home, key::Enter}), "AB CD", 4},
      {"a third Home goes to the start", "XXXXX", "AB CD", false, true, false,
       Keys({key::Home, key::Home, key::Home, key::Enter}), "AB CD", 1},
      {"Right past the end, then a character", std::string(10, 'X'), "AB", false, true, false,
       Keys({key::End, key::Right, 'Z', key::Enter}), Pad("AB Z", 10), 5},
      {"an empty field is not cleared: Right may pass the end", "XXXXX", "", false, true, false,
       Keys({'A', key::Right, 'B', key::Enter}), "A B  ", 4},
      {"Left stops at the first position", "XXX", "ABC", false, true, false,
       Keys({key::Left, key::CtrlS, key::Enter}), "ABC", 1},
      {"Right stops at the last position", "XXX", "ABC", false, true, false,
       Keys({key::CtrlD, key::Right, key::Right, key::Right, key::Enter}), "ABC", 3},
      {"word left", std::string(13, 'X'), "ONE TWO THREE", false, true, false,
       Keys({key::End, key::CtrlLeft, key::Enter}), "ONE TWO THREE", 9},
      {"word left twice", std::string(13, 'X'), "ONE TWO THREE", false, true, false,
       Keys({key::End, key::CtrlLeft, key::CtrlA, key::Enter}), "ONE TWO THREE", 5},
      {"word right", std::string(13, 'X'), "ONE TWO THREE", false, true, false,
       Keys({key::CtrlRight, key::Enter}), "ONE TWO THREE", 5},
      {"word right stops at the end", std::string(13, 'X'), "ONE TWO THREE", false, true, false,
       Keys({key::CtrlRight, key::CtrlF, key::CtrlF, key::CtrlF, key::Enter}), "ONE TWO THREE",
       13},
      {"Ctrl-T deletes a word and its blank", "XXXXXXXX", "AB CD EF", false, true, false,
       Keys({key::Home, key::CtrlT, key::Enter}), "CD EF   ", 1},
      {"Ctrl-Y clears to the end", "XXXXXX", "ABCDEF", false, true, false,
       Keys({key::Right, key::Right, key::CtrlY, key::Enter}), "AB    ", 3},
      {"Ctrl-Y keeps literals", "XX-XX", "AB-CD", false, true, false,
       Keys({key::Right, key::CtrlY, key::Enter}), "A -  ", 2},
      {"Ctrl-U gives back the start text", "XXX", "ABC", false, true, false,
       Keys({'x', key::CtrlU, key::Enter}), "ABC", 1},
      {"after Ctrl-U the next key clears again", "XXX", "ABC", false, true, false,
       Keys({'x', key::CtrlU, 'y', key::Enter}), "y  ", 2},
      {"Ctrl-U with the cursor at the end", "XXXXX", "ABC", true, true, false,
       Keys({key::Home, 'x', key::CtrlU, key::Enter}), "ABC  ", 4},
      {"! turns to upper case", "!!!", "", false, true, false, Keys({"ab1", key::Enter}), "AB1",
       3},
      {"A takes letters only", "AAA", "", false, true, false, Keys({"a1b", key::Enter}), "ab ", 3},
      {"# takes digits and signs", "####", "", false, true, false, Keys({"+a-.5", key::Enter}),
       "+-.5", 4, " -.5"},
      {"L and Y take their letters", "LY", "", false, true, false,
       Keys({"xtqn", key::Enter}), "TN", 2},
      {"a letter refused on 9 changes nothing", "999", "12", false, true, false,
       Keys({key::End, 'a', key::Enter}), "12 ", 3},
      {"trailing literals come back", "999%", "", false, true, false, Keys({"12", key::Enter}),
       "12 %", 3},
      {"Esc still writes back", "XXXX", "AB", false, true, false,
       Keys({key::End, 'C', key::Esc}), "ABC ", 4},
      // Typed past the end in insert mode, the character counts as entered.
      {"Backspace reaches a character inserted past the end", "XXXXXX", "AB", false, true, true,
       Keys({key::End, key::Right, 'C', key::Backspace, key::Enter}), "AB    ", 4},
      {"Del before it keeps a character inserted past the end", "XXXXXX", "AB", false, true, true,
       Keys({key::End, key::Right, 'C', key::Home, key::Del, key::Enter}), "B C   ", 1},
      // A literal under the cursor cannot be deleted, nor text shifted over it.
      {"Del on a literal", "XX-XX", "A -CD", false, true, false,
       Keys({key::CtrlRight, key::Del, key::Enter}), "A -CD", 3},
      {"Ctrl-T on a literal", "XX-XX", "A -CD", false, true, false,
       Keys({key::CtrlRight, key::CtrlT, key::Enter}), "A -CD", 3},
      // A value longer than its field keeps what the field cannot show,
      // unless the visit changed the text.
      {"a longer value passed through is kept", "XXX", "ABCDE", false, true, false,
       Keys({key::Right, key::Esc}), "ABCDE", 2, "ABC"},
      {"a longer value passed through with Enter is kept", "XXX", "ABCDE  ", false, true, false,
       Keys({key::Enter}), "ABCDE  ", 1, "ABC"},
      {"a longer value that was edited is cut to the field", "XXX", "ABCDE", false, true, false,
       Keys({key::Right, 'z', key::Enter}), "AzC", 3},
  };
  for (const StringCase& c : cases) {
    FreshLibrary();
    // The mode is a global of the library and not an argument of EditField. It is set after
    // FreshLibrary, which starts in overwrite mode.
    OverwriteMode = !c.insert;
    std::string value = c.value;
    Visit v = Edit({&value, nullptr}, 'S', c.pic, c.keys, c.atEnd, c.clear);
    EXPECT_EQ(v.out.kind, Outcome::Returned) << c.what;
    EXPECT_EQ(value, c.want) << c.what;
    EXPECT_EQ(v.cursor, c.cursor) << c.what;
    EXPECT_EQ(v.key, c.keys.back()) << c.what;
    EXPECT_KEY_EQ(LastExitKey, c.keys.back()) << c.what;
    // Drawn again from the variable, in the GET attribute.
    EXPECT_EQ(Field(static_cast<int>(c.pic.size())), c.shown.empty() ? c.want : c.shown) << c.what;
    EXPECT_EQ(AttrAt(kCol + 1, kRow + 1), kGetAttr) << c.what;
  }
}

TEST(FieldEditor, EntryCursorAndFirstKeyClearOnScreen) {
  FreshLibrary();
  std::string value = "TEST.DAT";
  // With no keys at all the call stops while waiting for the first one, which shows the field as
  // it looks on entry: eight letters, the cursor on position 9, and the edit attribute over all
  // forty cells.
  Visit v = Edit({&value, nullptr}, 'S', std::string(40, 'X'), {}, true, true);
  EXPECT_EQ(v.out.kind, Outcome::ScriptDry);
  EXPECT_EQ(v.cursor, 9);
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(Field(10), "TEST.DAT  ");
  EXPECT_EQ(AttrAt(kCol + 1, kRow + 1), kEditAttr);
  EXPECT_EQ(AttrAt(kCol + 40, kRow + 1), kEditAttr);
  EXPECT_EQ(value, "TEST.DAT");  // written only on exit

  FreshLibrary();
  // `value` can be used again as it is, since the cut-off visit above never reached the point of
  // writing back.
  v = Edit({&value, nullptr}, 'S', std::string(40, 'X'), Keys({'A'}), true, true);
  EXPECT_EQ(Field(10), "A         ");
  EXPECT_EQ(v.cursor, 2);
  EXPECT_EQ(AttrAt(kCol + 1, kRow + 1), kEditAttr);
}

// The visits build on each other without a fresh start in between, because the mode has to survive
// from one to the next: overwrite at first, insert after Ins, overwrite again after Ctrl-V, and
// insert after the last Ins. Their order cannot be changed without changing the expected texts.
TEST(FieldEditor, InsDrawsTheModeIndicatorAndLeavingErasesIt) {
  FreshLibrary();
  // Text in an unusual attribute lies under the indicator beforehand, to show which of the two the
  // drawing replaces.
  PutTextAt(70, 25, 0x1E, "12345678");
  std::string value = "AB";
  Edit({&value, nullptr}, 'S', "XXXX", {});
  EXPECT_EQ(TextAt(70, 25, 8), "<overwt>");
  EXPECT_EQ(AttrAt(70, 25), 0x1E);  // characters only
  Edit({&value, nullptr}, 'S', "XXXX", Keys({key::Ins}));
  EXPECT_EQ(TextAt(70, 25, 8), "<insert>");
  EXPECT_FALSE(OverwriteMode);
  Edit({&value, nullptr}, 'S', "XXXX", Keys({key::CtrlV}));
  EXPECT_EQ(TextAt(70, 25, 8), "<overwt>");
  EXPECT_TRUE(OverwriteMode);
  Edit({&value, nullptr}, 'S', "XXXX", Keys({key::Ins, key::Tab}));
  EXPECT_FALSE(OverwriteMode);  // kept for the next field
  EXPECT_EQ(TextAt(70, 25, 8), std::string(8, ' '));
  // Erasing differs from drawing: it writes blanks in attribute 7 and so replaces the attribute as
  // well.
  for (int c = 70; c <= 77; ++c) EXPECT_EQ(AttrAt(c, 25), 7);
}

// The keys that step to a neighbouring field copy this field's CursorAtEnd into the carry. Those
// that jump to the first or last field, or that end the READ, leave the carry as it was.
TEST(FieldEditor, ExitKeysAndTheCarry) {
  struct Case {
    uint8_t k;
    bool carrySet;  // the key hands this field's CursorAtEnd to the READ
  } cases[] = {
      {key::Enter, true},   {key::Tab, true},     {key::CtrlX, true},  {key::Down, true},
      {key::CtrlE, true},   {key::BackTab, true}, {key::Up, true},     {key::Esc, false},
      {key::CtrlC, false},  {key::CtrlW, false},  {key::PgUp, false},  {key::PgDn, false},
      {key::F1, false},     {key::F10, false},    {key::ShiftF1, false}, {240, false},
      {key::CtrlEnd, false}, {key::CtrlHome, false},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    std::string value;
    // Starts as the opposite of the field's own setting, false, so that a copy can be told from an
    // untouched carry.
    bool carry = true;
    GotoCell(kCol + 1, kRow + 1);
    KeyCode got = 0;
    // A field without CursorAtEnd: a carrying key clears the carry.
    Outcome o = RunCall(
        [&] {
          got = EditField({&value, nullptr}, "XX", 'S', 2, 0, 0, kGetAttr, carry, false, true,
                          false);
        },
        Keys({key::AltQ, key::CtrlZ, 141, c.k}));
    EXPECT_EQ(o.kind, Outcome::Returned) << KeyName(c.k);
    EXPECT_KEY_EQ(got, c.k);
    EXPECT_EQ(carry, !c.carrySet) << KeyName(c.k);
  }
}

// Sends each code from 1 to 255 as the only key of a visit. An exit key makes the call return;
// with any other the script runs dry. FindExitKey has to give the same answer, so a new exit key
// must be added to the set here as well.
TEST(FieldEditor, ExactlyTheExitKeysEndAnEdit) {
  std::set<int> exits = {key::Esc,   key::CtrlC, key::CtrlE,   key::Tab,     key::Enter,
                         key::CtrlW, key::CtrlX, key::BackTab, key::Up,      key::PgUp,
                         key::Down,  key::PgDn,  key::CtrlEnd, key::CtrlHome};
  for (int k = key::F1; k <= key::F10; ++k) exits.insert(k);
  // Counts on the Shift, Ctrl and Alt function keys having consecutive codes, from Shift-F1 up to
  // Alt-F10.
  for (int k = key::ShiftF1; k <= key::AltF1 + 9; ++k) exits.insert(k);
  for (int k = 1; k <= 255; ++k) {
    FreshLibrary();
    std::string value;
    const Visit v = Edit({&value, nullptr}, 'S', "XXXX", Keys({static_cast<KeyCode>(k)}));
    const bool ended = v.out.kind == Outcome::Returned;
    EXPECT_EQ(ended, exits.count(k) == 1) << KeyText(k);
    EXPECT_EQ(FindExitKey(static_cast<KeyCode>(k)) != nullptr, exits.count(k) == 1) << KeyText(k);
    // Only a visit that ended has an exit key of its own to compare.
    if (ended) {
      EXPECT_KEY_EQ(LastExitKey, k);
    }
  }
}

namespace {
struct NumberCase {
  const char* what;
  std::string pic;
  double value;
  bool blankWhenZero, insert;
  std::vector<uint8_t> keys;
  double want;
  int cursor;
  // Listed apart from the keys because the two can differ: a point typed into a picture without
  // one is reported as Enter.
  uint8_t exitKey;
  std::string shown;  // the field afterwards
};
}  // namespace

// The number is laid out by its picture and the cursor enters on position 1, so 5 under 99 is " 5"
// with the cursor on the blank. Typing 7 at once clears and gives 7; after Home it replaces the
// blank and gives 75. A first key that also ends the visit still clears: the point in ## turns 12
// into 0.
TEST(FieldEditor, NumericFields) {
  // Typing the point moves the whole part up against it: 12.5 under ###.## first gives "12", then
  // " 12." and at last " 12.50". Once past the point, typing it again returns to the first
  // decimal, so in 1234.5 the 5 replaces the 4 and the value is 123.5. Text that is no number,
  // such as 1-2, is stored as 0.
  const NumberCase cases[] = {
      {"first key clears", "99", 5, false, false, Keys({'7', key::Enter}), 7, 2, key::Enter, " 7"},
      {"Home then 7 replaces the blank", "99", 5, false, false, Keys({key::Home, '7', key::Enter}),
       75, 2, key::Enter, "75"},
      {"Right then 7 replaces the 5", "99", 5, false, false, Keys({key::Right, '7', key::Enter}), 7,
       2, key::Enter, " 7"},
      {"a point where the picture has none ends as Enter", "##", 12, false, false, Keys({'.'}), 0,
       1, key::Enter, " 0"},
      {"a point on a 9 is refused", "999.99", 12.5, false, false,
       Keys({key::Home, '.', '1', key::Enter}), 112.5, 2, key::Enter, "112.50"},
      {"integer part aligned on the point", "###.##", 0, true, false,
       Keys({"12.5", key::Enter}), 12.5, 6, key::Enter, " 12.50"},
      {"point typed after the point", "###.##", 0, false, false, Keys({"1234.5", key::Enter}),
       123.5, 6, key::Enter, "123.50"},
      {"digits pass the point by themselves", "###.##", 0, false, false,
       Keys({"1234", key::Enter}), 123.4, 6, key::Enter, "123.40"},
      {"without a point", "#####", 0, false, false, Keys({"-42", key::Enter}), -42, 4, key::Enter,
       "  -42"},
      {"a minus between digits gives 0", "###", 0, false, false, Keys({"1-2", key::Enter}), 0, 3,
       key::Enter, "  0"},
      {"letters are refused", "###", 0, false, false, Keys({"a4b", key::Enter}), 4, 2, key::Enter,
       "  4"},
      {"commas are passed", "9,999", 0, false, false, Keys({"1234", key::Enter}), 1234, 5,
       key::Enter, "1,234"},
      {"insert mode passes the point when it is typed", "##.##", 0, false, true,
       Keys({"12.5", key::Enter}), 12.5, 5, key::Enter, "12.50"},
      {"Ctrl-U gives back the value", "###", 42, false, false, Keys({'7', key::CtrlU, key::Tab}),
       42, 1, key::Tab, " 42"},
      {"Esc writes back", "###", 42, false, false, Keys({'7', key::Esc}), 7, 2, key::Esc, "  7"},
      {"zero shows blank with BlankWhenZero", "###", 42, true, false,
       Keys({key::End, key::Backspace, key::Backspace, key::Enter}), 0, 2, key::Enter, "   "},
      {"zero shows 0 without it", "###", 42, false, false,
       Keys({key::End, key::Backspace, key::Backspace, key::Enter}), 0, 2, key::Enter, "  0"},
  };
  for (const NumberCase& c : cases) {
    FreshLibrary();
    OverwriteMode = !c.insert;
    double value = c.value;
    Visit v = Edit({nullptr, &value}, 'N', c.pic, c.keys, false, true, c.blankWhenZero);
    EXPECT_EQ(v.out.kind, Outcome::Returned) << c.what;
    // The variable is compared as a number and the field as text further down, since zero may show
    // as "0" or as blanks depending on BlankWhenZero.
    EXPECT_DOUBLE_EQ(value, c.want) << c.what;
    EXPECT_EQ(v.cursor, c.cursor) << c.what;
    EXPECT_EQ(v.key, c.exitKey) << c.what;
    EXPECT_EQ(Field(static_cast<int>(c.pic.size())), c.shown) << c.what;
  }
}

TEST(FieldEditor, NumericFieldOnScreenWhileEditing) {
  // Picture 99 holding 5: a blank and the 5, the cursor on the blank.
  FreshLibrary();
  double value = 5;
  Visit v = Edit({nullptr, &value}, 'N', "99", {});
  EXPECT_EQ(Field(2), " 5");
  EXPECT_EQ(v.cursor, 1);

  // Zero with BlankWhenZero: 1, 2 and the point show as " 12." with the cursor after it.
  FreshLibrary();
  value = 0;
  v = Edit({nullptr, &value}, 'N', "###.##", {}, false, true, true);
  EXPECT_EQ(Field(6), "      ");
  // Follows the empty visit without a fresh start; the variable is still 0, so the field opens
  // blank again.
  v = Edit({nullptr, &value}, 'N', "###.##", Keys({"12."}), false, true, true);
  EXPECT_EQ(Field(6), " 12.  ");
  EXPECT_EQ(v.cursor, 5);
  EXPECT_EQ(AttrAt(kCol + 1, kRow + 1), kEditAttr);
  EXPECT_EQ(value, 0);  // written only on exit

  // A refused character leaves the cells and the cursor alone.
  FreshLibrary();
  value = 0;
  // Home comes first so that the refused point is not a first key, which would clear the field.
  v = Edit({nullptr, &value}, 'N', "999.99", Keys({key::Home, '.', 'x'}));
  EXPECT_EQ(Field(6), "  0.00");
  EXPECT_EQ(v.cursor, 1);
}

// A character that its picture position refuses is shown as a blank and keeps its place, whereas
// in typing it is ignored: "12ab" under 9999 shows "12  ". The letters !, L and Y also turn text
// to upper case, and a function such as @! applies to the whole width.
TEST(FieldEditor, ShowStringField) {
  struct Case {
    std::string value;
    int width;
    std::string pic, want;
  } cases[] = {
      {"hello", 5, "!!!!!", "HELLO"},     {"a1-.x", 5, "AAAAA", "a -.x"},
      {"12ab", 4, "9999", "12  "},        {"tfxT", 4, "LLLL", "TF T"},
      {"ynqY", 4, "YYYY", "YN Y"},        {"1+-.a", 5, "#####", "1 -. "},
      {"abcdef", 5, "@!", "ABCDE"},       {"ab,cd", 5, "@A", "ab cd"},
      {"abc", 5, "", "abc  "},            {"(12)34", 6, "(99)99", "(12)34"},
      {"xx-yy", 5, "99-99", "  -  "},     {"abcdefgh", 5, "XXXXXXXX", "abcde#"},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    // The filler shows where the drawing stops: eight X's at width 5 leave the sixth cell as '#'.
    PutTextAt(1, 3, 7, std::string(80, '#'));
    SayAttr = 0x1E;
    ShowStringField(2, 0, c.value, c.width, c.pic);
    EXPECT_EQ(TextAt(1, 3, static_cast<int>(c.want.size())), c.want) << c.pic;
    EXPECT_EQ(AttrAt(1, 3), 0x1E);
    EXPECT_FALSE(CursorVisible);
  }
}

// Without a picture the width and the decimals lay the number out; with one, the picture does.
// Digits that do not fit are lost on the left, 1234567 under 9,999 giving "4,567", and further
// decimals are cut without rounding, 2.999 giving "2.99". A 9 has no place for a minus, so -3
// under 99 shows " 3", while # shows the sign.
TEST(FieldEditor, ShowNumberField) {
  struct Case {
    double value;
    int width, decimals;
    std::string pic, want;
  } cases[] = {
      {12.5, 6, 2, "", " 12.50"},
      {1234.5, 8, 2, "", " 1234.50"},
      {-3, 5, 0, "", "   -3"},
      {-3, 2, 0, "99", " 3"},
      {0, 3, 0, "@Z###", "   "},
      {5, 3, 0, "@Z###", "  5"},
      {0, 3, 0, "###", "  0"},
      {1234567, 5, 0, "9,999", "4,567"},
      {5, 5, 0, "9,999", " ,  5"},
      {2.999, 4, 2, "9.99", "2.99"},
      {0.5, 4, 1, "##.#", " 0.5"},
      {-12.25, 7, 2, "####.##", " -12.25"},
      {7, 6, 0, "$#####", "$    7"},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    SayAttr = 0x2F;
    ShowNumberField(2, 0, c.value, c.width, c.decimals, c.pic);
    EXPECT_EQ(TextAt(1, 3, static_cast<int>(c.want.size())), c.want) << c.value << " " << c.pic;
    EXPECT_EQ(AttrAt(1, 3), 0x2F);
  }
}

// Stricter than strtod: leading blanks, exponents and "nan" are refused. Digits may be missing on
// one side of the point, but not on both.
TEST(FieldEditor, ReadNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"12", true, 12},   {"-1.5", true, -1.5}, {"+7", true, 7},  {".5", true, 0.5},
               {"5.", true, 5},    {"", false, 0},       {"-", false, 0},  {"1-2", false, 0},
               {"1.2.3", false, 0}, {" 1", false, 0},    {"1e3", false, 0}, {"nan", false, 0}};
  for (const Case& c : cases) {
    // No case expects -99, so finding it afterwards proves that a refused text left the variable
    // alone.
    double v = -99;
    EXPECT_EQ(ReadNumber(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
  }
}

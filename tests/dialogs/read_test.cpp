/*
 * Registers GETs, runs a READ over them with scripted keys, and checks the order of the visits,
 * the values written back and the key that ended it. GETs collect in the list of the current level
 * and the READ empties that list; ranges and validation routines attach to the GET registered last
 * and decide whether a field may be left. Further tests cover pictures, attributes and failing
 * memory. The input box tests at the end check the drawn box, the text it returns and that the
 * screen and settings are put back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs_support.h"
#include "keyexpect.h"

namespace {
// Three string GETs of width 5 at library rows 2..4, column 10.
std::string v1, v2, v3;
// The strings live at namespace scope because the READ writes to them after this helper has
// returned. The order of registration is the order of the fields.
void ThreeGets() {
  v1 = v2 = v3 = "";
  GetString(2, 10, v1, 5, "");
  GetString(3, 10, v2, 5, "");
  GetString(4, 10, v3, 5, "");
}
Outcome Read(const std::vector<uint8_t>& keys) {
  return RunCall([] { ReadGets(); }, keys);
}
}  // namespace

// A visit always writes the field back, even without typing, which is why an untouched but visited
// field holds five blanks and a skipped one stays empty. Ctrl-End, for instance, goes from the
// first field straight to the third, so the second is marked "-". Moving back from the first field
// or on from the last ends the READ.
TEST(Read, NavigationAndTheKeysThatEndIt) {
  // A visited field comes back padded to its width; "-" marks one never visited.
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    uint8_t last;
    const char *a, *b, *c;
  } cases[] = {
      {"Enter moves down and ends on the last",
       Keys({'a', key::Enter, 'b', key::Enter, 'c', key::Enter}), key::Enter, "a", "b", "c"},
      {"Up on the first field", Keys({'a', key::Up}), key::Up, "a", "-", "-"},
      {"Up moves back", Keys({key::Enter, 'b', key::Up, 'a', key::Up}), key::Up, "a", "b", "-"},
      {"PgDn on the second", Keys({key::Enter, 'x', key::PgDn}), key::PgDn, "", "x", "-"},
      {"Esc keeps what was typed", Keys({'a', key::Tab, "xy", key::Esc}), key::Esc, "a", "xy", "-"},
      {"Ctrl-End and Ctrl-Home", Keys({key::CtrlEnd, 'z', key::CtrlHome, 'y', key::Up}), key::Up,
       "y", "-", "z"},
      {"Tab", Keys({key::Tab, key::Tab, key::Tab}), key::Tab, "", "", ""},
      {"Down", Keys({key::Down, key::Down, key::Down}), key::Down, "", "", ""},
      {"Ctrl-X", Keys({key::CtrlX, key::CtrlX, key::CtrlX}), key::CtrlX, "", "", ""},
      {"Back-Tab", Keys({key::Tab, 'b', key::BackTab, key::BackTab}), key::BackTab, "", "b", "-"},
      {"Ctrl-E", Keys({key::CtrlE}), key::CtrlE, "", "-", "-"},
      {"PgUp", Keys({key::Tab, key::PgUp}), key::PgUp, "", "", "-"},
      {"Ctrl-C", Keys({key::Tab, key::CtrlC}), key::CtrlC, "", "", "-"},
      {"Ctrl-W", Keys({key::Tab, key::CtrlW}), key::CtrlW, "", "", "-"},
      {"F1", Keys({key::Tab, key::F1}), key::F1, "", "", "-"},
      {"F10", Keys({key::F10}), key::F10, "", "-", "-"},
      {"Shift-F1", Keys({key::ShiftF1}), key::ShiftF1, "", "-", "-"},
      {"Ctrl-F5", Keys({key::CtrlF1 + 4}), key::CtrlF1 + 4, "", "-", "-"},
      {"Alt-F10", Keys({key::AltF1 + 9}), key::AltF1 + 9, "", "-", "-"},
  };
  // The 5 is the width of the fields in ThreeGets; a longer expected text would make the unsigned
  // subtraction wrap.
  auto want = [](const char* s) {
    return std::string(s) == "-" ? std::string() : std::string(s) + std::string(5 - std::strlen(s), ' ');
  };
  for (const Case& c : cases) {
    FreshLibrary();
    ThreeGets();
    Outcome o = Read(c.keys);
    EXPECT_EQ(o.kind, Outcome::Returned) << c.what;
    // No keys left, together with Returned, pins the end to exactly the last key of the script:
    // neither an earlier one ended the READ nor was a further one needed.
    EXPECT_EQ(MemoryDeviceKeysLeft(), 0) << c.what;
    EXPECT_KEY_EQ(LastExitKey, c.last) << c.what;
    EXPECT_EQ(v1, want(c.a)) << c.what;
    EXPECT_EQ(v2, want(c.b)) << c.what;
    EXPECT_EQ(v3, want(c.c)) << c.what;
    EXPECT_EQ(GetCount(), 0) << c.what;
    EXPECT_FALSE(CursorVisible) << c.what;
  }
}

// Each key is pressed twice, the second time when the cursor is already on the last or first
// field. The READ stays where it is and goes on waiting.
TEST(Read, CtrlHomeAndCtrlEndNeverEndIt) {
  FreshLibrary();
  ThreeGets();
  EXPECT_EQ(Read(Keys({key::CtrlEnd, key::CtrlEnd, key::CtrlHome, key::CtrlHome})).kind,
            Outcome::ScriptDry);
  // Library row 2 is console row 3.
  EXPECT_EQ(WhereRow(), 3);  // back on the first field
}

TEST(Read, AfterAReadTheListIsEmpty) {
  FreshLibrary();
  EXPECT_EQ(LibraryErrorCode, 0);
  ThreeGets();
  EXPECT_EQ(GetCount(), 3);
  Read(Keys({key::PgDn}));
  EXPECT_EQ(GetCount(), 0);
  EXPECT_EQ(LastGet(), nullptr);
  // This change from 0 to -1 is what makes later misuse of the colour stack fatal.
  EXPECT_EQ(LibraryErrorCode, -1);
  // A READ of the empty list returns at once and keeps LastExitKey.
  LineWidth = 33;
  // Neither key is taken, so a caller that looks at LastExitKey after reading an empty list sees
  // the key of the READ before.
  Outcome o = Read(Keys({'a', key::Enter}));
  EXPECT_EQ(o.kind, Outcome::Returned);
  EXPECT_EQ(MemoryDeviceKeysLeft(), 2);
  EXPECT_KEY_EQ(LastExitKey, key::PgDn);
  EXPECT_EQ(LineWidth, 33);
}

TEST(Read, LineWidthOfEachGetAndRestoredAfter) {
  FreshLibrary();
  std::string a, b;
  // GetString records the LineWidth in force when it is called. The three different values tell
  // apart the first GET's, the second GET's and the one current when the READ starts.
  LineWidth = 3;
  GetString(0, 0, a, 3, "");
  LineWidth = 80;
  GetString(1, 0, b, 3, "");
  LineWidth = 50;
  EXPECT_EQ(Read({}).kind, Outcome::ScriptDry);
  EXPECT_EQ(LineWidth, 3);  // the first GET's, while it is edited
  // The READ above was cut off inside a field, so the library has to start over.
  FreshLibrary();
  LineWidth = 50;
  GetString(0, 0, a, 3, "");
  Read(Keys({key::Enter}));
  EXPECT_EQ(LineWidth, 50);
  EXPECT_EQ(TextAttr, SayAttr);
}

// Comparison is by character code: "a" lies above "Z" and is refused, and an empty text lies below
// "A". The padding to the field's width does not count, so "Z" followed by blanks still equals the
// upper bound.
TEST(Read, StringRangeComparesCharacterCodesWithoutTrailingBlanks) {
  struct Case {
    const char* value;  // typed, then Enter; Esc leaves a field that refuses
    const char *low, *high;
    bool passes;
  } cases[] = {
      {"ABC", "A", "ABC", true},  {"ABD", "A", "ABC", false}, {"A", "A", "ABC", true},
      {"", "A", "Z", false},      {"a", "A", "Z", false},     {"M", "A", "Z", true},
      {"Z ", "A", "Z", true},     {"B", "B", "B", true},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    std::string v;
    GetString(0, 0, v, 5, "");
    SetGetRange(c.low, c.high);
    // A value that passes ends the READ on Enter and leaves Esc unread. One that fails keeps the
    // cursor in the field until Esc, which leaves without a range check.
    Read(Keys({c.value, key::Enter, key::Esc}));
    EXPECT_KEY_EQ(LastExitKey, c.passes ? key::Enter : key::Esc) << c.value;
    EXPECT_EQ(MemoryDeviceKeysLeft(), c.passes ? 1 : 0) << c.value;
  }
  // The value as registered, letters and blanks: ABC plus blanks passes A..ABC.
  FreshLibrary();
  std::string v = "ABC  ";
  GetString(0, 0, v, 5, "");
  SetGetRange("A", "ABC");
  Read(Keys({key::Enter, key::Esc}));
  EXPECT_KEY_EQ(LastExitKey, key::Enter);
}

// The bounds are given as text but compared as numbers: -2 lies within -5..-1, although it would
// not as text. Blanks around a bound are accepted, as in " 1 ", but a bound that is no number at
// all, "x" or an empty one beside a filled one, refuses the value.
TEST(Read, NumberRange) {
  struct Case {
    double value;
    const char* typed;
    const char *low, *high;
    bool passes;
  } cases[] = {
      {0, "", "1", "99", false},   {0, "5", "1", "99", true},  {0, "99", "1", "99", true},
      {0, "1", "1", "99", true},   {0, "100", "1", "99", false}, {50, "", "1", "99", true},
      {5, "", "x", "99", false},   {5, "", "1", "", false},    {5, "", " 1 ", "9", true},
      {-2, "", "-5", "-1", true},  {1.5, "", "1.25", "1.75", true},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    double v = c.value;
    // The case with decimals needs a picture with a point; its four positions take the place of
    // the width 3.
    GetNumber(0, 0, v, 3, c.value == 1.5 ? 2 : 0, c.value == 1.5 ? "9.99" : "");
    SetGetRange(c.low, c.high);
    Read(Keys({c.typed, key::Enter, key::Esc}));
    EXPECT_KEY_EQ(LastExitKey, c.passes ? key::Enter : key::Esc)
        << c.value << " " << c.typed << " in " << c.low << ".." << c.high;
  }
}

namespace {
int validCalls;
KeyCode keySeen;
std::string valueSeen;
std::string* validVar;
// A validation routine takes no arguments and answers through ValidResult; it learns the exit key
// from LastExitKey and reaches the value through a pointer set by the test. By the time it runs,
// both are already up to date.
void Refuse() {
  ++validCalls;
  keySeen = LastExitKey;
  valueSeen = *validVar;
  ValidResult = false;
}
void Accept() {
  ++validCalls;
  ValidResult = true;
}
}  // namespace

// Seven different exit keys each call the routine once and are refused. Esc bypasses it, so the
// count stays at 7 and the last key seen is F1.
TEST(Read, ValidRoutineThatRefusesKeepsTheField) {
  FreshLibrary();
  validCalls = 0;
  std::string a, b;
  validVar = &a;
  GetString(0, 0, a, 5, "");
  SetGetValid(Refuse);
  GetString(1, 0, b, 5, "");
  Read(Keys({"ab", key::Enter, key::Tab, key::Down, key::PgDn, key::Up, key::CtrlEnd, key::F1,
             'q', key::Esc}));
  EXPECT_EQ(validCalls, 7);
  EXPECT_EQ(keySeen, key::F1);
  EXPECT_EQ(valueSeen, "ab   ");  // the new value, already in the variable
  // After each refusal the field is entered anew, so the q is a first key and clears "ab" instead
  // of changing its first letter.
  EXPECT_EQ(a, "q    ");
  EXPECT_EQ(b, "");  // never reached
  EXPECT_KEY_EQ(LastExitKey, key::Esc);
}

TEST(Read, RangeFailureSkipsTheValidRoutine) {
  FreshLibrary();
  validCalls = 0;
  std::string a;
  GetString(0, 0, a, 5, "");
  SetGetRange("M", "N");
  SetGetValid(Accept);
  // A is refused by the range without a call. M then clears the field, passes the range and brings
  // the one call.
  Read(Keys({'A', key::Enter, 'M', key::Enter}));
  EXPECT_EQ(validCalls, 1);
  EXPECT_KEY_EQ(LastExitKey, key::Enter);
}

namespace {
double inner;
KeyCode innerKey;
int levelInside;
// Runs a complete READ on level 2 from inside the READ on level 1. The GET is registered on each
// call, because a READ empties its list when it ends.
void NestedRead() {
  SelectGetList(2);
  GetNumber(10, 0, inner, 2, 0, "");
  ReadGets();
  // Copied at once, since the outer READ goes on to set LastExitKey for its own fields.
  innerKey = LastExitKey;
  levelInside = ListLevel;
  // Back to the outer level, so that GETs registered later go to its list again.
  SelectGetList(1);
  ValidResult = innerKey != key::Esc;
}
// Deliberately does not select level 1 again, so the READ in progress continues while another
// level is current.
void LeaveOnLevel2() {
  SelectGetList(2);
  ValidResult = true;
}
}  // namespace

TEST(Read, ValidRoutineReadsAnotherLevel) {
  FreshLibrary();
  // Reset here because it is shared at namespace scope; the inner field starts from its value.
  inner = 0;
  std::string a, b;
  GetString(0, 0, a, 5, "");
  SetGetValid(NestedRead);
  GetString(1, 0, b, 5, "");
  // Esc in the inner READ keeps the user in the outer field; Enter there lets
  // the outer READ go on to its second field.
  Outcome o = Read(Keys({'a', key::Enter, '3', key::Esc, key::Enter, '4', key::Enter, 'b',
                         key::PgDn}));
  EXPECT_EQ(o.kind, Outcome::Returned);
  // The first inner READ wrote 3 before Esc refused the outer field. The second starts from that
  // 3, and the 4 clears it as a first key, giving 4 and not 34.
  EXPECT_EQ(inner, 4);
  EXPECT_EQ(innerKey, key::Enter);
  EXPECT_EQ(levelInside, 2);
  EXPECT_EQ(a, "a    ");
  EXPECT_EQ(b, "b    ");
  EXPECT_KEY_EQ(LastExitKey, key::PgDn);
  EXPECT_EQ(ListLevel, 1);
  EXPECT_EQ(GetCount(), 0);
  SelectGetList(2);
  EXPECT_EQ(GetCount(), 0);
}

TEST(Read, TheReadHoldsOnToItsLevel) {
  FreshLibrary();
  std::string a, b;
  GetString(0, 0, a, 5, "");
  SetGetValid(LeaveOnLevel2);
  GetString(1, 0, b, 5, "");
  Read(Keys({key::Enter, 'b', key::Enter}));
  // The second field belongs to list 1 and is still visited, though level 2 is current by then.
  // The level the routine chose remains current after the READ.
  EXPECT_EQ(b, "b    ");
  EXPECT_KEY_EQ(LastExitKey, key::Enter);
  EXPECT_EQ(ListLevel, 2);
  SelectGetList(1);
  EXPECT_EQ(GetCount(), 0);
}

// SelectGetList returns the level now in force. Levels run from 1 to 255, so 0 and 256 change
// nothing and 7 is returned.
TEST(Read, SelectGetListKeepsEachLevelApart) {
  FreshLibrary();
  std::string a, b;
  EXPECT_EQ(SelectGetList(7), 7);
  GetString(0, 0, a, 3, "");
  SelectGetList(1);
  EXPECT_EQ(GetCount(), 0);
  EXPECT_EQ(LastGet(), nullptr);
  SetGetRange("A", "B");  // nothing to attach to: ignored
  SetGetValid(Refuse);
  GetString(0, 0, b, 3, "");
  SelectGetList(7);
  // The GET made on level 1 in between did not join this list.
  EXPECT_EQ(GetCount(), 1);
  EXPECT_EQ(SelectGetList(0), 7);  // out of range: stays
  EXPECT_EQ(SelectGetList(256), 7);
  EXPECT_EQ(SelectGetList(255), 255);
}

TEST(Read, PictureFunctions) {
  // @E: entered with the cursor after the text; a later GET has the default again.
  FreshLibrary();
  std::string a = "AB", b = "CD";
  GetString(0, 0, a, 5, "@E XXXXX");
  EXPECT_FALSE(DefaultCursorAtEnd);
  Read({});
  EXPECT_EQ(WhereCol(), 3);
  FreshLibrary();
  GetString(0, 0, a, 5, "@E XXXXX");
  // Enter hands a field's cursor-at-end setting on to the next field of the same READ. The READ
  // after this one must not inherit it and enters its field on column 1.
  Read(Keys({key::Enter}));
  GetString(1, 0, b, 5, "");
  Read({});
  EXPECT_EQ(WhereCol(), 1);
  EXPECT_EQ(WhereRow(), 2);

  // @! and @A fill the width; a picture longer than the width is cut.
  struct Case {
    const char* pic;
    int width;
    const char* typed;
    std::string want;
  } cases[] = {
      {"@!", 4, "ab1c", "AB1C"},
      {"@A", 4, "a1bc", "abc "},
      {"@E", 3, "xy", "xy "},
      {"@K XX", 3, "xyz", "xz"},  // the last position is typed over
      {"XXXXXXXX", 5, "abcdefgh", "abcdh"},
      {"", 3, "abcd", "abd"},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    std::string v;
    // The cell just after the field must still hold '#', which shows that the field is no wider
    // than expected.
    PutTextAt(1, 1, 7, std::string(10, '#'));
    GetString(0, 0, v, c.width, c.pic);
    Read(Keys({c.typed, key::Enter}));
    EXPECT_EQ(v, c.want) << c.pic;
    EXPECT_EQ(CharAt(static_cast<int>(c.want.size()) + 1, 1), '#') << c.pic;
  }
}

TEST(Read, GetNumberPictures) {
  FreshLibrary();
  double a = 12.5, b = 0, c = 7, d = 0;
  // A GET draws its field at once, before any READ, in the GET attribute then in force.
  GetNumber(0, 0, a, 6, 2, "");
  EXPECT_EQ(TextAt(1, 1, 6), " 12.50");
  EXPECT_EQ(AttrAt(1, 1), GetFieldAttr);
  GetNumber(1, 0, b, 3, 0, "@Z");
  EXPECT_EQ(TextAt(1, 2, 3), "   ");
  GetNumber(2, 0, c, 10, 0, "@Z 99");  // the blank stays; the picture sets the width
  EXPECT_EQ(TextAt(1, 3, 3), "  7");
  PutTextAt(1, 4, 7, "##########");
  GetNumber(3, 0, d, 8, 2, "");
  EXPECT_EQ(TextAt(1, 4, 9), "    0.00#");
  // Typed with the point, the @Z field ends blank again when left at 0.
  Read(Keys({"3.75", key::Enter, key::Enter, key::Enter, key::Enter}));
  EXPECT_DOUBLE_EQ(a, 3.75);
  EXPECT_EQ(TextAt(1, 1, 6), "  3.75");
  EXPECT_EQ(TextAt(1, 2, 3), "   ");
  EXPECT_EQ(b, 0);
}

TEST(Read, FieldsShowTheirAttributes) {
  FreshLibrary();
  std::string a = "AB", b = "CD";
  SetSayGetAttrs(7, 0x1F);
  GetEditAttr = 0x4E;
  GetString(0, 0, a, 4, "");
  // The edit attribute is recorded with each GET, so setting it to 0 now concerns the second field
  // only and leaves the first at 0x4E.
  GetEditAttr = 0;
  GetString(1, 0, b, 4, "");
  EXPECT_EQ(AttrAt(1, 1), 0x1F);
  Read({});
  EXPECT_EQ(AttrAt(1, 1), 0x4E);  // the edit attribute while edited
  // The READ before was cut off and did not empty the list, so this one begins at the first field
  // again. Enter leaves it, and the script runs dry in the second, which is therefore examined
  // while being edited.
  Read(Keys({key::Enter}));
  EXPECT_EQ(AttrAt(1, 1), 0x1F);
  EXPECT_EQ(AttrAt(1, 2), 0x1F);  // edit attribute 0: its own GET attribute
}

TEST(Read, NoMemoryForARecordLeavesTheGetOut) {
  FreshLibrary();
  std::string a = "AB", b;
  // The fault hits a single request: the GET after this one is registered normally. The dropped
  // GET shows its value but cannot be edited, so the x typed below goes to the second variable.
  GetMemoryFault = 1;
  GetString(0, 0, a, 4, "");
  EXPECT_EQ(GetCount(), 0);
  EXPECT_EQ(TextAt(1, 1, 4), "AB  ");  // drawn all the same
  GetString(1, 0, b, 4, "");
  EXPECT_EQ(GetCount(), 1);
  Read(Keys({'x', key::Enter}));
  EXPECT_EQ(a, "AB");
  EXPECT_EQ(b, "x   ");
}

TEST(Read, NoMemoryForThePictureIsFatal) {
  FreshLibrary();
  std::string a;
  // With 2 the record itself succeeds and the request for the picture fails, which ends the
  // program instead of leaving the GET out.
  GetMemoryFault = 2;
  Outcome o = RunCall([&] { GetString(0, 0, a, 4, ""); });
  EXPECT_EQ(o.kind, Outcome::Exited);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(TextAt(32, 10, 11), "FATAL ERROR");
  EXPECT_EQ(TextAt(32, 12, 29), "514  Memory Allocation Error ");
  EXPECT_EQ(ScreenRow(14), std::string(80, ' '));  // FailedRoutine is still empty
}

TEST(InputBox, GeometryAndAttributes) {
  FreshLibrary();
  PaintBackground();
  SavedScreen before;
  SaveScreen(before);
  std::string got;
  // The prompt takes 15 columns and the field 40, so with its two borders the frame is 57 wide,
  // columns 12..68. The field begins right after the prompt at 28, and the label stands below its
  // first cell.
  Outcome o = RunCall([&] { got = InputBox(true, -1, -1, 40, "Enter filename:", "TEST.DAT"); });
  ASSERT_EQ(o.kind, Outcome::ScriptDry);
  // Library rows 11..13, columns 11..67: console rows 12..14, columns 12..68.
  EXPECT_EQ(CellAt(12, 12), (Cell{0xC9, 71}));
  EXPECT_EQ(CellAt(68, 12), (Cell{0xBB, 71}));
  EXPECT_EQ(CellAt(12, 14), (Cell{0xC8, 71}));
  EXPECT_EQ(CellAt(68, 14), (Cell{0xBC, 71}));
  EXPECT_EQ(CellAt(11, 13), before.cells[12][10]);
  EXPECT_EQ(CellAt(69, 13), before.cells[12][68]);
  EXPECT_EQ(TextAt(13, 13, 15), "Enter filename:");
  EXPECT_EQ(AttrAt(13, 13), 30);
  EXPECT_EQ(TextAt(28, 13, 40), "TEST.DAT" + std::string(32, ' '));
  EXPECT_EQ(AttrAt(28, 13), 47);
  EXPECT_EQ(AttrAt(67, 13), 47);
  EXPECT_EQ(TextAt(28, 14, 13), "ESC to Cancel");
  EXPECT_EQ(AttrAt(28, 14), 78);
  EXPECT_EQ(CellAt(27, 14), (Cell{0xCD, 71}));
  // The cursor after the default text.
  EXPECT_EQ(WhereCol(), 36);
  EXPECT_EQ(WhereRow(), 13);
  EXPECT_TRUE(CursorVisible);
}

// After Enter the answer is padded to the field's width of 20, even when nothing was typed. After
// Esc the default comes back as it was passed, without padding, and LastExitKey is 0, by which a
// caller can tell the two apart.
TEST(InputBox, Answers) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    std::string want;
    uint8_t last;
  } cases[] = {
      {"Esc gives the default", Keys({"NEW", key::Esc}), "TEST.DAT", 0},
      {"a new text", Keys({"NEW", key::Enter}), "NEW" + std::string(17, ' '), key::Enter},
      {"End keeps the default to edit", Keys({key::End, 'X', key::Enter}),
       "TEST.DATX" + std::string(11, ' '), key::Enter},
      {"Enter at once", Keys({key::Enter}), "TEST.DAT" + std::string(12, ' '), key::Enter},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    PaintBackground();
    SavedScreen before;
    SaveScreen(before);
    const uint8_t say = SayAttr, get = GetFieldAttr, frame = FrameAttr, fill = FrameFillAttr,
                  edit = GetEditAttr;
    std::string got;
    Outcome o = RunCall([&] { got = InputBox(true, -1, -1, 20, "Name:", "TEST.DAT"); }, c.keys);
    EXPECT_EQ(o.kind, Outcome::Returned) << c.what;
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_KEY_EQ(LastExitKey, c.last) << c.what;
    EXPECT_TRUE(ScreenIs(before)) << c.what;
    EXPECT_EQ(ColorStackDepth, 0);
    EXPECT_EQ(SayAttr, say);
    EXPECT_EQ(GetFieldAttr, get);
    EXPECT_EQ(FrameAttr, frame);
    EXPECT_EQ(FrameFillAttr, fill);
    EXPECT_EQ(GetEditAttr, edit);
    // The box enters its field with the cursor after the default text, yet the setting for later
    // GETs must not stay changed.
    EXPECT_FALSE(DefaultCursorAtEnd);
    EXPECT_EQ(GetCount(), 0);
  }
}

TEST(InputBox, UnframedAtAGivenPlace) {
  FreshLibrary();
  PaintBackground();
  SavedScreen before;
  SaveScreen(before);
  // The column comes first: column 5, row 3 of the library is console (6, 4). Three letters of
  // prompt and four of field make the seven cells checked.
  RunCall([] { InputBox(false, 5, 3, 4, "Go:", "ab"); });
  EXPECT_EQ(TextAt(6, 4, 7), "Go:ab  ");
  EXPECT_EQ(CellAt(5, 4), before.cells[3][4]);  // no frame
  EXPECT_EQ(CellAt(6, 5), before.cells[4][5]);
}

// A file-name box keeps its 40 cells and scrolls; what was typed comes back whole.
TEST(InputBox, ALongNameScrollsInsideTheFieldAndComesBackWhole) {
  std::string typed;
  for (int i = 0; i < 6; ++i) typed += "abcdefghi" + std::to_string(i);  // 60 characters
  FreshLibrary();
  PaintBackground();
  std::string got;
  // The last argument is the longest text accepted, here far more than the 40 cells shown.
  auto box = [&] { got = InputBox(true, -1, -1, 40, "Enter filename:", Spaces(40), 4095); };
  ASSERT_EQ(RunCall(box, Keys({typed})).kind, Outcome::ScriptDry);
  // The field (columns 28..67) shows the end of the text, the cursor after it;
  // the frame around it is untouched.
  EXPECT_EQ(TextAt(28, 13, 40), typed.substr(21) + " ");
  // The cursor stands after the 60th character and has to be visible, so it takes the last cell,
  // 67, and the 39 before it show the characters from the 22nd on.
  EXPECT_EQ(WhereCol(), 67);
  EXPECT_EQ(CellAt(68, 13), (Cell{0xBA, 71}));
  EXPECT_EQ(TextAt(13, 13, 15), "Enter filename:");
  FreshLibrary();
  ASSERT_EQ(RunCall(box, Keys({typed, key::Home})).kind, Outcome::ScriptDry);
  EXPECT_EQ(TextAt(28, 13, 40), typed.substr(0, 40));
  EXPECT_EQ(WhereCol(), 28);

  // The first Backspace removes the last character typed, because the cursor stands behind the
  // text and not on it; two of them leave 58. For the insertion, twenty Rights from the start put
  // XY after the 20th character, and Ins is needed since typing overwrites by default.
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    std::string want;  // without trailing blanks
  } cases[] = {
      {"typed", Keys({typed, key::Enter}), typed},
      {"edited at both ends", Keys({typed, key::Home, key::Del, key::End, 'Z', key::Enter}),
       typed.substr(1) + "Z"},
      {"inserted in the middle",
       Keys({typed, key::Home, key::Ins, std::string(20, static_cast<char>(key::Right)), "XY",
             key::Enter}),
       typed.substr(0, 20) + "XY" + typed.substr(20)},
      {"Backspace from the end", Keys({typed, key::Backspace, key::Backspace, key::Enter}),
       typed.substr(0, 58)},
      {"Esc", Keys({typed, key::Esc}), ""},
  };
  for (const Case& c : cases) {
    FreshLibrary();
    PaintBackground();
    SavedScreen before;
    SaveScreen(before);
    EXPECT_EQ(RunCall(box, c.keys).kind, Outcome::Returned) << c.what;
    EXPECT_EQ(TrimRight(got), c.want) << c.what;
    // The answer is never shorter than the visible field, which is why the comparison above drops
    // trailing blanks. After Esc it is the default itself, 40 blanks.
    EXPECT_GE(got.size(), 40u) << c.what;
    EXPECT_TRUE(ScreenIs(before)) << c.what;
  }
}

// Width 3 with room for 5: the letters a to e are taken, f and g are refused with one beep each.
// An ordinary field replaces its last character instead, which would have given "abcdg".
TEST(InputBox, AFullLongFieldRefusesMoreWithABeep) {
  for (bool overwrite : {true, false}) {
    FreshLibrary();
    std::string got;
    // The library starts in overwrite mode, so Ins is sent only for the insert run.
    std::vector<uint8_t> keys = overwrite ? Keys({"abcdefg", key::Enter})
                                          : Keys({key::Ins, "abcdefg", key::Enter});
    RunCall([&] { got = InputBox(false, 0, 0, 3, "N:", "", 5); }, keys);
    EXPECT_EQ(got, "abcde") << overwrite;
    EXPECT_EQ(BeepCount, 2) << overwrite;
  }
}

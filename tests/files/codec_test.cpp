// The screen file's bytes in both versions, and the reader against damaged files.
#include <gtest/gtest.h>

#include <memory>

#include "design/model.h"
#include "design/render.h"
#include "files/screencodec.h"
#include "files/screenfile.h"
#include "files_fixture.h"
#include "harness.h"

using ff::Bytes;

namespace {

struct Codec : ::testing::Test {
  void SetUp() override { FreshEditor(); }
};

// One object of each record shape, with every header field away from its default.
void BuildFullDesign() {
  ff::Box(1, 2, 3, 6, 20, true, 14, 1);
  ff::Say(2, 3, 5, "Name:", 7, 0);
  ScreenObject& g = ff::Get(3, 3, 11, "CUSTNAME", 8, 0, 7);
  g.Picture = "@!";
  g.Prefield = "PRE()";
  g.Valid = "OK()";
  g.Range = "A,Z";
  ff::VarSay(5, 8, 10, "TOTAL", 'N', 6, 2, "999.99", 3, 0);
  Design.CurrentSlot = 3;
  Design.CursorRow = 4;
  Design.CursorCol = 12;
  Design.ScreenBackground = 1;
  Design.ScreenForeground = 14;
  Design.NewForeground = 15;
  Design.NewBackground = 4;
  Design.HomeRow = 2;
  Design.HomeCol = 3;
  Design.StartRow = 5;
  Design.StartCol = 6;
}

// The same design written out by hand.
std::string FullDesignBytes(int version) {
  Bytes x;
  x.b(version == 2 ? 0xDE : 0x6F).bs({3, 4, 12, 1, 14, 15, 4});
  if (version == 2) x.bs({2, 3, 5, 6, 2, 3});  // home, start, N = 2, entry: slot 3
  x.flags({1, 2, 3, 5});
  x.bs({2, 6, 3, 20, 14, 1, 'B', 1});
  x.bs({3, 3, 5, 9, 7, 0, 'S', 'S'}).f("Name:", 80);
  x.bs({3, 3, 11, 18, 0, 7, 'G'});
  if (version == 2) x.b(1);
  x.b('C').f("CUSTNAME", 51).f("@!", 80).f("PRE()", 101).f("OK()", 101).f("A,Z", 11).bs({8, 0});
  x.bs({8, 8, 10, 15, 3, 0, 'S', 'V', 'N'}).f("TOTAL", 51).f("999.99", 80).bs({6, 2});
  return x.s;
}

std::string Encode(int version) {
  std::string bytes;
  EXPECT_TRUE(EncodeScreenFile(TheDesign, version, bytes));
  return bytes;
}

ScreenFileStatus Decode(const std::string& bytes, ScreenFileReport& report) {
  ScreenFileStatus st = DecodeScreenFile(bytes, TheDesign, report);
  std::string problem = CheckModelInvariants();
  EXPECT_EQ(problem, "");
  return st;
}

TEST_F(Codec, EmptyDesignIs113BytesInVersion2And108InVersion1) {
  std::string v2 = Bytes{}.bs({0xDE, 0, 1, 1, 0, 7, 7, 0, 0, 0, 0, 0, 1}).flags({}).s;
  std::string v1 = Bytes{}.bs({0x6F, 0, 1, 1, 0, 7, 7, 0}).flags({}).s;
  ASSERT_EQ(v2.size(), 113u);
  ASSERT_EQ(v1.size(), 108u);
  EXPECT_EQ(Encode(2), v2);
  EXPECT_EQ(Encode(1), v1);
}

TEST_F(Codec, EveryRecordShapeMatchesTheHandWrittenLayout) {
  BuildFullDesign();
  for (int version : {2, 1}) {
    SCOPED_TRACE(version);
    const std::string want = FullDesignBytes(version);
    // Header, flags, then box 8, literal SAY 88, GET 355 (354), variable SAY 142.
    EXPECT_EQ(want.size(), version == 2 ? 14u + 100 + 8 + 88 + 355 + 142 : 8u + 100 + 8 + 88 + 354 + 142);
    EXPECT_EQ(Encode(version), want);
  }
  EXPECT_FALSE([] {
    std::string b;
    return EncodeScreenFile(TheDesign, 3, b);
  }());
}

TEST_F(Codec, HandWrittenFileReadsBackIntoTheModelAndOntoTheScreen) {
  ScreenFileReport rep;
  ASSERT_EQ(Decode(FullDesignBytes(2), rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.version, 2);
  EXPECT_EQ(rep.leftOut, 0);
  EXPECT_FALSE(rep.orderRepaired);
  EXPECT_EQ(ObjectsInUse(), 4);
  const ScreenObject& g = ObjectTable[3];
  EXPECT_EQ(g.Kind, 'G');
  EXPECT_EQ(g.VarName, "CUSTNAME");
  EXPECT_EQ(g.Picture, "@!");
  EXPECT_EQ(g.Prefield, "PRE()");
  EXPECT_EQ(g.Valid, "OK()");
  EXPECT_EQ(g.Range, "A,Z");
  EXPECT_EQ(g.DisplayLength, 8);
  EXPECT_EQ(g.OrderPosition, 1);
  EXPECT_EQ(ObjectTable[5].SayKind, 'V');
  EXPECT_EQ(ObjectTable[5].DataType, 'N');
  EXPECT_EQ(ObjectTable[5].Picture, "999.99");
  EXPECT_EQ(ObjectTable[5].Decimals, 2);
  EXPECT_TRUE(ObjectTable[1].DoubleFrame);
  EXPECT_EQ(ObjectTable[2].Text, "Name:");
  EXPECT_EQ(Design.CurrentSlot, 3);
  EXPECT_EQ(Design.HomeRow, 2);
  EXPECT_EQ(Design.StartCol, 6);
  EXPECT_EQ(Design.NewBackground, 4);
  EXPECT_EQ(ObjectAt(6, 20), 1);  // box frame
  EXPECT_EQ(ObjectAt(4, 10), 0);  // box inside
  EXPECT_EQ(ObjectAt(3, 18), 3);
  RedrawDesign();
  EXPECT_EQ(ScreenRow(3).substr(2, 18), Cp437("║ Name: CUSTNAME ║"));
  EXPECT_EQ(ScreenRow(8).substr(9, 6), "TOTAL_");
  // Loaded and written again, the file is the same to the byte.
  EXPECT_EQ(Encode(2), FullDesignBytes(2));

  ASSERT_EQ(Decode(FullDesignBytes(1), rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.version, 1);
  EXPECT_EQ(Design.HomeRow, 0);
  EXPECT_EQ(Design.StartCol, 0);
  EXPECT_EQ(Encode(1), FullDesignBytes(1));
}

// GETs in slots 5, 2 and 9, read in the order 9, 5, 2.
void BuildOrderedGets() {
  ff::Get(9, 10, 1, "NINE", 4);
  ff::Get(5, 11, 1, "FIVE", 4);
  ff::Get(2, 12, 1, "TWO", 4);
}

TEST_F(Codec, GetOrderIsStoredInTheHeaderAndInEachRecordInVersion2) {
  BuildOrderedGets();
  const std::string b = Encode(2);
  EXPECT_EQ(b[12], 4);  // N
  EXPECT_EQ(b.substr(13, 3), "\x09\x05\x02");
  // Records in slot order behind the 100 flags at 16: slot 2, 5, 9; the
  // position byte follows the seven common bytes.
  const size_t first = 16 + 100;
  EXPECT_EQ(b[first + 6], 'G');
  EXPECT_EQ(b[first + 7], 3);
  EXPECT_EQ(b[first + 355 + 7], 2);
  EXPECT_EQ(b[first + 2 * 355 + 7], 1);
  EXPECT_EQ(b.size(), first + 3 * 355);

  ScreenFileReport rep;
  ASSERT_EQ(Decode(b, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(GetOrder.NextPosition, 4);
  EXPECT_EQ(GetOrder.Entries[1], 9);
  EXPECT_EQ(GetOrder.Entries[2], 5);
  EXPECT_EQ(GetOrder.Entries[3], 2);
  EXPECT_EQ(ObjectTable[9].OrderPosition, 1);
  EXPECT_EQ(ObjectTable[2].OrderPosition, 3);
}

TEST_F(Codec, Version1LosesTheOrderAndTheCoordinates) {
  BuildOrderedGets();
  Design.HomeRow = 4;
  Design.StartRow = 3;
  const std::string b = Encode(1);
  // Saving in version 1 leaves the design in memory as it was.
  EXPECT_EQ(GetOrder.Entries[1], 9);
  EXPECT_EQ(Design.HomeRow, 4);
  EXPECT_EQ(b.size(), 108u + 3 * 354);
  ScreenFileReport rep;
  ASSERT_EQ(Decode(b, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.version, 1);
  const int slotOrder[] = {2, 5, 9};
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(GetOrder.Entries[p], slotOrder[p - 1]);
  EXPECT_EQ(ObjectTable[2].OrderPosition, 1);
  EXPECT_EQ(ObjectTable[5].OrderPosition, 2);
  EXPECT_EQ(ObjectTable[9].OrderPosition, 3);
  EXPECT_EQ(Design.HomeRow, 0);
  EXPECT_EQ(Design.StartRow, 0);
}

TEST_F(Codec, NoSignatureIsNoScreenFile) {
  ScreenFileReport rep;
  for (std::string b : {std::string(), std::string("hello"), std::string(113, '\0')}) {
    BuildOrderedGets();
    EXPECT_EQ(Decode(b, rep), ScreenFileStatus::NotScreenFile);
    EXPECT_EQ(ObjectsInUse(), 0);
  }
}

// Every way a file can end early, in both versions: refused, and nothing of
// it stays in the model.
TEST_F(Codec, EveryTruncationIsRefusedWithAnEmptyDesign) {
  for (int version : {2, 1}) {
    const std::string full = FullDesignBytes(version);
    for (size_t len = 1; len < full.size(); ++len) {
      ScreenFileReport rep;
      ASSERT_EQ(DecodeScreenFile(full.substr(0, len), TheDesign, rep), ScreenFileStatus::Damaged)
          << "version " << version << ", " << len << " bytes";
      ASSERT_EQ(CheckModelInvariants(), "");
      ASSERT_EQ(ObjectsInUse(), 0);
      ASSERT_EQ(GetOrder.NextPosition, 1);
    }
  }
}

TEST_F(Codec, ImpossibleOrderCountIsRefused) {
  for (int n : {0, 102, 255}) {
    std::string b = Bytes{}.bs({0xDE, 0, 1, 1, 0, 7, 7, 0, 0, 0, 0, 0, n}).s;
    b.append(400, '\0');  // enough behind it for any reading
    ScreenFileReport rep;
    EXPECT_EQ(Decode(b, rep), ScreenFileStatus::Damaged) << "N = " << n;
  }
}

TEST_F(Codec, BytesBehindTheLastRecordAreIgnored) {
  ScreenFileReport rep;
  EXPECT_EQ(Decode(FullDesignBytes(2) + "trailing", rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(ObjectsInUse(), 4);
}

struct BadRecord {
  const char* what;
  std::initializer_list<int> common;  // Top, Bottom, Left, Right, Fg, Bg
};

// Objects that cannot stand on the screen are left out; the rest is kept.
TEST_F(Codec, ObjectsOffTheScreenAreLeftOut) {
  const BadRecord cases[] = {
      {"SAY on row 0", {0, 0, 5, 7}},       {"SAY on row 26", {26, 26, 5, 7}},
      {"SAY past column 80", {4, 4, 78, 81}}, {"SAY from column 0", {4, 4, 0, 2}},
      {"SAY over two rows", {4, 5, 5, 7}},  {"SAY ending before it starts", {4, 4, 9, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes x;
    x.bs({0xDE, 0, 1, 1, 0, 7, 7, 0, 0, 0, 0, 0, 1}).flags({1, 2});
    x.bs(c.common).bs({7, 0, 'S', 'S'}).f("abc", 80);
    x.bs({10, 10, 1, 3, 7, 0, 'S', 'S'}).f("Hi!", 80);
    ScreenFileReport rep;
    ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
    EXPECT_EQ(rep.leftOut, 1);
    EXPECT_FALSE(ObjectTable[1].InUse);
    EXPECT_TRUE(ObjectTable[2].InUse);
    EXPECT_EQ(ObjectTable[2].Text, "Hi!");
  }
  const BadRecord boxes[] = {
      {"box to row 26", {20, 26, 1, 10}}, {"box to column 81", {2, 5, 70, 81}},
      {"box upside down", {9, 5, 1, 10}}, {"box right to left", {2, 5, 10, 1}},
  };
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.what);
    Bytes x;
    x.bs({0x6F, 0, 1, 1, 0, 7, 7, 0}).flags({7});
    x.bs(c.common).bs({7, 0, 'B', 0});
    ScreenFileReport rep;
    ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
    EXPECT_EQ(rep.leftOut, 1);
    EXPECT_EQ(ObjectsInUse(), 0);
  }
}

TEST_F(Codec, AnEmptySayOwnsNoCellAndIsKept) {
  Bytes x;
  x.bs({0x6F, 0, 1, 1, 0, 7, 7, 0}).flags({1, 2});
  x.bs({5, 5, 10, 9, 7, 0, 'S', 'S'}).f("", 80);
  x.bs({5, 5, 10, 12, 7, 0, 'S', 'S'}).f("abc", 80);
  ScreenFileReport rep;
  ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.leftOut, 0);
  EXPECT_EQ(ObjectAt(5, 10), 2);
}

// Where objects overlap, the lower slot keeps its cells; an overlapping GET
// leaves the reading order too.
TEST_F(Codec, OverlappingObjectsAfterTheFirstAreLeftOut) {
  Bytes x;
  x.bs({0xDE, 0, 1, 1, 0, 7, 7, 0, 0, 0, 0, 0, 4, 7, 3, 5}).flags({3, 5, 7, 8});
  x.bs({2, 6, 10, 30, 7, 0, 'B', 0});                         // 3: box
  x.bs({4, 4, 28, 33, 0, 7, 'G', 2, 'C'})                     // 5: GET over the box's side
      .f("X", 51).f("", 80).f("", 101).f("", 101).f("", 11).bs({6, 0});
  x.bs({4, 4, 12, 15, 0, 7, 'G', 1, 'C'})                     // 7: GET inside the box
      .f("Y", 51).f("", 80).f("", 101).f("", 101).f("", 11).bs({4, 0});
  x.bs({4, 4, 14, 16, 7, 0, 'S', 'S'}).f("abc", 80);          // 8: over GET 7
  ScreenFileReport rep;
  ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.leftOut, 2);
  EXPECT_TRUE(ObjectTable[3].InUse);
  EXPECT_FALSE(ObjectTable[5].InUse);
  EXPECT_TRUE(ObjectTable[7].InUse);
  EXPECT_FALSE(ObjectTable[8].InUse);
  EXPECT_EQ(GetOrder.NextPosition, 2);
  EXPECT_EQ(GetOrder.Entries[1], 7);
  EXPECT_EQ(ObjectTable[7].OrderPosition, 1);
  EXPECT_EQ(ObjectAt(4, 28), 0);
  EXPECT_EQ(ObjectAt(4, 30), 3);
}

TEST_F(Codec, LengthBytesAboveTheFieldAreCutAndTheNextFieldsStayInPlace) {
  Bytes x;
  x.bs({0xDE, 0, 1, 1, 0, 7, 7, 0, 0, 0, 0, 0, 2, 1}).flags({1, 2});
  std::string name(50, 'N');
  x.bs({3, 3, 1, 10, 0, 7, 'G', 1, 'C'}).b(200).s += name;   // VarName, length 200
  x.f("99", 80).f("", 101).b(255).s += std::string(100, 'V');  // Valid, length 255
  x.b(11).s += "1,99000000";                                    // Range, length 11 > 10
  x.bs({10, 0});
  x.bs({5, 5, 1, 3, 7, 0, 'S', 'S'}).f("end", 80);
  ScreenFileReport rep;
  ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.cutStrings, 3);
  EXPECT_EQ(ObjectTable[1].VarName, name);
  EXPECT_EQ(ObjectTable[1].Picture, "99");
  EXPECT_EQ(ObjectTable[1].Valid, std::string(100, 'V'));
  EXPECT_EQ(ObjectTable[1].Range, "1,99000000");
  EXPECT_EQ(ObjectTable[1].DisplayLength, 10);
  EXPECT_EQ(ObjectTable[2].Text, "end");
}

// An unknown kind ends the record after its seven bytes, an unknown SAY kind
// after eight; the records behind are read from there.
TEST_F(Codec, UnknownKindsEndTheirRecordAndAreLeftOut) {
  Bytes x;
  x.bs({0x6F, 0, 1, 1, 0, 7, 7, 0}).flags({1, 2, 3, 4});
  x.bs({3, 3, 1, 5, 7, 0, 'X'});
  x.bs({4, 4, 1, 5, 7, 0, ' '});
  x.bs({5, 5, 1, 5, 7, 0, 'S', 'Q'});
  x.bs({6, 6, 1, 3, 7, 0, 'S', 'S'}).f("end", 80);
  ScreenFileReport rep;
  ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.leftOut, 3);
  EXPECT_EQ(ObjectsInUse(), 1);
  EXPECT_EQ(ObjectTable[4].Text, "end");
}

TEST_F(Codec, AStoredOrderThatDisagreesWithTheGetsIsMadeWhole) {
  // Entries: slot 4 (a SAY), slot 2 twice, slot 50 (free); slot 6's GET is
  // missing from them and follows by its stored position.
  Bytes x;
  x.bs({0xDE, 0, 1, 1, 0, 7, 7, 0, 0, 0, 0, 0, 5, 4, 2, 2, 50}).flags({2, 4, 6});
  x.bs({3, 3, 1, 4, 0, 7, 'G', 9, 'C'}).f("B", 51).f("", 80).f("", 101).f("", 101).f("", 11).bs({4, 0});
  x.bs({4, 4, 1, 3, 7, 0, 'S', 'S'}).f("say", 80);
  x.bs({5, 5, 1, 4, 0, 7, 'G', 1, 'C'}).f("C", 51).f("", 80).f("", 101).f("", 101).f("", 11).bs({4, 0});
  ScreenFileReport rep;
  ASSERT_EQ(Decode(x.s, rep), ScreenFileStatus::Loaded);
  EXPECT_TRUE(rep.orderRepaired);
  EXPECT_EQ(GetOrder.NextPosition, 3);
  EXPECT_EQ(GetOrder.Entries[1], 2);
  EXPECT_EQ(GetOrder.Entries[2], 6);
}

TEST_F(Codec, HeaderValuesOffTheScreenAreBroughtBack) {
  std::string b = Bytes{}.bs({0xDE, 200, 0, 99, 3, 12, 99, 98, 77, 66, 55, 44, 1}).flags({}).s;
  ScreenFileReport rep;
  ASSERT_EQ(Decode(b, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(Design.CurrentSlot, 0);
  EXPECT_EQ(Design.CursorRow, 1);
  EXPECT_EQ(Design.CursorCol, 80);
  // Colours up to 99 are what the colour dialog accepts; they are kept.
  EXPECT_EQ(Design.NewForeground, 99);
  EXPECT_EQ(Design.HomeRow, 77);
  EXPECT_EQ(Design.StartCol, 44);
}

// The codec works on the record it is given: decoding elsewhere leaves the
// one design, its grid and its order as they were, and encoding reads only
// the record passed.
TEST_F(Codec, DecodingIntoARecordOfItsOwnLeavesTheOneDesignAlone) {
  BuildOrderedGets();
  const std::string before = Encode(2);
  auto other = std::make_unique<DesignModel>();
  ScreenFileReport rep;
  ASSERT_EQ(DecodeScreenFile(FullDesignBytes(2), *other, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(Encode(2), before);
  EXPECT_EQ(CheckModelInvariants(), "");
  EXPECT_EQ(other->Objects[3].VarName, "CUSTNAME");
  EXPECT_EQ(other->Occupancy[6][20], 1);
  EXPECT_EQ(other->Order.Entries[1], 3);
  std::string b;
  ASSERT_TRUE(EncodeScreenFile(*other, 2, b));
  EXPECT_EQ(b, FullDesignBytes(2));

  // A refused file empties the record it was read into, and nothing else.
  ASSERT_EQ(DecodeScreenFile(FullDesignBytes(2).substr(0, 200), *other, rep),
            ScreenFileStatus::Damaged);
  EXPECT_FALSE(other->Objects[3].InUse);
  EXPECT_EQ(Encode(2), before);
}

// A hundred GETs with every field full and the whole order: the largest file
// there is, the size readers stop at.
TEST_F(Codec, TheLargestDesignFillsTheMaximumSizeExactly) {
  for (int s = 1; s <= kMaxObjects; ++s) {
    const int row = (s - 1) / 4 + 1, col = (s - 1) % 4 * 20 + 1;
    ScreenObject& g = ff::Get(s, row, col, std::string(kVarNameCap, 'V'), 20);
    g.Picture = std::string(kPictureCap, 'X');
    g.Prefield = std::string(kPrefieldCap, 'P');
    g.Valid = std::string(kValidCap, 'L');
    g.Range = std::string(kRangeCap, 'R');
  }
  ASSERT_EQ(GetOrder.NextPosition, kMaxObjects + 1);
  const std::string b = Encode(2);
  EXPECT_EQ(b.size(), kScreenFileMaxSize);
  ScreenFileReport rep;
  ASSERT_EQ(Decode(b, rep), ScreenFileStatus::Loaded);
  EXPECT_EQ(rep.leftOut + rep.cutStrings, 0);
  EXPECT_EQ(Encode(2), b);
}

TEST(PickerMask, WildcardNamesGetTheDefaultExtensionOnlyWithoutADot) {
  const struct {
    const char* typed;
    const char* mask;
  } cases[] = {
      {"*", "*.dat"},           {"*                 ", "*.dat"},
      {"\\*.*", "\\*.*"},       {"sub/*.*", "sub/*.*"},
      {"ab?", "ab?"},           {"x*", "x*.dat"},
      {"*.tmp", "*.tmp"},       {"../*", "../*.dat"},
      {"old.d\\*", "old.d\\*.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(PickerMask(c.typed), c.mask) << c.typed;
}

}  // namespace

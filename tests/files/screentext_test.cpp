// The text form of a design: its exact words, the byte-identical round trip
// through it, and the faults the reader refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "files/screencodec.h"
#include "files/screentext.h"
#include "harness.h"
#include "modelcheck.h"
#include "random_design.h"

namespace fs = std::filesystem;

namespace {

// Screen file -> text -> screen file, and the text read back writes itself again.
void ExpectRoundTrip(const std::string& bytes, const std::string& what) {
  // The design a comes from the bytes and b only from the text, so anything the text form loses
  // shows up as a difference in b. A failed ASSERT here leaves this helper alone; the calling test
  // goes on with its next design.
  const auto a = std::make_unique<DesignModel>(), b = std::make_unique<DesignModel>();
  ScreenFileReport rep;
  ASSERT_EQ(DecodeScreenFile(bytes, *a, rep), ScreenFileStatus::Loaded) << what;
  // The text must be written in the version the file was decoded as, because the version decides
  // which lines appear: a version 1 text has no home, start or order.
  const std::string text = DesignToScreenText(*a, rep.version);
  int version = 0;
  ScreenTextError err;
  ASSERT_TRUE(ScreenTextToDesign(text, *b, version, err))
      << what << ": line " << err.line << ": " << err.message << "\n" << text;
  EXPECT_EQ(version, rep.version) << what;
  EXPECT_EQ(DesignModelProblem(*b), "") << what;
  std::string again;
  // Encoding uses the version read from the text, not the one in the report, so a wrong version
  // line would also spoil the byte comparison.
  ASSERT_TRUE(EncodeScreenFile(*b, version, again));
  EXPECT_EQ(again, bytes) << what << "\n" << text;
  // Writing b out again shows that the text is stable: reading it and writing it changes no word,
  // spacing or order of lines.
  EXPECT_EQ(DesignToScreenText(*b, version), text) << what;
}

// A small design with one object of each shape.
void SmallDesign(DesignModel& d) {
  // The reset supplies what is not set below but still appears in the expected text, such as "new
  // LightGray/Black" and "start 0,0".
  ResetDesignModel(d);
  d.State.ScreenForeground = 15, d.State.ScreenBackground = 1;
  d.State.CursorRow = 4, d.State.CursorCol = 12, d.State.CurrentSlot = 3, d.State.HomeRow = 2;
  ScreenObject& box = d.Objects[1];
  box.InUse = true, box.Kind = 'B', box.Top = 2, box.Left = 3, box.Bottom = 6, box.Right = 20;
  box.Foreground = 14, box.Background = 1, box.DoubleFrame = true;
  ScreenObject& say = d.Objects[2];
  say.InUse = true, say.Kind = 'S', say.SayKind = 'S', say.Top = say.Bottom = 3, say.Left = 5;
  // The bytes are code page 437, and each awkward one tests a different spelling in the text: \x82
  // is written as é, the quote and the backslash get a backslash before them, and byte 1 becomes
  // \x01.
  say.Text = "Caf\x82 \"A\\B\"\x01";
  // Right is the last column owned, so it is inclusive: 11 bytes from column 5 end at 5 + 11 - 1 =
  // 15.
  say.Right = static_cast<uint8_t>(say.Left + say.Text.size() - 1);
  // Background 120 has no colour name, so the writer has to fall back to the number, giving
  // "LightGray/120".
  say.Foreground = 7, say.Background = 120;
  ScreenObject& get = d.Objects[3];
  get.InUse = true, get.Kind = 'G', get.Top = get.Bottom = 4, get.Left = 11, get.Right = 18;
  get.Foreground = 0, get.Background = 7, get.DataType = 'C', get.VarName = "cust->NAME";
  get.Picture = "@!", get.Range = "A,Z", get.Valid = "!EMPTY(NAME)", get.DisplayLength = 8;
  // Registering comes after the places are filled in, since it refuses objects that collide. The
  // SAY and the GET lie inside the box and must still be accepted, so a box claims its frame and
  // not its interior.
  for (int s = 1; s <= 3; ++s) ASSERT_TRUE(RegisterObject(d, s));
  // The first GET appended takes reading position 1, which the text shows as "order 1".
  AppendGet(d, 3);
}

}  // namespace

TEST(ScreenText, TheWordsOfASmallDesign) {
  const auto d = std::make_unique<DesignModel>();
  SmallDesign(*d);
  EXPECT_EQ(DesignToScreenText(*d, 2),
            "talvor screen text 1\n"
            "version 2\n"
            "cursor 4,12\n"
            "slot 3\n"
            "screen White/Blue\n"
            "new LightGray/Black\n"
            "home 2,0\n"
            "start 0,0\n"
            "box 1 at 2,3 to 6,20 colours Yellow/Blue\n"
            "  frame double\n"
            "say 2 at 3,5 colours LightGray/120\n"
            "  text \"Café \\\"A\\\\B\\\"\\x01\"\n"
            "get 3 at 4,11 colours Black/LightGray\n"
            "  order 1\n"
            "  variable \"cust->NAME\" type C width 8 decimals 0\n"
            "  picture \"@!\"\n"
            "  range \"A,Z\"\n"
            "  when \"\"\n"
            "  valid \"!EMPTY(NAME)\"\n");
  // Version 1 keeps no home, start or order.
  const std::string v1 = DesignToScreenText(*d, 1);
  EXPECT_EQ(v1.find("home"), std::string::npos);
  EXPECT_EQ(v1.find("order"), std::string::npos);
  EXPECT_NE(v1.find("version 1\n"), std::string::npos);
}

TEST(ScreenText, EveryScreenFileComesBackByteForByte) {
  // Random designs of every field's whole range, both versions.
  std::mt19937 g(20270102);
  const auto d = std::make_unique<DesignModel>();
  for (int i = 0; i < 400; ++i) {
    rnd::AnyDesign(g, *d);
    for (int version : {1, 2}) {
      std::string bytes;
      // The round trip compares encoded bytes rather than designs, so fields that version 1 does
      // not store cannot count as differences.
      ASSERT_TRUE(EncodeScreenFile(*d, version, bytes));
      ExpectRoundTrip(bytes, "design " + std::to_string(i) + " version " + std::to_string(version));
    }
  }
  // Whatever the screen file fuzzer's corpus loads, once written by TALVOR.
  const fs::path corpus = fs::path(TALVOR_SOURCE_DIR) / "tests/fuzz/corpus/screenfile";
  int files = 0;
  for (const auto& e : fs::directory_iterator(corpus)) {
    ScreenFileReport rep;
    // Corpus files that do not load have no design to write as text, so they are passed over.
    if (DecodeScreenFile(ReadFileBytes(e.path()), *d, rep) != ScreenFileStatus::Loaded) continue;
    std::string bytes;
    // A corpus file may load without being laid out as the encoder would write it, so it is
    // encoded once first and those bytes are the ones compared. The examples below skip this step
    // and must already match the encoder byte for byte.
    ASSERT_TRUE(EncodeScreenFile(*d, rep.version, bytes));
    ExpectRoundTrip(bytes, e.path().filename());
    ++files;
  }
  // Without this check the test would pass with nothing tried if the corpus were empty or none of
  // its files loaded.
  EXPECT_GT(files, 0);
  // And the shipped examples.
  for (const char* f : {"customer.dat", "login.dat"})
    ExpectRoundTrip(ReadFileBytes(fs::path(TALVOR_SOURCE_DIR) / "templates/examples" / f), f);
}

TEST(ScreenText, AHandWrittenTextIsReadLeniently) {
  // Comments, blank lines, CRLF, fields on lines of their own or together, a
  // quoted type, glyphs typed as themselves, the far end left out.
  const std::string text =
      "talvor screen text 1\r\n"
      "# a hand-made screen\r\n"
      "version 2\r\n"
      "\r\n"
      "get 7 at 5,10 colours white/1 order 1 variable \"nSum\" type \"N\" width 6\r\n"
      "  picture \"999.99\" decimals 2\r\n"
      "say 9 at 1,1 colours Yellow/Black text \"╔═☺\"\r\n";
  const auto d = std::make_unique<DesignModel>();
  int version = 0;
  ScreenTextError err;
  ASSERT_TRUE(ScreenTextToDesign(text, *d, version, err)) << err.line << ": " << err.message;
  EXPECT_EQ(version, 2);
  const ScreenObject& get = d->Objects[7];
  EXPECT_EQ(get.Kind, 'G');
  // The text gives no far end, so it follows from the width: 10 + 6 - 1 = 15.
  EXPECT_EQ(get.Right, 15);
  EXPECT_EQ(get.Foreground, 15);
  EXPECT_EQ(get.Background, 1);
  EXPECT_EQ(get.Decimals, 2);
  EXPECT_EQ(get.Range, "");
  // Each glyph becomes its single code page 437 byte. The smiling face reads as byte 1, the same
  // byte the writer spells \x01.
  EXPECT_EQ(d->Objects[9].Text, "\xC9\xCD\x01");
  // NextPosition is the next free place in the order, so one GET leaves it at 2.
  EXPECT_EQ(d->Order.NextPosition, 2);
  EXPECT_EQ(DesignModelProblem(*d), "");
}

TEST(ScreenText, FaultsAreRefusedWithTheirLineAndNothingIsKept) {
  const std::string head = "talvor screen text 1\nversion 2\n";
  const std::string get1 = "get 2 at 5,1 colours 7/1 order 1 variable \"x\" type C width 3\n";
  // Two cases rest on arithmetic. "abc" at column 79 would end at 79 + 3 - 1 = 81, past column 80.
  // The SAY at 2,3 hits the right side of the box from 1,1 to 3,3, because that side stands in
  // column 3.
  struct Case {
    std::string text;
    int line;
    std::string says;
  } cases[] = {
      {"talvor screen text 2\n", 1, "first line"},
      {"", 1, "first line"},
      {"talvor screen text 1\nbox 1 at 1,1 to 2,2 colours White/Blue\n", 2, "version"},
      {head + "colour White/Blue\n", 3, "unknown word 'colour'"},
      {head + "cursor 26,1\n", 3, "cursor"},
      {head + "box 1 at 1,1 colours White/Blue\n", 3, "needs 'to"},
      {head + "box 1 at 1,1 to 2,2 colours White/Purple\n", 3, "colours are"},
      {head + "say 1 at 1,1 colours 1/2 text \"abc\n", 3, "closing"},
      {head + "say 1 at 1,1 colours 1/2 text \"\\q\"\n", 3, "backslash"},
      {head + "say 1 at 1,1 colours 1/2 text \"€\"\n", 3, "code page 437"},
      {head + "say 1 at 1,1 colours 1/2 text \"\xC3\"\n", 3, "not UTF-8"},
      {head + "say 1 at 1,79 colours 1/2 text \"abc\"\n", 3, "past column 80"},
      {head + "say 1 at 1,1 colours 1/2 text \"a\" text \"b\"\n", 3, "twice"},
      {head + "say 1 at 1,1 colours 1/2 frame double\n", 3, "does not belong"},
      {head + "say 1 at 1,1 colours 1/2\n", 3, "either a 'text' or a 'variable'"},
      {head + "say 1 at 1,1 colours 1/2 text \"" + std::string(80, 'x') + "\"\n", 3, "at most 79"},
      {head + "box 3 at 1,1 to 3,3 colours 1/2 frame single\nsay 4 at 2,3 colours 1/2 text \"x\"\n", 4,
       "overlaps slot 3"},
      {head + "say 4 at 2,3 colours 1/2 text \"x\"\nsay 2 at 3,3 colours 1/2 text \"x\"\n", 4, "ascending"},
      {head + "get 2 at 5,1 colours 7/1 variable \"x\" type C width 3\n", 3, "'order'"},
      // The GET that breaks the order, by its line.
      {head + get1 + "get 3 at 6,1 colours 7/1 order 1 variable \"y\" type C width 3\n", 4, "twice"},
      {head + "get 2 at 5,1 colours 7/1 order 2 variable \"x\" type C width 3\n", 3, "positions run 1..1"},
      {"talvor screen text 1\nversion 1\n" + get1, 3, "version 1"},
      {"talvor screen text 1\nversion 1\nhome 1,1\n", 0, "home"},
      {head + get1 + "  type CC\n", 4, "twice"},
      {head + "get 2 at 5,1 colours 7/1 order 1 variable \"x\" type CC width 3\n", 3, "one character"},
  };
  // One design serves all the cases, so objects left behind by one refusal could also show up in
  // the next.
  const auto d = std::make_unique<DesignModel>();
  for (const Case& c : cases) {
    int version = 0;
    ScreenTextError err;
    EXPECT_FALSE(ScreenTextToDesign(c.text, *d, version, err)) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text << "\n" << err.message;
    EXPECT_NE(err.message.find(c.says), std::string::npos) << c.text << "\n" << err.message;
    // Some texts fail only after a good object was read, as when box 3 is accepted before the SAY
    // that overlaps it. A count of 0 shows that such objects are dropped too.
    int inUse = 0;
    for (const ScreenObject& o : d->Objects) inUse += o.InUse;
    EXPECT_EQ(inUse, 0) << c.text;
  }
}

/*
 * Tests USE and the field queries behind it (FieldCount, Field, FieldType, FieldLen, FieldDec) on
 * table files. Some are fixtures, checked against a text list of their fields; others are built
 * byte by byte by Header, damaged where a test needs it, and written and opened through UseBytes.
 * The open table and ToolkitErrorCode are state shared by the whole toolkit, so each check
 * describes the latest USE. TableTest therefore prepares the editor before each test and calls USE
 * with an empty name after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

namespace fs = std::filesystem;

namespace {

// Ends in a slash, so a fixture's file name is simply appended.
const std::string kFixtures = std::string(TALVOR_SOURCE_DIR) + "/tests/toolkit/fixtures/";

struct Expected {
  std::string name;
  char type;
  int length, decimals;
};

// expected_fields.txt: what the independent writer reads back from its tables.
std::vector<std::pair<std::string, std::vector<Expected>>> ExpectedTables() {
  // Keeps the tables in file order. A "table" line starts a new entry, and each line after it adds
  // one field to the last entry; "end" lines and anything before the first "table" add nothing.
  std::vector<std::pair<std::string, std::vector<Expected>>> tables;
  std::ifstream in(kFixtures + "expected_fields.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "table") {
      std::string file;
      words >> file;
      tables.push_back({file, {}});
    } else if (first != "end" && !tables.empty()) {
      // A field line reads name, type, length, decimals, separated by blanks.
      Expected e{first, 0, 0, 0};
      words >> e.type >> e.length >> e.decimals;
      tables.back().second.push_back(e);
    }
  }
  return tables;
}

int OpenDescriptors() {
  // The iterator holds a descriptor of its own while it walks the directory, and that one is
  // counted too. The number is therefore only good for comparing with another call, as the tests
  // do with before and before + 1.
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// One field as its descriptor stores it. Length and decimals are single bytes, so a character
// field of 300 has to be given as 44 and 1.
struct Desc {
  std::string name;
  char type;
  uint8_t length, decimals;
  uint8_t flags = 0;
};

// A header of the 32-byte descriptor layout, as the writers of these tables make it.
std::vector<uint8_t> Header(uint8_t version, const std::vector<Desc>& fields, size_t extra = 0) {
  // Main header, one descriptor per field, the terminator byte and the spare bytes: two fields and
  // no extra give 32 + 64 + 1 = 97. The closing 0x1A is not counted, so that file is 98 bytes
  // long.
  const size_t headerLength = 32 + 32 * fields.size() + 1 + extra;
  std::vector<uint8_t> b(32, 0);
  b[0] = version;
  b[1] = 99, b[2] = 12, b[3] = 31;
  // Both lengths are stored low byte first. Two fields with 263 extra bytes make 360, stored as
  // 0x68 and 0x01.
  b[8] = static_cast<uint8_t>(headerLength & 0xFF);
  b[9] = static_cast<uint8_t>(headerLength >> 8);
  // Starts at 1 for the deletion mark that precedes the fields in every record.
  int recordLength = 1;
  for (const Desc& f : fields) recordLength += f.length;
  b[10] = static_cast<uint8_t>(recordLength & 0xFF);
  b[11] = static_cast<uint8_t>(recordLength >> 8);
  for (const Desc& f : fields) {
    std::vector<uint8_t> d(32, 0);
    // A name of eleven characters fills its place and leaves no NUL; a shorter one is padded with
    // NULs.
    for (size_t i = 0; i < f.name.size() && i < 11; ++i) d[i] = static_cast<uint8_t>(f.name[i]);
    d[11] = static_cast<uint8_t>(f.type);
    d[16] = f.length;
    d[17] = f.decimals;
    d[18] = f.flags;
    b.insert(b.end(), d.begin(), d.end());
  }
  b.push_back(0x0D);
  b.insert(b.end(), extra, 0);
  b.push_back(0x1A);
  return b;
}

// The second descriptor starts at byte 64 and the terminator is at byte 96; the malformed cases
// below rely on these offsets.
const std::vector<Desc> kTwo = {{"CUSTNO", 'C', 6, 0}, {"BALANCE", 'N', 10, 2}};

struct TableTest : ::testing::Test {
  ScopedWorkDir work;
  // Initialised from work, so it must stay declared after it.
  const std::string dir = work.path + "/";
  void SetUp() override { FreshEditor(); }
  void TearDown() override { USE("", nullptr, 0); }
  // USE on a file holding exactly these bytes; the toolkit's error code.
  int UseBytes(const std::vector<uint8_t>& bytes, const std::string& name = "t.dbf") {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before USE opens the file. A second call with the same name replaces the content.
    std::ofstream(dir + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    USE(dir + name, nullptr, 0);
    return ToolkitErrorCode;
  }
};

TEST_F(TableTest, FieldsOfTablesWrittenByAnIndependentToolAreReadAsThatToolReadsThem) {
  const auto tables = ExpectedTables();
  // A missing list reads as no tables at all, and the loop below would then pass without checking
  // anything.
  ASSERT_EQ(tables.size(), 6u) << "expected_fields.txt is missing or incomplete";
  for (const auto& [file, fields] : tables) {
    USE(kFixtures + file, nullptr, 0);
    ASSERT_EQ(ToolkitErrorCode, 0) << file;
    // Must stop the test on a mismatch, because the loop indexes fields by the table's own count.
    ASSERT_EQ(FieldCount(), static_cast<int>(fields.size())) << file;
    for (int n = 1; n <= FieldCount(); ++n) {
      const Expected& e = fields[n - 1];
      EXPECT_EQ(Field(n), e.name) << file << " field " << n;
      EXPECT_EQ(FieldType(n), e.type) << file << " field " << n;
      EXPECT_EQ(FieldLen(n), e.length) << file << " field " << n;
      EXPECT_EQ(FieldDec(n), e.decimals) << file << " field " << n;
    }
    // Field numbers run from 1 to FieldCount(); outside that range the name is empty and the
    // length 0.
    EXPECT_EQ(Field(0), "");
    EXPECT_EQ(Field(FieldCount() + 1), "");
    EXPECT_EQ(FieldLen(FieldCount() + 1), 0);
  }
  // The 25-field table includes a name of the full ten characters.
  USE(kFixtures + "wide.dbf", nullptr, 0);
  EXPECT_EQ(FieldCount(), 25);
  EXPECT_EQ(Field(25), "ABCDEFGHIJ");
}

TEST_F(TableTest, APipeOrADirectoryIsNoTableAndDoesNotHang) {
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(mkfifo((dir + "pipe.dbf").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir + "sub.dbf").c_str(), 0700), 0);
  for (const char* name : {"pipe.dbf", "sub.dbf"}) {
    USE(dir + name, nullptr, 0);
    EXPECT_NE(ToolkitErrorCode, 0) << name;
    EXPECT_EQ(FieldCount(), 0) << name;
  }
}

TEST_F(TableTest, NameInAnotherCaseIsFound) {
  for (const char* typed : {"cust.dbf", "Cust.Dbf", "CUST.DBF"}) {
    USE(kFixtures + typed, nullptr, 0);
    EXPECT_EQ(ToolkitErrorCode, 0) << typed;
    EXPECT_EQ(FieldCount(), 3) << typed;
    EXPECT_EQ(Field(1), "CUSTNO") << typed;
  }
  // Directories in another case too, and backslashes as separators.
  fs::create_directories(dir + "DATA");
  fs::copy_file(kFixtures + "CUST.DBF", dir + "DATA/CUST.DBF");
  USE(dir + "data/cust.dbf", nullptr, 0);
  EXPECT_EQ(ToolkitErrorCode, 0);
  // Only the last separator is a backslash; the path of the work directory keeps its slashes.
  std::string back = dir + "Data\\Cust.dbf";
  USE(back, nullptr, 0);
  EXPECT_EQ(ToolkitErrorCode, 0);
  EXPECT_EQ(FieldCount(), 3);
  USE(dir + "data/nosuch.dbf", nullptr, 0);
  EXPECT_EQ(ToolkitErrorCode, kTableNotFound);
  EXPECT_EQ(FieldCount(), 0);
}

TEST_F(TableTest, TableStaysOpenUntilTheNextUse) {
  const int before = OpenDescriptors();
  USE(kFixtures + "people.dbf", nullptr, 0);
  ASSERT_EQ(ToolkitErrorCode, 0);
  EXPECT_TRUE(TableIsOpen());
  EXPECT_EQ(OpenDescriptors(), before + 1);
  USE(kFixtures + "plain.dbf", nullptr, 0);  // the first is closed, the second open
  EXPECT_EQ(OpenDescriptors(), before + 1);
  EXPECT_EQ(FieldCount(), 5);
  USE(kFixtures + "nosuch.dbf", nullptr, 0);  // a failed USE still closes the open one
  EXPECT_NE(ToolkitErrorCode, 0);
  EXPECT_FALSE(TableIsOpen());
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(FieldCount(), 0);
  EXPECT_EQ(Field(1), "");
  // The version byte is a valid one, but the file ends inside the main header. The descriptor
  // opened to read it must be released again.
  EXPECT_EQ(UseBytes({0x03, 0, 0}), kTableTruncated);
  EXPECT_EQ(OpenDescriptors(), before);
  USE(dir, nullptr, 0);  // a directory is no table
  EXPECT_EQ(ToolkitErrorCode, kTableNotFound);
  EXPECT_EQ(OpenDescriptors(), before);
}

// With 263 spare bytes the header length is 360, though there are only two descriptors. The number
// of fields must therefore come from the terminator and not from the length.
TEST_F(TableTest, HeadersOfTheSameDescriptorLayoutAreRead) {
  struct Case {
    const char* what;
    uint8_t version;
    size_t extra;
  } cases[] = {
      {"dBASE III", 0x03, 0},
      {"dBASE III with memo", 0x83, 0},
      {"dBASE III, header with a spare byte", 0x03, 1},
      {"dBASE IV with memo", 0x8B, 0},
      {"dBASE IV SQL table", 0x8E, 0},
      {"dBASE IV SQL table without memo", 0x43, 0},
      {"dBASE IV SQL system file", 0x63, 0},
      {"dBASE IV with memo (7B)", 0x7B, 0},
      {"dBASE IV SQL with memo", 0xCB, 0},
      {"version 4 of this layout", 0x04, 0},
      {"dBASE 5", 0x05, 0},
      {"FoxBASE", 0xFB, 0},
      {"FoxPro 2 with memo", 0xF5, 263},
      {"Visual FoxPro", 0x30, 263},
      {"Visual FoxPro, autoincrement", 0x31, 263},
      {"Visual FoxPro, varchar", 0x32, 263},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(UseBytes(Header(c.version, kTwo, c.extra)), 0) << c.what;
    ASSERT_EQ(FieldCount(), 2) << c.what;
    EXPECT_EQ(Field(2), "BALANCE") << c.what;
    EXPECT_EQ(FieldType(2), 'N') << c.what;
    EXPECT_EQ(FieldLen(2), 10) << c.what;
    EXPECT_EQ(FieldDec(2), 2) << c.what;
  }
  // Names: up to the NUL, all eleven bytes when there is none, trailing blanks dropped.
  ASSERT_EQ(UseBytes(Header(0x03, {{"ABCDEFGHIJK", 'C', 5, 0},
                                   {std::string("AB\0XYZ", 6), 'C', 1, 0},
                                   {"NAME  ", 'C', 2, 0}})),
            0);
  // The second name was built with an explicit length of 6, so X, Y and Z do stand in the
  // descriptor after the NUL and must not show.
  EXPECT_EQ(Field(1), "ABCDEFGHIJK");
  EXPECT_EQ(Field(2), "AB");
  EXPECT_EQ(Field(3), "NAME");
  // Visual FoxPro's hidden system columns are not fields of the table.
  ASSERT_EQ(UseBytes(Header(0x30, {{"NAME", 'C', 10, 0}, {"_NullFlags", '0', 1, 0, 0x05},
                                   {"SYS", 'C', 4, 0, 0x01}, {"QTY", 'I', 4, 0}},
                            263)),
            0);
  // Both hidden columns have bit 0x01 set in their flags (0x05 and 0x01). They are skipped in the
  // numbering as well, which makes QTY field 2 although its descriptor is the fourth.
  ASSERT_EQ(FieldCount(), 2);
  EXPECT_EQ(Field(2), "QTY");
  EXPECT_EQ(FieldType(2), 'I');
  // The most fields any of these layouts holds.
  std::vector<Desc> many;
  for (int i = 1; i <= 255; ++i) many.push_back({"F" + std::to_string(i), 'C', 1, 0});
  ASSERT_EQ(UseBytes(Header(0x03, many)), 0);
  EXPECT_EQ(FieldCount(), 255);
  EXPECT_EQ(Field(255), "F255");
  many.push_back({"F256", 'C', 1, 0});
  EXPECT_EQ(UseBytes(Header(0x03, many)), kTableTooManyFields);
  EXPECT_EQ(FieldCount(), 0);
}

TEST_F(TableTest, MalformedHeadersAreRefused) {
  // Both helpers take the bytes by value, so good stays intact for the next case.
  auto with = [](std::vector<uint8_t> b, size_t at, uint8_t value) {
    b.at(at) = value;
    return b;
  };
  auto cut = [](std::vector<uint8_t> b, size_t size) {
    b.resize(size);
    return b;
  };
  const std::vector<uint8_t> good = Header(0x03, kTwo);  // header length 97
  // The later layout: language driver after the main header, 48-byte descriptors.
  std::vector<uint8_t> level7(68, 0);
  // Version 0x04 is also accepted in the 32-byte layout, so the version byte alone does not give
  // this file away. Read as 32-byte descriptors, the first one starts at byte 32 with the driver
  // name, and its type at byte 43 is zero, hence kTableBadField.
  level7[0] = 0x04;
  level7[8] = 68 + 48 + 1;
  const char driver[] = "DBWINUS0";
  std::copy(driver, driver + 8, level7.begin() + 32);
  std::vector<uint8_t> d7(48, 0);
  d7[0] = 'N', d7[1] = 'A', d7[2] = 'M', d7[3] = 'E', d7[32] = 'C', d7[33] = 10;
  level7.insert(level7.end(), d7.begin(), d7.end());
  level7.push_back(0x0D);
  const std::string text = "This is just some text, not a table at all.\n";

  // The offsets follow from good. Setting byte 9 to 1 claims 256 + 97 = 353 bytes in a file of 97.
  // A length of 65 would put the terminator at byte 64, where the name BALANCE starts, and 80 ends
  // in the middle of that descriptor.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int expect;
  } cases[] = {
      {"empty file", {}, kTableNotATable},
      {"text file", std::vector<uint8_t>(text.begin(), text.end()), kTableNotATable},
      {"dBASE II", with(good, 0, 0x02), kTableNotATable},
      {"later layout with memo", with(good, 0, 0x8C), kTableNotATable},
      {"later layout, 48-byte descriptors", level7, kTableBadField},
      {"main header cut short", cut(good, 20), kTableTruncated},
      {"ends inside the first descriptor", cut(good, 50), kTableTruncated},
      {"ends before the terminator", cut(good, 96), kTableTruncated},
      {"header length beyond the file", with(cut(good, 97), 9, 0x01), kTableTruncated},
      {"header length shorter than the main header", with(good, 8, 16), kTableBadHeaderLen},
      {"header length holds one of two descriptors", with(good, 8, 65), kTableBadHeaderLen},
      {"header length ends inside a descriptor", with(good, 8, 80), kTableBadHeaderLen},
      {"no terminator within the header length", with(good, 96, 0x00), kTableBadHeaderLen},
      {"descriptor without a name", with(good, 64, 0x00), kTableBadField},
      {"descriptor without a type", with(good, 32 + 11, 0x00), kTableBadField},
      {"no fields at all", Header(0x03, {}), kTableNoFields},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UseBytes(c.bytes), c.expect) << c.what;
    EXPECT_EQ(FieldCount(), 0) << c.what;
    EXPECT_FALSE(TableIsOpen()) << c.what;
  }
  // The same bytes in memory, with the buffer cut to exactly what is there.
  for (const Case& c : cases) {
    // cut() shortens a vector without giving up its memory, so old bytes may still lie behind its
    // end. The copy takes over only the bytes that count.
    std::vector<uint8_t> exact(c.bytes);
    TableHeader h;
    EXPECT_EQ(ParseTableHeader(exact.data(), exact.size(), exact.size(), h), c.expect) << c.what;
  }
}

TEST_F(TableTest, ErrorDisplayShowsTheFailureOnlyWhenSwitchedOn) {
  ToolkitErrorDisplay(true);
  // Without keys the script runs dry, which shows that USE is waiting at the message; with one key
  // in the next call it returns.
  ASSERT_EQ(RunCall([&] { USE(dir + "missing.dbf", nullptr, 0); }).kind, Outcome::ScriptDry);
  EXPECT_NE(ScreenRow(13).find("File not found"), std::string::npos) << ScreenDump();
  ASSERT_EQ(RunCall([&] { USE(dir + "missing.dbf", nullptr, 0); }, Keys({' '})).kind, Outcome::Returned);
  EXPECT_FALSE(CursorVisible);
  ToolkitErrorDisplay(false);
  // Switched off, the same failure returns without any key and is still reported in
  // ToolkitErrorCode.
  EXPECT_EQ(RunCall([&] { USE(dir + "missing.dbf", nullptr, 0); }).kind, Outcome::Returned);
  EXPECT_EQ(ToolkitErrorCode, kTableNotFound);
}

}  // namespace

// A character field longer than 255 keeps its high byte in the decimals
// byte (FoxPro, Clipper); numbers keep their decimals.
TEST_F(TableTest, CharacterLengthsAboveTwoHundredFiftyFiveTakeTwoBytes) {
  ASSERT_EQ(UseBytes(Header(0x03, {{"NOTE300", 'C', 44, 1},
                                   {"MEMO254", 'C', 254, 0},
                                   {"HUGE", 'C', 0xFF, 0xFF},
                                   {"AMOUNT", 'N', 20, 4}})),
            0);
  // 44 + 1 * 256 = 300 and 255 + 255 * 256 = 65535, with the decimals then reported as 0. The
  // numeric field keeps its 4 as decimals and stays 20 long.
  const struct {
    int length, decimals;
  } want[] = {{300, 0}, {254, 0}, {65535, 0}, {20, 4}};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(FieldLen(n), want[n - 1].length) << Field(n);
    EXPECT_EQ(FieldDec(n), want[n - 1].decimals) << Field(n);
  }
}

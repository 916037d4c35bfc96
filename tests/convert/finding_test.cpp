// Templates found beyond the working directory, asked for again when wrong,
// and the source shown before it is written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/cli.h"
#include "console/mouse.h"
#include "convert/convert.h"
#include "convert/templatepath.h"
#include "files/screencodec.h"
#include "fixture.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {
using V = std::vector<std::string>;

std::string TemplateSaying(const std::string& header) {
  return TemplateText(MakeTemplate({{2, "\\" + header}, {11, "\\say <<var>>"}}));
}

// A working directory with t.tem, and two template folders named in
// TALVOR_TEMPLATES (with a missing one between them): lib1 with a.tem and
// t.tem, lib2 with b.tem.
struct Finding : ::testing::Test {
  ScopedWorkDir work;
  void SetUp() override {
    fs::create_directories("lib1");
    fs::create_directories("lib2");
    fs::create_directories("here");
    WriteFileBytes("t.tem", TemplateSaying("from here"));
    WriteFileBytes("lib1/a.tem", TemplateSaying("from lib1 a"));
    WriteFileBytes("lib1/t.tem", TemplateSaying("from lib1 t"));
    WriteFileBytes("lib2/b.tem", TemplateSaying("from lib2 b"));
    const std::string env = work.path + "/lib1:" + work.path + "/none:" + work.path + "/lib2/";
    setenv("TALVOR_TEMPLATES", env.c_str(), 1);
  }
  void TearDown() override { unsetenv("TALVOR_TEMPLATES"); }
  // Each run starts afresh: one that stops inside a dialog leaves its state.
  Outcome Convert(const std::vector<uint8_t>& keys) {
    FreshEditor();
    AddSay(5, 1, "hello");
    return RunCall(ConvertDesign, keys);
  }
};
}  // namespace

TEST_F(Finding, TheWorkingDirectoryFirstThenEachFolderInTurn) {
  EXPECT_EQ(TemplateFolders(), (V{work.path + "/lib1/", work.path + "/lib2/"}));
  EXPECT_EQ(FindTemplate("t.tem"), "t.tem");
  EXPECT_EQ(FindTemplate("a.tem"), work.path + "/lib1/a.tem");
  EXPECT_EQ(FindTemplate("b.tem"), work.path + "/lib2/b.tem");
  // A name with a directory is taken as it stands; one found nowhere too.
  EXPECT_EQ(FindTemplate("here/a.tem"), "here/a.tem");
  EXPECT_EQ(FindTemplate("zz.tem"), "zz.tem");
  unsetenv("TALVOR_TEMPLATES");
  EXPECT_EQ(FindTemplate("a.tem"), "a.tem");
}

TEST_F(Finding, AltTAndTheCommandLineTakeATemplateFromTheFolders) {
  ASSERT_EQ(Convert(Keys({'Y', "a", key::Enter, "o1", key::Enter})).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("o1"), "from lib1 a\r\nsay hello\r\n");
  ASSERT_EQ(Convert(Keys({'Y', "b.tem", key::Enter, "o2", key::Enter})).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("o2"), "from lib2 b\r\nsay hello\r\n");
  ASSERT_EQ(Convert(Keys({'Y', "t", key::Enter, "o3", key::Enter})).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("o3"), "from here\r\nsay hello\r\n");

  std::string screen;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, screen));
  WriteFileBytes("s.dat", screen);
  for (const char* name : {"b", "b.tem"}) {
    const CliResult r = RunCommandLine({"convert", "s.dat", name, "-"}, false);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "from lib2 b\r\nsay hello\r\n") << name;
  }
  const CliResult missing = RunCommandLine({"convert", "s.dat", "zz", "-"}, false);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "talvor: zz: File not found\n");
}

// A bare wildcard lists the working directory's templates and then the
// folders', each name once (where the search would find it).
TEST_F(Finding, ThePickerListsTheFoldersTemplatesToo) {
  Convert(Keys({'Y', "*", key::Enter}));
  std::vector<std::string> shown;
  for (int row = 11; row <= 17; ++row) {
    std::string s = TextAt(34, row, 13);
    s.erase(s.find_last_not_of(' ') + 1);
    if (!s.empty() && s[0] == ' ') shown.push_back(s.substr(1));
  }
  // The list opens on its files: lib1's t.tem is the working directory's.
  EXPECT_EQ(shown, (V{"lib2/", "t.tem", "a.tem", "b.tem"})) << ScreenDump();
  ASSERT_EQ(Convert(Keys({'Y', "*", key::Enter, key::End, key::Enter, "o", key::Enter})).kind,
            Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("o"), "from lib2 b\r\nsay hello\r\n");
}

TEST_F(Finding, AWrongNameIsAskedForAgain) {
  // Not found, then a typed name replaces the offered one.
  const std::vector<uint8_t> wrong = Keys({'Y', "nosuch", key::Enter, ' '});
  EXPECT_EQ(Convert(wrong).kind, Outcome::ScriptDry);
  EXPECT_TRUE(ShowsAnywhere("Enter template:nosuch.tem ")) << ScreenDump();
  std::vector<uint8_t> keys = wrong;
  for (uint8_t k : Keys({"a", key::Enter, "o", key::Enter})) keys.push_back(k);
  ASSERT_EQ(Convert(keys).kind, Outcome::Returned) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("o"), "from lib1 a\r\nsay hello\r\n");
  // A wildcard that matches nothing says so and asks again.
  EXPECT_EQ(Convert(Keys({'Y', "here/*", key::Enter})).kind, Outcome::ScriptDry);
  EXPECT_TRUE(ShowsMessage("No files found")) << ScreenDump();
  EXPECT_EQ(Convert(Keys({'Y', "here/*", key::Enter, ' ', key::Esc})).kind, Outcome::Returned);
}

namespace {
// Forty SAYs and a long one under them, one to a line of source: 42 lines
// with the header.
void ManySays() {
  FreshEditor();
  for (int i = 0; i < 40; ++i) AddSay(i / 2 + 1, (i % 2) * 40 + 1, "say" + std::to_string(i));
  AddSay(21, 1, "long" + std::string(70, 'x'));
}
}  // namespace

TEST_F(Finding, ThePreviewScrollsAndWritesOnlyOnEnter) {
  ManySays();
  RunCall(PreviewConversion, Keys({'Y', "t", key::Enter}));
  EXPECT_NE(ScreenRow(1).find("Source: lines 1-22 of 42"), std::string::npos) << ScreenDump();
  EXPECT_EQ(TextAt(3, 2, 9), "from here");
  EXPECT_EQ(TextAt(3, 3, 8), "say say0");
  EXPECT_NE(ScreenRow(24).find("Enter writes it to a file, Esc closes"), std::string::npos);

  ManySays();
  RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::Down, key::Right}));
  EXPECT_NE(ScreenRow(1).find("lines 2-23 of 42, from column 11"), std::string::npos) << ScreenDump();
  ManySays();
  RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::PgDn, key::PgDn}));
  EXPECT_NE(ScreenRow(1).find("lines 21-42 of 42"), std::string::npos) << ScreenDump();
  EXPECT_EQ(TextAt(3, 23, 9), "say longx");
  // Right stops where the longest line's end is still in sight.
  ManySays();
  RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::Right, key::Right, key::Right, key::Right,
                                   key::Right, key::Right, key::Right, key::Right}));
  EXPECT_NE(ScreenRow(1).find("from column 61"), std::string::npos) << ScreenDump();
  ManySays();
  SetMouseScript({{3, MouseEvent::WheelDown, 0, 10, 10}, {3, MouseEvent::WheelDown, 0, 10, 10}});
  RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::Up}));
  EXPECT_NE(ScreenRow(1).find("lines 6-27 of 42"), std::string::npos) << ScreenDump();

  // Esc writes nothing and gives the screen back; Enter goes on to the file.
  ManySays();
  const SavedScreen before = [] {
    SavedScreen s;
    SaveScreen(s);
    return s;
  }();
  EXPECT_EQ(RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::Esc})).kind, Outcome::Returned);
  EXPECT_TRUE(ScreenIs(before)) << ScreenDump();
  EXPECT_FALSE(fs::exists("o"));
  RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("Enter outfile:")) << ScreenDump();
  ManySays();
  EXPECT_EQ(RunCall(PreviewConversion, Keys({'Y', "t", key::Enter, key::Enter, "o", key::Enter})).kind,
            Outcome::Returned);
  EXPECT_EQ(SourceLines(ReadFileBytes("o")).size(), 42u);
  EXPECT_EQ(SourceLines(ReadFileBytes("o"))[40], "say say39");
}

TEST(SourceLines, SplitsAtLineFeedsAndDropsCarriageReturns) {
  EXPECT_EQ(SourceLines(""), (V{""}));
  EXPECT_EQ(SourceLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(SourceLines("a b c\r\nd"), (V{"a b c", "d"}));  // a line the template left open
  EXPECT_EQ(SourceLines("\r\n\r\n"), (V{"", ""}));
}

// Alt-T in the real program: a design painted with the keyboard, and a
// shipped sample loaded from its screen file, each converted through a
// shipped template into the file expected byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e_support.h"
#include "files/screencodec.h"
#include "tests/convert/fixture.h"
#include "harness.h"
#include "paint.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
const std::string kTemplates = std::string(TALVOR_SOURCE_DIR) + "/templates/";

// Alt-T with the answers; returns once the program is back in the editor.
void Convert(TmuxSession& s, const std::string& order, const std::string& tem,
             const std::string& out) {
  ChooseTemplate(s, "M-t", order, tem);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("Enter outfile:")) << s.Dump();
  s.Type(out);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("Enter outfile:"); }))
      << s.Dump();
}
}  // namespace

TEST(ConvertEndToEnd, PaintedDesignThroughTheDbaseTemplate) {
  TmuxSession s;
  Begin(s);
  fs::copy_file(kTemplates + "dbase.tem", s.dir() + "/dbase.tem");

  // A double box from (3, 10) to (8, 40), "Hello" inside at (5, 12), and a
  // numeric GET AMOUNT of eight beside it at (5, 45).
  PaintBoxSayAndGet(s);
  if (HasFatalFailure()) return;
  const TermScreen before = s.WaitStill();

  Convert(s, "y", "dbase", "screen.prg");
  EXPECT_EQ(ReadFileBytes(s.dir() + "/screen.prg"),
            "SET COLOR TO W/N\r\n"
            "CLEAR\r\n"
            "SET COLOR TO W/N\r\n"
            "@ 2, 9 TO  7,39 DOUBLE\r\n"
            "SET COLOR TO W/N\r\n"
            "@ 4,11 SAY \"Hello\"\r\n"
            "SET COLOR TO W/N,N/W\r\n"
            "@ 4,44 GET AMOUNT\r\n");
  // The dialogs are gone and the design shows as it did.
  const TermScreen after = s.WaitStill();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(after.Row(r), before.Row(r)) << "row " << r;
}

TEST(ConvertEndToEnd, LoadedSampleThroughTheCTemplateAndAnOverwrite) {
  TmuxSession s;
  Begin(s);
  fs::copy_file(kTemplates + "c-table.tem", s.dir() + "/c-table.tem");
  fs::copy_file(kTemplates + "examples/login.dat", s.dir() + "/login.dat");
  std::ofstream(s.dir() + "/login.h") << "old";

  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("login.dat");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Sign in")) << s.Dump();

  ChooseTemplate(s, "M-t", "y", "c-table");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("Enter outfile:")) << s.Dump();
  s.Type("login.h");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("File Exists - Overwrite (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("Overwrite"); }))
      << s.Dump();
  // The file is renamed into place whole, so once it differs it is complete.
  for (int i = 0; i < 100 && ReadFileBytes(s.dir() + "/login.h") == "old"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadFileBytes(s.dir() + "/login.h"), ReadFileBytes(kTemplates + "examples/login.h"));
}

TEST(ConvertEndToEnd, ANameNoIdentifierCanStandForIsToldAndNothingIsWritten) {
  FreshEditor();
  AddGet(4, 10, {.type = 'C', .var = "***", .length = 5});
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  TmuxSession s;
  Begin(s);
  WriteFileBytes(s.dir() + "/odd.dat", bytes);
  fs::copy_file(kTemplates + "c-ncurses.tem", s.dir() + "/c-ncurses.tem");
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("odd.dat");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("***")) << s.Dump();
  ChooseTemplate(s, "M-t", "y", "c-ncurses");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(s.WaitFor("\"***\" cannot be an identifier")) << s.Dump();
  EXPECT_FALSE(s.Screen().Contains("Enter outfile:"));
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("identifier"); })) << s.Dump();
  EXPECT_EQ(DirectoryNames(s.dir()), (std::vector<std::string>{"c-ncurses.tem", "odd.dat", "tmux.conf"}));
}

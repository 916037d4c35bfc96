#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

struct CliTest : ::testing::Test {
  ScopedWorkDir work;
  const fs::path dir = work.path;
  const fs::path src = TALVOR_SOURCE_DIR;
  void SetUp() override {
    fs::copy_file(src / "templates/examples/customer.dat", "customer.dat");
    fs::copy_file(src / "templates/dbase.tem", "dbase.tem");
  }
  CliResult Run(std::vector<std::string> args, bool tty = false) { return RunCommandLine(args, tty); }
};
}  // namespace

TEST_F(CliTest, HelpVersionAndUsageErrors) {
  CliResult r = Run({});
  EXPECT_TRUE(r.interactive);

  r = Run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("Usage: talvor"), std::string::npos);
  EXPECT_NE(r.out.find("convert SCREEN TEMPLATE OUTPUT"), std::string::npos);
  EXPECT_NE(r.out.find("\nScreen characters: UTF-8"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");

  r = Run({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "talvor 2.0\n");

  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"frobnicate"}, {"convert", "a.dat"}, {"convert", "a", "b", "c", "--fast"},
      {"show"},         {"show", "a", "b"}, {"show", "a.dat", "--colour"}, {"--help", "x"},
  };
  for (const auto& args : bad) {
    r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.err.rfind("talvor: ", 0), 0u);
  }
}

TEST_F(CliTest, ConvertIsByteIdenticalToAltT) {
  for (bool screenOrder : {false, true}) {
    std::vector<std::string> args = {"convert", "customer.dat", "dbase.tem", "batch.prg"};
    if (screenOrder) args.push_back("--screen-order");
    CliResult r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // The same design and template through the editor: load, Alt-T.
    fs::remove("editor.prg");
    RunEditor(Keys({key::AltL, "customer.dat", key::Enter, key::AltT, screenOrder ? 'Y' : 'N',
                    "dbase.tem", key::Enter, "editor.prg", key::Enter}));
    ASSERT_TRUE(fs::exists("editor.prg")) << ScreenDump();
    const std::string batch = ReadFileBytes("batch.prg");
    EXPECT_FALSE(batch.empty());
    EXPECT_EQ(batch, ReadFileBytes("editor.prg"));

    args[3] = "-";
    r = Run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, batch);
  }
}

TEST_F(CliTest, ConvertErrorsUseTheEditorsWordsAndLeaveNothing) {
  std::ofstream("notes.txt") << "not a screen, not a template\n";
  fs::create_directory("adir");
  std::ofstream("keep.prg") << "old contents";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"convert", "missing.dat", "dbase.tem", "out.prg"}, "missing.dat: File not found"},
      {{"convert", "adir", "dbase.tem", "out.prg"}, "adir: File not found"},
      {{"convert", "notes.txt", "dbase.tem", "out.prg"}, "notes.txt: This is not a screen file"},
      {{"convert", "customer.dat", "missing.tem", "out.prg"}, "missing.tem: File not found"},
      {{"convert", "customer.dat", "notes.txt", "out.prg"}, "notes.txt: Not a template file"},
      {{"convert", "customer.dat", "dbase.tem", "adir"}, "adir: Invalid Filename"},
      {{"convert", "customer.dat", "dbase.tem", "nodir/out.prg"}, "nodir/out.prg: Invalid Filename"},
      {{"convert", "customer.dat", "notes.txt", "keep.prg"}, "notes.txt: Not a template file"},
  };
  for (const Case& c : cases) {
    CliResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_EQ(r.err, "talvor: " + c.message + "\n");
    EXPECT_FALSE(fs::exists("out.prg"));
  }
  EXPECT_EQ(ReadFileBytes("keep.prg"), "old contents");
  // Nothing else is left behind, no temporary file included.
  EXPECT_EQ(DirectoryNames(dir), (std::vector<std::string>{"adir", "customer.dat", "dbase.tem",
                                                          "keep.prg", "notes.txt"}));
}

TEST_F(CliTest, ShowPrintsTheDesignWithOrWithoutColour) {
  CliResult r = Run({"show", "customer.dat"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  // customer.dat has a double box from row 2, column 5 and a title on row 3.
  EXPECT_EQ(lines[1].rfind("    ╔═", 0), 0u) << r.out;
  EXPECT_NE(lines[2].find("CUSTOMER ENTRY"), std::string::npos);
  EXPECT_EQ(lines[0].find("\xe2\x96"), std::string::npos);  // no marker or stray glyph

  CliResult coloured = Run({"show", "customer.dat", "--color=always"});
  EXPECT_NE(coloured.out.find("\x1b[0;97;44m╔"), std::string::npos) << coloured.out.substr(0, 400);
  EXPECT_EQ(Run({"show", "customer.dat"}, true).out, coloured.out);
  EXPECT_EQ(Run({"show", "customer.dat", "--color=never"}, true).out, r.out);

  r = Run({"show", "missing.dat"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "talvor: missing.dat: File not found\n");
}

// F2 in the real program, and the command line of the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "harness.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
const fs::path kSource = TALVOR_SOURCE_DIR;

struct BinaryRun {
  int status;
  std::string out;
};

// The binary with arguments, stdout captured, stderr folded in after a marker.
BinaryRun RunBinary(const std::string& args, const std::string& dir) {
  std::string cmd = "cd '" + dir + "' && '" TALVOR_BINARY "' " + args + " 2>stderr.txt";
  BinaryRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.out += "\n--stderr--\n" + ReadFileBytes(dir + "/stderr.txt");
  return r;
}
}  // namespace

TEST(ImportEndToEnd, GetFromATableField) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  fs::copy_file(kSource / "tests/toolkit/fixtures/CUST.DBF", fs::path(s.dir()) / "CUST.DBF");
  ASSERT_TRUE(s.PassBanner()) << s.Dump();
  s.Send({"Down", "Down", "Down", "Right", "Right", "Right", "Right"});  // row 4, column 5
  s.Send({"F2"});
  ASSERT_TRUE(s.WaitFor("Enter dBase File")) << s.Dump();
  s.Type("cust");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("CUSTNO       C   6   0")) << s.Dump();
  TermScreen list = s.Screen();
  EXPECT_EQ(list.At(27, 10).glyph, "╔") << s.Dump();
  EXPECT_TRUE(list.Row(10).find("cust.dbf") != std::string::npos) << s.Dump();
  EXPECT_TRUE(list.Contains("NAME         C  25   0"));
  s.Send({"Down", "Enter"});  // NAME, C 25: offered as S
  ASSERT_TRUE(s.WaitFor("Enter field type (B/C/D/I/L/N/R/S):")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("cust->NAME"));
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(5, 4, 25) == "cust->NAME_______________";
  })) << s.Dump();
  TermScreen scr = s.Screen();
  EXPECT_EQ(scr.At(5, 4).fg, AnsiOf(0));  // a new GET takes 7 on 0 crosswise
  EXPECT_EQ(scr.At(5, 4).bg, AnsiOf(7));
  EXPECT_EQ(scr.At(30, 4).glyph, " ");
}


// Fields wider than the dialog's two digits are offered the width that fits
// from the cursor, with a notice, and placed so; a field that fits the
// digits but not the row is refused, and the design is back on the screen.
TEST(ImportEndToEnd, LongFieldsGetAWidthThatFits) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  WriteFileBytes(s.dir() + "/long.dbf", TableHeaderBytes({{"MEMO254", 'C', 254, 0},
                                                    {"NOTE300", 'C', 300, 0},
                                                    {"AMOUNT", 'N', 20, 0},
                                                    {"REMARK", 'C', 90, 0}}));
  ASSERT_TRUE(s.PassBanner()) << s.Dump();
  auto pick = [&](int down) {
    s.Send({"F2"});
    ASSERT_TRUE(s.WaitFor("Enter dBase File")) << s.Dump();
    s.Type("long");
    s.Send({"Enter"});
    ASSERT_TRUE(s.WaitFor("NOTE300      C 300   0")) << s.Dump();
    EXPECT_TRUE(s.Screen().Contains("MEMO254      C 254   0"));
    EXPECT_TRUE(s.Screen().Contains("AMOUNT       N  20   0"));
    s.SendRepeated("Down", down);
    s.Send({"Enter"});
  };

  s.SendRepeated("Down", 2);
  s.SendRepeated("Right", 19);  // row 3, column 20: 61 columns to the end
  pick(0);
  ASSERT_TRUE(s.WaitFor("MEMO254 is 254 long: offered 61, the most that fits")) << s.Dump();
  s.Type("x");
  ASSERT_TRUE(s.WaitFor("Display Length:")) << s.Dump();
  EXPECT_EQ(s.Screen().Text(19, 16, 3), "61 ") << s.Dump();
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(20, 3, 61) == "long->MEMO254" + std::string(48, '_');
  })) << s.Dump();

  s.Send({"Home"});
  s.SendRepeated("Down", 2);  // row 5, column 1
  pick(1);
  ASSERT_TRUE(s.WaitFor("NOTE300 is 300 long: offered 80, the most that fits")) << s.Dump();
  s.Type("x");
  ASSERT_TRUE(s.WaitFor("Display Length:")) << s.Dump();
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(1, 5, 80) == "long->NOTE300" + std::string(67, '_');
  })) << s.Dump();

  s.Send({"Home"});
  s.SendRepeated("Down", 2);  // row 7, column 1
  pick(2);
  ASSERT_TRUE(s.WaitFor("Display Length:")) << s.Dump();
  EXPECT_EQ(s.Screen().Text(19, 16, 3), "20 ") << s.Dump();
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(1, 7, 21) == "long->AMOUNT________ ";
  })) << s.Dump();

  // 90 fits the dialog but not the row from column 20.
  s.SendRepeated("Down", 2);  // row 9, column 20
  pick(3);
  ASSERT_TRUE(s.WaitFor("Display Length:")) << s.Dump();
  EXPECT_EQ(s.Screen().Text(19, 16, 3), "90 ") << s.Dump();
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitFor("String is too long")) << s.Dump();
  EXPECT_EQ(s.Screen().Text(1, 5, 13), "long->NOTE300") << s.Dump();  // the design behind the message
  s.Type("x");
  EXPECT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return !scr.Contains("String is too long") && scr.Text(20, 3, 13) == "long->MEMO254" &&
           scr.Text(1, 5, 13) == "long->NOTE300" && scr.Text(1, 7, 12) == "long->AMOUNT";
  })) << s.Dump();
  EXPECT_EQ(s.Screen().Text(20, 9, 13), std::string(13, ' ')) << s.Dump();
}

TEST(CommandLineEndToEnd, SubcommandsOutputAndExitCodes) {
  ScopedWorkDir work;
  const std::string dir = work.path;
  fs::copy_file(kSource / "templates/examples/customer.dat", dir + "/customer.dat");
  fs::copy_file(kSource / "templates/dbase.tem", dir + "/dbase.tem");

  BinaryRun r = RunBinary("--help", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: talvor", 0), 0u) << r.out;
  r = RunBinary("--version", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "talvor 2.0\n\n--stderr--\n");
  r = RunBinary("--bogus", dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "\n--stderr--\ntalvor: unknown option '--bogus' (try 'talvor --help')\n");

  r = RunBinary("convert customer.dat dbase.tem out.prg", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  BinaryRun toStdout = RunBinary("convert customer.dat dbase.tem -", dir);
  EXPECT_EQ(toStdout.status, 0);
  std::ifstream f(dir + "/out.prg", std::ios::binary);
  std::ostringstream written;
  written << f.rdbuf();
  EXPECT_FALSE(written.str().empty());
  EXPECT_EQ(toStdout.out, written.str() + "\n--stderr--\n");

  r = RunBinary("convert missing.dat dbase.tem out2.prg", dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("talvor: missing.dat: File not found"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/out2.prg"));

  // Piped, show prints plain text; --color=always adds the colours.
  r = RunBinary("show customer.dat", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("CUSTOMER ENTRY"), std::string::npos);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  r = RunBinary("show customer.dat --color=always", dir);
  EXPECT_NE(r.out.find("\x1b["), std::string::npos);
}

TEST(CommandLineEndToEnd, ShowInATerminalIsColoured) {
  ScopedWorkDir work;
  const std::string dir = work.path;
  fs::copy_file(kSource / "templates/examples/customer.dat", dir + "/customer.dat");
  TmuxOptions o;
  o.command = "'" TALVOR_BINARY "' show customer.dat; sleep 30";
  o.workdir = dir;
  o.rows = 27;  // 25 lines and the cursor's line after them, nothing scrolled off
  TmuxSession s(o);
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("CUSTOMER ENTRY")) << s.Dump();
  TermScreen scr = s.Screen();
  // The double box of customer.dat is white on blue from row 2, column 5.
  EXPECT_EQ(scr.At(5, 2).glyph, "╔") << s.Dump();
  EXPECT_EQ(scr.At(5, 2).bg, AnsiOf(1));
}

// The real binary on a hand-written screen: what the program shows through
// text substitution is told by its line, the rest written, exit 3.
TEST(CommandLineEndToEnd, ImportTellsTextSubstitutionAndWritesTheRest) {
  ScopedWorkDir work;
  const std::string dir = work.path;
  WriteFileBytes(dir + "/old.prg",
                 "@ 1,1 SAY [Customer:]\n"
                 "@ 2,1 SAY \"Total &cName. done\"\n");
  BinaryRun r = RunBinary("import old.prg old.dat", dir);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out,
            "\n--stderr--\n"
            "old.prg:2: @ 2,1 SAY \"Total &cName. done\": the text holds &cName, which the program replaces "
            "with the value of cName; write the & as CHR(38) to keep it text\n"
            "talvor: old.prg: 1 object read, 1 thing left out\n");
  r = RunBinary("show old.dat", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(" Customer:"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Total"), std::string::npos) << r.out;
}

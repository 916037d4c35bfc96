/*
 * Calls RunCommandLine inside the test process and checks the exit code, standard output and
 * standard error it hands back as strings. Each test works on fresh copies of a sample screen file
 * and a template in a scratch directory, named by relative paths. Exit code 0 stands for success,
 * 1 for a file that could not be shown, dumped or converted, 2 for wrong usage or a refused
 * import, and 3 for an import that left something out. Several tests form a circle, dumping a
 * screen to text, editing the text and importing it again, while others run the same job through
 * the editor and compare the results.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "convert/conversion.h"
#include "files/screencodec.h"
#include "harness.h"
#include "tests/convert/fixture.h"

namespace fs = std::filesystem;

namespace {

// Members are initialised in the order they are declared, so work has to stand before dir, which
// copies its path.
struct CliTest : ::testing::Test {
  ScopedWorkDir work;
  const fs::path dir = work.path;
  const fs::path src = TALVOR_SOURCE_DIR;
  void SetUp() override {
    fs::copy_file(src / "templates/examples/customer.dat", "customer.dat");
    fs::copy_file(src / "templates/dbase.tem", "dbase.tem");
  }
  // tty is handed in as a plain flag, so a test can ask for what a terminal would get without
  // having one.
  CliResult Run(std::vector<std::string> args, bool tty = false) { return RunCommandLine(args, tty); }
};
}  // namespace

TEST_F(CliTest, HelpVersionAndUsageErrors) {
  // No arguments at all is no usage error: it sets the interactive flag.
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

  // Each entry breaks one rule: an unknown option or command, too few operands, too many, or an
  // option the command does not take.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"frobnicate"}, {"convert", "a.dat"}, {"convert", "a", "b", "c", "--fast"},
      {"show"},         {"show", "a", "b"}, {"show", "a.dat", "--colour"}, {"--help", "x"},
  };
  for (const auto& args : bad) {
    r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // The first newline is also the last character, so the message is exactly one line and is
    // ended properly.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    // rfind with position 0 can match at the start only, which makes it a "starts with" test.
    EXPECT_EQ(r.err.rfind("talvor: ", 0), 0u);
  }
}

TEST_F(CliTest, ConvertIsByteIdenticalToAltT) {
  // Both orders are compared, since the editor asks for the order with a Y or N and the command
  // line takes it as an option.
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
    // Two empty files would be equal as well, so the comparison needs this check before it.
    EXPECT_FALSE(batch.empty());
    EXPECT_EQ(batch, ReadFileBytes("editor.prg"));

    // With "-" for OUTPUT the same bytes come back in out instead of going to a file.
    args[3] = "-";
    r = Run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, batch);
  }
}

// Run as root in a shared sticky directory, convert does not follow a link
// another user planted there onto a root-only file; Alt-T refuses it alike.
TEST_F(CliTest, ConvertRefusesAnotherUsersLinkInASharedDirectory) {
  // Giving a link to another owner is a privilege of root, so the situation cannot be built
  // without it.
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  std::ofstream("secret") << "root only";
  ASSERT_EQ(chmod("secret", 0600), 0);
  ASSERT_EQ(mkdir("tmp", 01777), 0);
  // mkdir's mode is cut down by the umask; chmod sets the sticky bit and write permission for
  // everyone regardless.
  ASSERT_EQ(chmod("tmp", 01777), 0);
  // A relative link target counts from the link's own directory, so ../secret seen from tmp is the
  // file made above.
  ASSERT_EQ(symlink("../secret", "tmp/report.prg"), 0);
  // lchown changes the owner of the link itself. chown would follow it and give away the secret
  // file.
  ASSERT_EQ(lchown("tmp/report.prg", 65534, 65534), 0);
  CliResult r = Run({"convert", "customer.dat", "dbase.tem", "tmp/report.prg"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "talvor: tmp/report.prg: Link tmp/report.prg is another user's; not followed\n");
  // The error text alone would not prove this: the target could have been truncated before the
  // refusal.
  EXPECT_EQ(ReadFileBytes("secret"), "root only");
  RunEditor(Keys({key::AltL, "customer.dat", key::Enter, key::AltT, 'N', "dbase.tem", key::Enter,
                  "tmp/report.prg", key::Enter, 'Y'}));
  EXPECT_TRUE(ShowsMessage("Invalid Filename (Link tmp/report.prg is another user's; not followed)"))
      << ScreenDump();
  EXPECT_EQ(ReadFileBytes("secret"), "root only");
  // The link is still a link, so the refusal did not replace it with a regular file either.
  EXPECT_TRUE(fs::is_symlink("tmp/report.prg"));
}

TEST_F(CliTest, ConvertErrorsUseTheEditorsWordsAndLeaveNothing) {
  std::ofstream("notes.txt") << "not a screen, not a template\n";
  fs::create_directory("adir");
  std::ofstream("keep.prg") << "old contents";
  // A dangling link whose target directory does not exist: following it to create the output
  // cannot work.
  fs::create_symlink("nowhere/out.prg", "lost.prg");
  // Opening a pipe for reading normally blocks until a writer comes, and none does here. A plain
  // blocking open would hang the test instead of failing it.
  ASSERT_EQ(mkfifo("pipe.dat", 0644), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"convert", "missing.dat", "dbase.tem", "out.prg"}, "missing.dat: File not found"},
      // Neither a directory, a pipe nor a device is a screen file's file: no "not found".
      {{"convert", "adir", "dbase.tem", "out.prg"}, "adir: Not a regular file"},
      {{"convert", "pipe.dat", "dbase.tem", "out.prg"}, "pipe.dat: Not a regular file"},
      {{"convert", "/dev/zero", "dbase.tem", "out.prg"}, "/dev/zero: Not a regular file"},
      {{"convert", "notes.txt", "dbase.tem", "out.prg"}, "notes.txt: This is not a screen file"},
      {{"convert", "customer.dat", "missing.tem", "out.prg"}, "missing.tem: File not found"},
      {{"convert", "customer.dat", "notes.txt", "out.prg"}, "notes.txt: Not a template file"},
      {{"convert", "customer.dat", "dbase.tem", "adir"}, "adir: Not a regular file"},
      {{"convert", "customer.dat", "dbase.tem", "pipe.dat"}, "pipe.dat: Not a regular file"},
      {{"convert", "customer.dat", "dbase.tem", "nodir/out.prg"}, "nodir/out.prg: Invalid Filename"},
      {{"convert", "customer.dat", "dbase.tem", "lost.prg"}, "lost.prg: Link points into a missing directory"},
      {{"convert", "customer.dat", "notes.txt", "keep.prg"}, "notes.txt: Not a template file"},
  };
  for (const Case& c : cases) {
    CliResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_EQ(r.err, "talvor: " + c.message + "\n");
    EXPECT_FALSE(fs::exists("out.prg"));
  }
  // The case with keep.prg fails on its template, which shows that an existing output is not
  // emptied before both inputs have been accepted.
  EXPECT_EQ(ReadFileBytes("keep.prg"), "old contents");
  // Nothing else is left behind, no temporary file included.
  EXPECT_EQ(DirectoryNames(dir), (std::vector<std::string>{"adir", "customer.dat", "dbase.tem",
                                                          "keep.prg", "lost.prg", "notes.txt", "pipe.dat"}));
  EXPECT_TRUE(fs::is_symlink("lost.prg"));
}

TEST_F(CliTest, ConvertRefusesANameNoIdentifierCanStandFor) {
  // The odd screen file is built through the editor's own design and encoder, because the sample
  // file has no field named like this.
  FreshEditor();
  AddGet(3, 5, {.var = "***"});
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  WriteFileBytes("odd.dat", bytes);
  WriteFileBytes("id.tem", TemplateText(MakeTemplate({{26, "\\int <<var:id>>;"}})));
  CliResult r = Run({"convert", "odd.dat", "id.tem", "out.c"});
  EXPECT_EQ(r.exitCode, 1);
  // The screen file is blamed, not the template: the name that cannot be used comes from there.
  EXPECT_EQ(r.err, "talvor: odd.dat: \"***\" cannot be an identifier\n");
  EXPECT_FALSE(fs::exists("out.c"));
  // Where the template wants the name as text, it converts.
  WriteFileBytes("text.tem", TemplateText(MakeTemplate({{26, "\\\"<<var:c>>\""}})));
  r = Run({"convert", "odd.dat", "text.tem", "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The leading backslash of the template line is not part of the output, and the line ends in CR
  // LF: \"<<var:c>>" becomes "***" in its quotes.
  EXPECT_EQ(r.out, "\"***\"\r\n");
}

TEST_F(CliTest, ShowPrintsTheDesignWithOrWithoutColour) {
  CliResult r = Run({"show", "customer.dat"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // One line for each screen row, empty ones included, so lines[n] is row n + 1.
  ASSERT_EQ(lines.size(), 25u);
  // Without a terminal and without an option, not a single escape sequence may appear.
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  // customer.dat has a double box from row 2, column 5 and a title on row 3.
  EXPECT_EQ(lines[1].rfind("    ╔═", 0), 0u) << r.out;
  EXPECT_NE(lines[2].find("CUSTOMER ENTRY"), std::string::npos);
  // E2 96 begins the UTF-8 form of U+2580 to U+25BF, the block characters among them.
  EXPECT_EQ(lines[0].find("\xe2\x96"), std::string::npos);  // no marker or stray glyph

  CliResult coloured = Run({"show", "customer.dat", "--color=always"});
  // 0 resets, 97 is bright white on 44, a blue background. The colour is set before the character
  // it applies to.
  EXPECT_NE(coloured.out.find("\x1b[0;97;44m╔"), std::string::npos) << coloured.out.substr(0, 400);
  // A terminal gets colour by default, and an explicit option wins over the terminal in both
  // directions.
  EXPECT_EQ(Run({"show", "customer.dat"}, true).out, coloured.out);
  EXPECT_EQ(Run({"show", "customer.dat", "--color=never"}, true).out, r.out);

  r = Run({"show", "missing.dat"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "talvor: missing.dat: File not found\n");
}

namespace {
// Names the editor's messages would never meet: options, escapes, bad UTF-8.
TEST_F(CliTest, DoubleDashEndsTheOptionsAndNamesAreShownEscaped) {
  // A real file whose name starts with a dash, so that success with "--" and failure without it
  // differ in the parsing alone.
  fs::copy_file("customer.dat", "-odd.dat");
  const std::string plain = Run({"show", "customer.dat"}).out;
  CliResult r = Run({"show", "--", "-odd.dat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, plain);
  // The first --color is an option and the second, after "--", a file name; the message shows it
  // was looked up as one.
  r = Run({"show", "--color=never", "--", "--color=always"});
  EXPECT_EQ(r.err, "talvor: --color=always: File not found\n");
  EXPECT_EQ(Run({"show", "-odd.dat"}).exitCode, 2);
  r = Run({"convert", "--", "-odd.dat", "dbase.tem", "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Run({"convert", "customer.dat", "dbase.tem", "-"}).out);
  EXPECT_EQ(Run({"convert", "-odd.dat", "dbase.tem", "-"}).exitCode, 2);

  // name is the bytes given and shown is how the message must print them: control bytes and
  // invalid UTF-8 as \x and two hex digits, a backslash doubled, valid printable UTF-8 untouched.
  // Some literals are split in two because a hex escape takes in every hex digit after it:
  // "\x9b31m" would be read as a single, too large number.
  const struct {
    std::string name, shown;
  } names[] = {
      {"\x1b]0;owned\x07x.dat", "\\x1b]0;owned\\x07x.dat"},
      {"tab\there\x7f", "tab\\x09here\\x7f"},
      {"c1\xc2\x9b" "31m", "c1\\xc2\\x9b31m"},      // CSI as a UTF-8 C1 control
      {"raw\x9b" "31m", "raw\\x9b31m"},             // CSI as a lone byte
      {"cut\xe2\x96", "cut\\xe2\\x96"},             // a sequence cut short
      {"long\xc0\xaf", "long\\xc0\\xaf"},           // an overlong "/"
      {"high\xf8\x80\x80", "high\\xf8\\x80\\x80"},  // a lead byte no UTF-8 has
      {"back\\slash", "back\\\\slash"},
      {"caf\xc3\xa9 \xe2\x95\x94.dat", "caf\xc3\xa9 \xe2\x95\x94.dat"},  // kept as it is
  };
  // None of these files exists, so each run ends in a message that has to show the name. It is
  // tried as screen file and as template.
  for (const auto& n : names) {
    r = Run({"show", n.name});
    EXPECT_EQ(r.err, "talvor: " + n.shown + ": File not found\n");
    r = Run({"convert", "customer.dat", n.name, "-"});
    EXPECT_EQ(r.err, "talvor: " + n.shown + ": File not found\n");
    // With a dash in front the name counts as an option. That message comes from the argument
    // parsing, before a file is looked for, and needs the same escaping.
    r = Run({"show", "-" + n.name});
    EXPECT_EQ(r.err, "talvor: show: unknown option '-" + n.shown + "' (try 'talvor --help')\n");
  }
}

// A screen file larger than the largest one there is, and a template whose
// 44 lines do not end in time, are refused before much is read.
TEST_F(CliTest, FilesLargerThanTheyCanBeAreRefused) {
  const std::string screen = ReadFileBytes("customer.dat");
  // Exactly the maximum size: the padding after the design is accepted, so the limit is inclusive.
  // over.dat has one byte more and is refused.
  WriteFileBytes("padded.dat", screen + std::string(kScreenFileMaxSize - screen.size(), 'z'));
  WriteFileBytes("over.dat", screen + std::string(kScreenFileMaxSize - screen.size() + 1, 'z'));
  std::string lines;
  // 43 lines here and END-OF-FILE after them make the 44 a template needs.
  for (int n = 1; n <= 43; ++n) lines += "\\" + std::string(20, 'x') + "\n";
  lines += "END-OF-FILE\n";
  // The blanks use up the whole read limit before the first line ends, so the template lines come
  // too late although they are complete.
  WriteFileBytes("late.tem", std::string(kTemplateReadLimit, ' ') + lines);
  WriteFileBytes("noends.tem", std::string(kTemplateReadLimit + 1, 'x'));
  // Larger than the limit too, but its 44 lines come first, so the rest does not matter and the
  // conversion succeeds.
  WriteFileBytes("long.tem", lines + std::string(kTemplateReadLimit, '#'));

  EXPECT_EQ(Run({"show", "padded.dat"}).exitCode, 0);
  CliResult r = Run({"show", "over.dat"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "talvor: over.dat: Too large for a screen file\n");
  EXPECT_EQ(Run({"convert", "customer.dat", "long.tem", "-"}).exitCode, 0);
  for (const char* name : {"late.tem", "noends.tem"}) {
    r = Run({"convert", "customer.dat", name, "-"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, std::string("talvor: ") + name + ": Too large for a template\n");
  }
}
}  // namespace

TEST_F(CliTest, DumpAndImportCarryAScreenFileThroughText) {
  // The first round dumps to standard output, the second writes the file that the rest of the test
  // reads.
  for (const char* out : {"-", "customer.txt"}) {
    CliResult r = Run({"dump", "customer.dat", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  const std::string text = ReadFileBytes("customer.txt");
  EXPECT_EQ(Run({"dump", "customer.dat"}).out, text);
  // Two versions stand in the header: that of the text form in the first line, that of the screen
  // file in the second.
  EXPECT_EQ(text.rfind("talvor screen text 1\nversion 2\n", 0), 0u) << text;

  CliResult r = Run({"import", "customer.txt", "back.dat"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The round trip is compared byte by byte, so the text form has to carry everything the screen
  // file holds.
  EXPECT_EQ(ReadFileBytes("back.dat"), ReadFileBytes("customer.dat"));

  // A version 1 file comes back as version 1.
  std::string v1 = text;
  v1.replace(v1.find("version 2"), 9, "version 1");
  // A version 1 text has no home, start or order lines, so they are taken out to match the changed
  // header.
  for (const char* gone : {"home 0,0\n", "start 0,0\n"}) v1.erase(v1.find(gone), std::string(gone).size());
  // Each pass erases one order line from its indent through its newline and searches again from
  // the top, until none is left.
  for (size_t at; (at = v1.find("  order ")) != std::string::npos;) v1.erase(at, v1.find('\n', at) + 1 - at);
  WriteFileBytes("v1.txt", v1);
  ASSERT_EQ(Run({"import", "v1.txt", "v1.dat"}).exitCode, 0);
  // The first byte of the file tells the version: 0x6F is version 1.
  EXPECT_EQ(ReadFileBytes("v1.dat")[0], '\x6F');
  // Dumping gives back the edited text exactly, so the missing lines are not filled in with
  // defaults.
  EXPECT_EQ(Run({"dump", "v1.dat"}).out, v1);
}

TEST_F(CliTest, ImportFaultsNameTheLineAndWriteNothing) {
  std::string text = Run({"dump", "customer.dat"}).out;
  // 19 is the length of the replaced text. Two letters change places, so the line stays in form
  // and just the colour name is unknown.
  text.replace(text.find("colours Yellow/Blue"), 19, "colours Yellow/Bleu");
  WriteFileBytes("bad.txt", text);
  WriteFileBytes("notes.txt", "nothing of a screen here\n");
  std::ofstream("keep.dat") << "old contents";
  // Lines count from 1: one more than the number of newlines before the misspelt name. Counting it
  // here keeps the test right when the sample file changes.
  const int badLine = [&] {
    int n = 1;
    for (size_t i = 0; i < text.find("Bleu"); ++i) n += text[i] == '\n';
    return n;
  }();
  // The same missing or wrong file gives different codes: import answers 2 and adds "nothing
  // written", while dump answers 1 for a bad file and 2 for wrong usage.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"import", "bad.txt", "keep.dat"}, 2,
       "talvor: bad.txt:" + std::to_string(badLine) +
           ": colours are FOREGROUND/BACKGROUND, names or 0..255; nothing written\n"},
      {{"import", "missing.txt", "keep.dat"}, 2, "talvor: missing.txt: File not found; nothing written\n"},
      {{"import", "customer.dat", "keep.dat"}, 2,
       "talvor: customer.dat: This is a screen file already; copy it, or 'talvor dump' it to "
       "text; nothing written\n"},
      {{"import", "keep.dat", "keep.dat"}, 2, "talvor: keep.dat: OUTPUT is SOURCE itself; nothing written\n"},
      {{"import", "bad.txt"}, 2, "talvor: import needs SOURCE and OUTPUT (try 'talvor --help')\n"},
      {{"import", "bad.txt", "-"}, 2,
       "talvor: import writes a screen file: OUTPUT cannot be - (try 'talvor --help')\n"},
      {{"dump", "notes.txt"}, 1, "talvor: notes.txt: This is not a screen file\n"},
      {{"dump"}, 2, "talvor: dump needs SCREEN and at most one OUTPUT (try 'talvor --help')\n"},
      {{"dump", "customer.dat", "nodir/out.txt"}, 1, "talvor: nodir/out.txt: Invalid Filename\n"},
  };
  for (const auto& c : cases) {
    CliResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(r.err, c.err);
    // Checked after each case, those included in which keep.dat was the output, or source and
    // output at once.
    EXPECT_EQ(ReadFileBytes("keep.dat"), "old contents");
  }
}

TEST_F(CliTest, ImportReadsXbaseSourceAndCountsWhatItLeftOut) {
  // All read: exit 0, nothing said; the design is the one converted.
  ASSERT_EQ(Run({"convert", "customer.dat", "dbase.tem", "all.prg"}).exitCode, 0);
  std::string all = ReadFileBytes("all.prg");
  // customer.dat's four GETs without a picture say no width: declare them.
  all = "PRIVATE cName := Space(30), cStreet := Space(30), cCity := Space(25), dSince := CToD(\"\")\n" + all;
  // The declarations stand in front of the converted source, and each width comes from its
  // expression: Space(30) gives cName 30 columns.
  WriteFileBytes("all.prg", all);
  CliResult r = Run({"import", "all.prg", "all.dat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The pictures are compared rather than the files, since source code need not carry every detail
  // of the original screen file.
  EXPECT_EQ(Run({"show", "all.dat"}).out, Run({"show", "customer.dat"}).out);

  // Something left out: each on its line, a count, exit 3, the rest written.
  WriteFileBytes("some.prg", "@ 1,1 SAY \"kept\"\n@ ROW()+1,1 SAY \"lost\"\n@ 2,1 GET nX\n");
  r = Run({"import", "some.prg", "some.dat"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err,
            "some.prg:2: @ ROW()+1,1 SAY \"lost\": the row is computed; only a number can be placed\n"
            "some.prg:3: @ 2,1 GET nX: the width of nX is unknown: give it a PICTURE or declare it\n"
            "talvor: some.prg: 1 object read, 2 things left out\n");
  EXPECT_NE(Run({"show", "some.dat"}).out.find("kept"), std::string::npos);

  // Nothing placeable, or nothing of a screen at all: exit 2, no file.
  WriteFileBytes("none.prg", "@ 99,1 SAY \"below\"\n");
  WriteFileBytes("prose.txt", "Just some notes.\n");
  r = Run({"import", "none.prg", "none.dat"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "none.prg:1: @ 99,1 SAY \"below\": lies beyond the screen (rows 0..24, columns 0..79)\n"
            "talvor: none.prg: None of its screen commands could be placed; nothing written\n");
  r = Run({"import", "prose.txt", "none.dat"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "talvor: prose.txt: No screen commands found (neither TALVOR's text form nor xBase "
            "source with @ ... SAY, GET or TO); nothing written\n");
  // The text form of another version is the text form, and says which one is read.
  WriteFileBytes("later.txt", "talvor screen text 2\nversion 2\n");
  r = Run({"import", "later.txt", "none.dat"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "talvor: later.txt:1: the first line must be 'talvor screen text 1'; nothing written\n");
  // The three refused imports all named this file as output, so one check at the end covers them.
  EXPECT_FALSE(fs::exists("none.dat"));
}

TEST_F(CliTest, ShowDrawsSvgAndHtmlPictures) {
  CliResult svg = Run({"show", "customer.dat", "--format=svg"});
  ASSERT_EQ(svg.exitCode, 0) << svg.err;
  EXPECT_EQ(svg.out.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\"", 0), 0u);
  // Text is drawn word by word, so the search is for a single word; the two words of the title
  // never stand in one element.
  EXPECT_NE(svg.out.find(">CUSTOMER</text>"), std::string::npos);
  // The screen's blue behind everything, the title in yellow.
  EXPECT_NE(svg.out.find("fill=\"#0000aa\""), std::string::npos);
  EXPECT_NE(svg.out.find("fill=\"#ffff55\">CUSTOMER"), std::string::npos);
  CliResult html = Run({"show", "customer.dat", "--format=html"});
  ASSERT_EQ(html.exitCode, 0);
  EXPECT_EQ(html.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.out.find("<title>customer.dat</title>"), std::string::npos);
  // The page contains the SVG picture unchanged, so both formats come to the same drawing.
  EXPECT_NE(html.out.find(svg.out), std::string::npos);
  // Markup in texts is escaped; text and ansi are today's forms.
  std::string text = Run({"dump", "customer.dat"}).out;
  // The new text is padded with five blanks to the 14 characters of the old one, so the field
  // keeps its width.
  text.replace(text.find("CUSTOMER ENTRY"), 14, "A<B & C>D     ");
  WriteFileBytes("marked.txt", text);
  ASSERT_EQ(Run({"import", "marked.txt", "marked.dat"}).exitCode, 0);
  const std::string marked = Run({"show", "marked.dat", "--format=svg"}).out;
  // The words A<B and & are separate elements, each escaped on its own. The raw form must not turn
  // up anywhere, or the picture would not be well-formed.
  EXPECT_NE(marked.find(">A&lt;B</text>"), std::string::npos);
  EXPECT_NE(marked.find(">&amp;</text>"), std::string::npos);
  EXPECT_EQ(marked.find("A<B"), std::string::npos);
  EXPECT_EQ(Run({"show", "customer.dat", "--format=text"}).out, Run({"show", "customer.dat", "--color=never"}).out);
  EXPECT_EQ(Run({"show", "customer.dat", "--format=ansi"}).out, Run({"show", "customer.dat", "--color=always"}).out);
  // An unknown format is wrong usage, code 2, and the message lists the accepted ones.
  CliResult bad = Run({"show", "customer.dat", "--format=png"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "talvor: show: --format is ansi, text, svg or html (try 'talvor --help')\n");
}

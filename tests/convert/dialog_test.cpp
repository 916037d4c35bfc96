// Alt-T from the keyboard, on real files in a private directory.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "convert/convert.h"
#include "design/editor.h"
#include "fixture.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {
using V = std::vector<std::string>;

// Only these four lines are filled, so the header and each object give exactly one line of output.
const TemplateLines kTemplate =
    MakeTemplate({{2, "\\HEADER"}, {6, "\\box <<r1>>,<<c1>>"}, {11, "\\say <<var>>"},
                  {26, "\\get <<var>>"}});

// Runs ConvertDesign on scripted keys against one small design and the template t.tem.
// Outcome::Returned means the dialog ended by itself; Outcome::ScriptDry means it was still
// waiting for a key when the script ran out, which leaves its prompt or message on the screen to
// be looked at.
struct ConvertDialog : ::testing::Test {
  // Built before SetUp runs, so the relative names there and in the tests fall in this directory.
  ScopedWorkDir work;
  void SetUp() override {
    WriteFileBytes("t.tem", TemplateText(kTemplate));
    Fresh();
  }
  // A run that stops inside a dialog leaves that dialog's state behind: the
  // next run starts afresh.
  static void Fresh() {
    FreshEditor();
    AddBox(1, 1, 3, 10, false);
    AddSay(5, 1, "hello");
    // The GET on row 7 is added before the one on row 6, so the two orders differ: a, b by screen
    // place and b, a by GET order. A test can tell from the output which was used.
    AddGet(7, 1, {.var = "b"});
    AddGet(6, 1, {.var = "a"});
  }
  Outcome Convert(std::initializer_list<KeyArg> keys) { return RunCall(ConvertDesign, Keys(keys)); }
};
}  // namespace

// The answer to the first question decides the order, and a small letter counts too. No fresh
// start is needed between the runs, as the first one returned.
TEST_F(ConvertDialog, WritesTheOutputFileInTheChosenOrder) {
  EXPECT_EQ(Convert({'Y', "t", key::Enter, "screen.out", key::Enter}).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("screen.out"), "HEADER\r\nbox  0, 0\r\nsay hello\r\nget a\r\nget b\r\n");
  EXPECT_EQ(Convert({'n', "t", key::Enter, "order.out", key::Enter}).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("order.out"), "HEADER\r\nbox  0, 0\r\nsay hello\r\nget b\r\nget a\r\n");
  EXPECT_EQ(DirectoryNames("."), (V{"order.out", "screen.out", "t.tem"}));  // no temporary file left
}

// Each script stops one question later than the last, so the prompt it checks is the one left
// waiting.
TEST_F(ConvertDialog, ShowsTheQuestionsAndPrompts) {
  Convert({});
  EXPECT_TRUE(ShowsAnywhere("Use Screen Coordinates to determine output order (Y/N): "));
  Fresh();
  Convert({'Y'});
  EXPECT_TRUE(ShowsAnywhere("Enter template:"));
  Fresh();
  Convert({'Y', "t", key::Enter});
  EXPECT_TRUE(ShowsAnywhere("Enter outfile:")) << ScreenDump();
}

TEST_F(ConvertDialog, OverwriteOnlyAfterYes) {
  WriteFileBytes("out", "precious");
  Convert({'Y', "t", key::Enter, "out", key::Enter});
  EXPECT_TRUE(ShowsAnywhere("File Exists - Overwrite (Y/N): "));
  Fresh();
  // The file exists in each round, so the question comes up again each time; the two refusals and
  // Esc must all leave its bytes alone.
  for (uint8_t answer : {static_cast<uint8_t>('N'), static_cast<uint8_t>('n'), key::Esc}) {
    EXPECT_EQ(Convert({'Y', "t", key::Enter, "out", key::Enter, answer}).kind, Outcome::Returned);
    EXPECT_EQ(ReadFileBytes("out"), "precious");
  }
  // Mode 0640 differs from the 0644 a new file gets under a umask of 022, so a replacement made
  // with default permissions would show there.
  fs::permissions("out", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Convert({'Y', "t", key::Enter, "out", key::Enter, 'y'}).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("out"), "HEADER\r\nbox  0, 0\r\nsay hello\r\nget a\r\nget b\r\n");
  // The replaced file keeps its permissions.
  EXPECT_EQ(fs::status("out").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Each script gives up at a different point. The dialog must then return by itself, leave t.tem as
// the sole file and put back all 25 by 80 cells it drew over.
TEST_F(ConvertDialog, CancelsWriteNothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
  } cases[] = {
      {"Esc at the question", Keys({key::Esc})},
      {"empty template name", Keys({'Y', key::Enter})},
      {"Esc at the template name", Keys({'Y', "t", key::Esc})},
      {"empty output name", Keys({'Y', "t", key::Enter, key::Enter})},
      {"Esc at the output name", Keys({'Y', "t", key::Enter, "x.out", key::Esc})},
      {"Esc in the picker", Keys({'Y', "*", key::Enter, key::Esc})},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so a cell left wrong by one case is not reported again for the
    // next.
    const SavedScreen before = [] {
      SavedScreen s;
      SaveScreen(s);
      return s;
    }();
    EXPECT_EQ(RunCall(ConvertDesign, c.keys).kind, Outcome::Returned) << c.what;
    EXPECT_EQ(DirectoryNames("."), (V{"t.tem"})) << c.what;
    SavedScreen after;
    SaveScreen(after);
    EXPECT_TRUE(std::equal(&before.cells[0][0], &before.cells[0][0] + 25 * 80, &after.cells[0][0]))
        << c.what << "\n" << ScreenDump();
  }
}

// Each case runs with a growing script: first up to the message, then past it with a space, and
// for a template name once more with Esc. For "bad" that is 5 keys, then 6, then 7.
TEST_F(ConvertDialog, RefusalsShowTheirMessageAndWriteNothing) {
  WriteFileBytes("bad.tem", "only one line\n");
  fs::create_directory("sub.tem");
  ASSERT_EQ(mkfifo("pipe.tem", 0644), 0);
  fs::create_symlink("/dev/zero", "zero.tem");
  struct Case {
    const char* name;
    const char* outName;
    const char* message;
  } cases[] = {
      {"missing", "x.out", "File not found"},
      {"sub", "x.out", "File not found (Not a regular file)"},  // a directory is no template
      // Neither a pipe nobody writes to nor an endless device may hang the editor.
      {"pipe", "x.out", "File not found (Not a regular file)"},
      {"zero", "x.out", "File not found (Not a regular file)"},
      {"bad", "x.out", "Not a template file"},
      {"t", "nodir/x.out", "Invalid Filename"},
      {"t", "sub.tem", "Invalid Filename (Not a regular file)"},  // a directory: no overwrite question
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> keys = Keys({'Y', c.name, key::Enter});
    // rfind with position 0 matches only at the start, so this asks whether the message concerns
    // the output name. Those cases need a second name typed; the others are refused at the
    // template.
    if (std::string(c.message).rfind("Invalid Filename", 0) == 0) {
      std::vector<uint8_t> more = Keys({c.outName, key::Enter});
      keys.insert(keys.end(), more.begin(), more.end());
      if (fs::exists(c.outName) && !fs::is_directory(c.outName)) keys.push_back('Y');
    }
    // The message waits for a key, so the script runs dry with it still on the screen.
    EXPECT_EQ(RunCall(ConvertDesign, keys).kind, Outcome::ScriptDry) << c.name;
    EXPECT_TRUE(ShowsAnywhere(c.message)) << c.name << "\n" << ScreenDump();
    Fresh();
    keys.push_back(' ');
    // A wrong template is asked for again, offered for mending; Esc leaves.
    if (std::string(c.message).rfind("Invalid Filename", 0) != 0) {
      EXPECT_EQ(RunCall(ConvertDesign, keys).kind, Outcome::ScriptDry) << c.name;
      // The prompt offers the name with its extension added, "missing" as "missing.tem", so
      // matching the typed part is enough.
      EXPECT_TRUE(ShowsAnywhere("Enter template:" + std::string(c.name))) << c.name << "\n" << ScreenDump();
      Fresh();
      keys.push_back(key::Esc);
    }
    // A refused output name ends the dialog after the space, without asking again; a refused
    // template name needs the Esc as well.
    EXPECT_EQ(RunCall(ConvertDesign, keys).kind, Outcome::Returned) << c.name;
    EXPECT_EQ(DirectoryNames("."), (V{"bad.tem", "pipe.tem", "sub.tem", "t.tem", "zero.tem"})) << c.name;
  }
}

TEST_F(ConvertDialog, TemplateNamesAndThePicker) {
  fs::create_directory("lib");
  WriteFileBytes("lib/b.tem", TemplateText(MakeTemplate({{2, "\\from b"}})));
  WriteFileBytes("lib/a.tem", TemplateText(MakeTemplate({{2, "\\from a"}})));
  WriteFileBytes("lib/a.txt", "not offered");
  WriteFileBytes("plain.txt", TemplateText(MakeTemplate({{2, "\\plain"}})));
  // The picker's window: columns 33 to 47, rows 10 to 15, titled "Files".
  Convert({'Y', "lib/", key::Enter});
  // CharAt takes the column first and then the row, the other way round from AddSay and AddBox.
  EXPECT_EQ(CharAt(33, 10), Cp437("╔")[0]) << ScreenDump();
  EXPECT_EQ(CharAt(47, 15), Cp437("╝")[0]);
  EXPECT_NE(ScreenRow(10).find("Files"), std::string::npos);
  Fresh();
  struct Case {
    // For "lib/" the picker opens on a.tem, though b.tem was written first, so Enter alone takes a
    // and one Down takes b. "lib/b" names a file and opens no picker.
    std::vector<uint8_t> pick;  // typed name, then the keys for the picker
    const char* output;
  } cases[] = {
      {Keys({"plain.txt", key::Enter}), "plain\r\n"},  // a name with a dot is taken as it is
      {Keys({"lib/", key::Enter, key::Enter}), "from a\r\n"},
      {Keys({"lib\\", key::Enter, key::Down, key::Enter}), "from b\r\n"},
      {Keys({"lib/*", key::Enter, key::Down, key::Enter}), "from b\r\n"},
      {Keys({"lib/b", key::Enter}), "from b\r\n"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> keys = Keys({'Y'});
    keys.insert(keys.end(), c.pick.begin(), c.pick.end());
    std::vector<uint8_t> rest = Keys({"out", key::Enter});
    keys.insert(keys.end(), rest.begin(), rest.end());
    // From the second case on, "out" is left from the case before, and the overwrite question
    // needs its own key.
    if (fs::exists("out")) keys.push_back('Y');
    EXPECT_EQ(RunCall(ConvertDesign, keys).kind, Outcome::Returned) << c.output;
    EXPECT_EQ(ReadFileBytes("out"), c.output);
  }
}

TEST_F(ConvertDialog, TemplateAndOutputNamesLongerThanTheirField) {
  // The directories alone make 60 + 1 + 40 + 1 = 102 characters, more than the 80 columns of the
  // screen. A name cut to what is visible would not reach the files.
  const std::string dirs = std::string(60, 't') + "/" + std::string(40, 'u') + "/";
  ASSERT_TRUE(fs::create_directories(dirs));
  WriteFileBytes(dirs + "long.tem", TemplateText(kTemplate));
  EXPECT_EQ(Convert({'Y', dirs + "long", key::Enter, dirs + "screen.out", key::Enter}).kind,
            Outcome::Returned);
  EXPECT_EQ(ReadFileBytes(dirs + "screen.out"),
            "HEADER\r\nbox  0, 0\r\nsay hello\r\nget a\r\nget b\r\n");
}

TEST_F(ConvertDialog, OutputNameTakesABackslashAsADirectorySeparator) {
  fs::create_directory("out");
  EXPECT_EQ(Convert({'Y', "t", key::Enter, "out\\screen.prg", key::Enter}).kind, Outcome::Returned);
  EXPECT_EQ(ReadFileBytes("out/screen.prg"), "HEADER\r\nbox  0, 0\r\nsay hello\r\nget a\r\nget b\r\n");
  // A file whose name held the backslash itself would be listed here beside the directory.
  EXPECT_EQ(DirectoryNames("."), (V{"out", "t.tem"}));
  // The overwrite question sees the same file.
  Convert({'Y', "t", key::Enter, "out\\screen.prg", key::Enter});
  EXPECT_TRUE(ShowsAnywhere("File Exists - Overwrite (Y/N): ")) << ScreenDump();
}

// A file size limit stands in for a full disk. The output is 120 bytes against a limit of 40, so
// the write breaks off partway, and neither the old file nor the directory listing may show a
// trace of it.
TEST_F(ConvertDialog, AFailedWriteSaysSoAndLeavesTheOldFile) {
  WriteFileBytes("out", "old contents");
  AddSay(20, 1, std::string(70, 'x'));  // output longer than the limit below
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // Lowering just the soft limit lets the process raise it again afterwards.
  small.rlim_cur = 40;
  // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG,
  // whose text is the "File too large" expected below.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Outcome o = Convert({'Y', "t", key::Enter, "out", key::Enter, 'Y'});
  // The limit is lifted before the handler comes back, so no write can meet the small limit with
  // the default action in force. Both come before the checks, which may write output of their own.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(o.kind, Outcome::ScriptDry);
  EXPECT_TRUE(ShowsAnywhere("Output not written: File too large")) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("out"), "old contents");
  EXPECT_EQ(DirectoryNames("."), (V{"out", "t.tem"}));
}

TEST_F(ConvertDialog, AltTReturnsToTheRestingEditor) {
  Design.CursorRow = 12, Design.CursorCol = 40;
  GotoCell(40, 12);
  // Draws the cell as the resting editor shows its cursor, inverted. It has to precede SaveScreen,
  // since the same picture is expected after Alt-T.
  InvertCell();
  SavedScreen before;
  SaveScreen(before);
  // Here the keys go to the editor, not straight to ConvertDesign. It takes up its loop again
  // after the conversion, so the script runs dry and does not return.
  EXPECT_EQ(RunMore(Keys({key::AltT, 'Y', "t", key::Enter, "o", key::Enter})).kind,
            Outcome::ScriptDry);
  EXPECT_EQ(ReadFileBytes("o"), "HEADER\r\nbox  0, 0\r\nsay hello\r\nget a\r\nget b\r\n");
  EXPECT_FALSE(CursorVisible);
  EXPECT_EQ(WhereCol(), 40);
  EXPECT_EQ(WhereRow(), 12);
  SavedScreen after;
  SaveScreen(after);
  EXPECT_TRUE(std::equal(&before.cells[0][0], &before.cells[0][0] + 25 * 80, &after.cells[0][0]))
      << ScreenDump();
  EXPECT_EQ(CheckModelInvariants(), "");
}

TEST_F(ConvertDialog, ReplacingFollowsLinksAndLeavesDevicesInPlace) {
  std::string error;
  WriteFileBytes("real", "old");
  fs::create_symlink("real", "link");
  // The new bytes must land in "real". Replacing the name "link" itself would turn the link into a
  // plain file and leave "real" old.
  EXPECT_EQ(WriteFileReplacing("link", "new", error), WriteOutcome::Written) << error;
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_EQ(ReadFileBytes("real"), "new");

  // A pipe takes the bytes and stays a pipe.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // Opened without blocking, as no writer exists yet. With a reader in place the writer's open
  // does not wait either, and the 7 bytes stay in the pipe until they are read.
  const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFileReplacing("pipe", "through", error), WriteOutcome::Written) << error;
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "through");
  close(reader);
  EXPECT_TRUE(fs::is_fifo("pipe"));

  // The umask belongs to the whole process, so it is fixed for this one write and then put back. A
  // new file asks for 0666, and 022 taken from that leaves 0644.
  const mode_t mask = umask(022);
  EXPECT_EQ(WriteFileReplacing("fresh", "x", error), WriteOutcome::Written) << error;
  umask(mask);
  EXPECT_EQ(fs::status("fresh").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(DirectoryNames("."), (V{"fresh", "link", "pipe", "real", "t.tem"}));
}

// <<var:id>> asks for the variable's name as an identifier, and "->" offers nothing to make one
// from. The message comes right after the template name, before an output name is asked for, and
// the key that clears it ends the dialog.
TEST_F(ConvertDialog, ANameNoIdentifierCanStandForIsToldAndNothingIsWritten) {
  WriteFileBytes("id.tem", TemplateText(MakeTemplate({{26, "\\int <<var:id>>;"}})));
  AddGet(9, 1, {.var = "->"});
  std::vector<uint8_t> keys = Keys({'Y', "id", key::Enter});
  EXPECT_EQ(RunCall(ConvertDesign, keys).kind, Outcome::ScriptDry);
  EXPECT_TRUE(ShowsAnywhere("\"->\" cannot be an identifier")) << ScreenDump();
  keys.push_back(' ');
  Fresh();
  // Fresh has rebuilt the design without this GET, so it must be added again or the second run
  // would succeed.
  AddGet(9, 1, {.var = "->"});
  EXPECT_EQ(RunCall(ConvertDesign, keys).kind, Outcome::Returned);
  EXPECT_EQ(DirectoryNames("."), (V{"id.tem", "t.tem"}));
}

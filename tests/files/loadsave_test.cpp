// Alt-L, Alt-F and Alt-X through the keyboard, on real files in a private directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "console/console.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "files/screencodec.h"
#include "files/screenfile.h"
#include "files_fixture.h"
#include "harness.h"

namespace {

using Files = ff::InTempDir;

// What must hold whenever a command has ended.
std::string Settled() {
  // The first broken rule comes back as text and an empty string means none, so
  // `EXPECT_EQ(Settled(), "")` prints the reason when it fails.
  if (std::string p = CheckModelInvariants(); !p.empty()) return p;
  if (CursorVisible) return "hardware cursor visible";
  if (ColorStackDepth != 0) return "colour stack not empty";
  if (WhereCol() != Design.CursorCol || WhereRow() != Design.CursorRow)
    return "console cursor away from the design cursor";
  return "";
}

// A run that ends while a message waits shows it; the same run once more with
// a key for the message shows what the command leaves behind.
void ExpectMessage(const std::function<void()>& setup, std::vector<uint8_t> keys,
                   const std::string& text) {
  // RunMore goes on with whatever is in memory, so setup runs before each of the two runs;
  // otherwise the second would start with the message of the first still waiting.
  setup();
  RunMore(keys);
  EXPECT_TRUE(ShowsMessage(text)) << ScreenDump();
  setup();
  keys.push_back(' ');
  // The run must still end for want of keys: the added space closes the message and the editor
  // then waits for more input.
  EXPECT_EQ(RunMore(keys).kind, Outcome::ScriptDry);
  EXPECT_FALSE(ShowsMessage(text)) << ScreenDump();
  EXPECT_EQ(Settled(), "");
}

// A design with one literal SAY, written by the encoder to `name`, then a
// fresh editor. The text tells the files apart once loaded.
void WriteSayFile(const std::string& name, const std::string& text, int version = 2) {
  FreshEditor();
  ff::Say(1, 5, 10, text);
  std::string bytes;
  // A fatal assertion in a helper returns from the helper alone. The calling test goes on, without
  // the file.
  ASSERT_TRUE(EncodeScreenFile(TheDesign, version, bytes));
  WriteFileBytes(name, bytes);
  FreshEditor();
}

// The three GETs are added as slots 9, 5 and 2, against slot order, so a file that keeps the order
// loads as 9, 5, 2 and one that loses it as 2, 5, 9. The home and start values are all nonzero, so
// a format that drops them shows up as 0. Five objects in all: a box, three GETs and a SAY.
void BuildOrderedDesign() {
  ff::Box(1, 2, 2, 15, 40, true, 14, 1);
  ff::Get(9, 4, 5, "NINE", 6);
  ff::Get(5, 6, 5, "FIVE", 6);
  ff::Get(2, 8, 5, "TWO", 6);
  ff::Say(3, 4, 20, "literal", 10, 2);
  Design.HomeRow = 3;
  Design.HomeCol = 4;
  Design.StartRow = 7;
  Design.StartCol = 8;
  Design.CursorRow = 8;
  Design.CursorCol = 9;
  RedrawDesign();
}

// A copy of the whole screen, held by value so that later runs, which draw into the shared Screen,
// can't change it. Cells are compared as raw bytes, so a difference in anything a cell stores
// counts, not just in its character.
struct Screenshot {
  Cell cells[kScreenRows][kScreenCols];
};
Screenshot Shot() {
  Screenshot s;
  std::memcpy(s.cells, Screen, sizeof s.cells);
  return s;
}
bool SameScreen(const Screenshot& a) { return std::memcmp(a.cells, Screen, sizeof a.cells) == 0; }

// Each script ends with the prompt still open. CharAt counts columns from 1 while the string of
// ScreenRow starts at index 0, so substr(12) begins at column 13, just inside the corner at column
// 12. Inside the frame lie columns 13 to 67, 55 cells: 15 for the prompt text and 40 for the
// field.
TEST_F(Files, PromptsAreFramedCentredFortyWide) {
  RunEditor(Keys({key::AltL}));
  EXPECT_EQ(ScreenRow(13).substr(12, 15), "Enter filename:") << ScreenDump();
  EXPECT_EQ(CharAt(12, 12), Cp437("╔")[0]);
  EXPECT_EQ(CharAt(68, 14), Cp437("╝")[0]);
  RunEditor(Keys({key::AltF}));
  EXPECT_EQ(ScreenRow(13).substr(12, 15), "Enter Filename:");
  RunEditor(Keys({key::AltX}));
  EXPECT_EQ(ScreenRow(13).substr(12, 15), "Enter Filename:");
}

TEST_F(Files, SavedDesignComesBackWithItsOrderAndCoordinatesInVersion2) {
  BuildOrderedDesign();
  const Screenshot before = Shot();
  std::string want;
  // Encoded before the save, so the file is compared with the design as it was before the command
  // ran.
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, want));
  RunMore(Keys({key::AltF, "two.dat", key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(SameScreen(before)) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("two.dat"), want);
  EXPECT_EQ(Listing(), "two.dat");  // no temporary file left behind

  RunEditor(Keys({key::AltL, "two.dat", key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(SameScreen(before)) << ScreenDump();
  // Positions count from 1: three GETs fill 1 to 3, which leaves 4 as the next.
  EXPECT_EQ(GetOrder.NextPosition, 4);
  EXPECT_EQ(GetOrder.Entries[1], 9);
  EXPECT_EQ(GetOrder.Entries[2], 5);
  EXPECT_EQ(GetOrder.Entries[3], 2);
  EXPECT_EQ(Design.HomeCol, 4);
  EXPECT_EQ(Design.StartRow, 7);
  EXPECT_EQ(Design.CursorRow, 8);
}

TEST_F(Files, Version1FileSaysSoAndLoadsItsGetsInSlotOrder) {
  BuildOrderedDesign();
  const Screenshot before = Shot();
  RunMore(Keys({key::AltX, "one.dat", key::Enter}));
  // 108 bytes before the objects, 354 for each of the three GETs, 8 for the box and 88 for the
  // SAY: 1266 in all.
  EXPECT_EQ(ReadFileBytes("one.dat").size(), 108u + 3 * 354 + 8 + 88);
  // Saving in version 1 changes nothing in memory.
  EXPECT_EQ(GetOrder.Entries[1], 9);
  EXPECT_EQ(Design.HomeRow, 3);

  RunEditor(Keys({key::AltL, "one.dat", key::Enter}));
  EXPECT_TRUE(ShowsMessage("This is a version 1 file, to save as version 1 use Alt-X")) << ScreenDump();
  // NINE is the GET on row 4. While the notice waits for its key the loaded design must not be on
  // the screen yet.
  EXPECT_EQ(ScreenRow(4).find("NINE"), std::string::npos) << "design drawn before the message";
  RunEditor(Keys({key::AltL, "one.dat", key::Enter, ' '}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(SameScreen(before)) << ScreenDump();
  EXPECT_EQ(GetOrder.Entries[1], 2);
  EXPECT_EQ(GetOrder.Entries[2], 5);
  EXPECT_EQ(GetOrder.Entries[3], 9);
  // Slot 9 was first in the order when saved and is now last, because version 1 keeps no order and
  // the GETs are taken by rising slot: 2, 5, 9.
  EXPECT_EQ(ObjectTable[9].OrderPosition, 3);
  EXPECT_EQ(Design.HomeRow, 0);
  EXPECT_EQ(Design.StartCol, 0);
}

void FreshWithDesign() {
  FreshEditor();
  BuildOrderedDesign();
}

TEST_F(Files, AFileThatCannotBeLoadedLeavesTheDesignAndTheScreenAsTheyWere) {
  BuildOrderedDesign();
  std::string good;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, good));
  WriteFileBytes("empty.dat", "");
  WriteFileBytes("text.dat", "hello");
  // The start of the file is whole, so it still passes for a screen file; the missing 40 bytes at
  // the end make it a damaged one.
  WriteFileBytes("cut.dat", good.substr(0, good.size() - 40));
  WriteFileBytes("cutv1.dat", "\x6F\x00\x01\x01");
  ASSERT_EQ(mkfifo("fifo.dat", 0644), 0);
  ASSERT_EQ(mkdir("sub", 0755), 0);
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"nothere.dat", "File not found"},
      // Neither a directory nor a pipe is a file to read; the pipe must not hang.
      {"sub", "File not found (Not a regular file)"},
      {"fifo.dat", "File not found (Not a regular file)"},
      {"/dev/zero", "File not found (Not a regular file)"},
      {"empty.dat", "This is not a screen file"},
      {"text.dat", "This is not a screen file"},
      {"cut.dat", "This screen file is damaged"},
      {"cutv1.dat", "This screen file is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectMessage(FreshWithDesign, Keys({key::AltL, c.name, key::Enter}), c.message);
    FreshWithDesign();
    const Screenshot before = Shot();
    // A copy of the whole model, since the load works on TheDesign itself. Both are encoded
    // afterwards and compared as file bytes.
    const DesignModel design = TheDesign;
    RunMore(Keys({key::AltL, c.name, key::Enter, ' '}));
    EXPECT_TRUE(SameScreen(before)) << ScreenDump();
    std::string now, was;
    ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, now));
    ASSERT_TRUE(EncodeScreenFile(design, 2, was));
    EXPECT_EQ(now, was);
    // The encoded bytes can't show a change here: an empty design takes 113 bytes, too few to hold
    // a map of the screen's cells.
    EXPECT_EQ(std::memcmp(design.Occupancy, OccupancyMap, sizeof OccupancyMap), 0);
  }
}

TEST_F(Files, ObjectsThatCannotBePlacedAreLeftOutWithOneMessage) {
  // Two SAYs on the same cells and one past the right edge; a box stays.
  ff::Bytes x;
  // A version 1 file made by hand: the header, the flags for slots 1 to 4, then one record for
  // each of them in slot order. A record starts with top, bottom, left and right.
  x.bs({0x6F, 0, 1, 1, 0, 7, 7, 0}).flags({1, 2, 3, 4});
  x.bs({2, 6, 2, 30, 7, 0, 'B', 1});
  x.bs({4, 4, 5, 9, 7, 0, 'S', 'S'}).f("first", 80);
  // Columns 7 to 12 on row 4 meet columns 5 to 9 of the SAY before it, at 7 to 9. The earlier slot
  // is placed first and keeps the cells.
  x.bs({4, 4, 7, 12, 7, 0, 'S', 'S'}).f("second", 80);
  // Five characters from column 78 would end at 82, past column 80.
  x.bs({9, 9, 78, 82, 7, 0, 'S', 'S'}).f("third", 80);
  WriteFileBytes("bad.dat", x.s);
  // The first key closes the version 1 notice.
  ExpectMessage(FreshEditor, Keys({key::AltL, "bad.dat", key::Enter, ' '}),
                "Some objects could not be placed and were left out");
  // The box and "first" remain. The SAY lies inside the box, clear of its frame, so the two don't
  // collide.
  EXPECT_EQ(ObjectsInUse(), 2);
  EXPECT_EQ(ScreenRow(4).substr(4, 5), "first");
  EXPECT_FALSE(ShowsAnywhere("second"));
}

TEST_F(Files, EscOrAnEmptyNameChangesNothing) {
  BuildOrderedDesign();
  const Screenshot before = Shot();
  RunMore(Keys({DropChanges(key::AltL), key::Esc}));
  RunMore(Keys({DropChanges(key::AltL), key::Enter}));
  RunMore(Keys({key::AltF, key::Esc}));
  // A name of nothing but blanks counts as empty.
  RunMore(Keys({key::AltX, "   ", key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(SameScreen(before));
  EXPECT_EQ(ObjectsInUse(), 5);
  EXPECT_EQ(Listing(), "");
}

TEST_F(Files, OverwriteIsAskedAndOnlyYesReplacesTheFile) {
  struct Case {
    uint8_t answer;
    bool replaced;
  } cases[] = {{'N', false}, {'n', false}, {key::Esc, false}, {'y', true}};
  WriteFileBytes("keep.dat", "precious");
  RunEditor(Keys({key::AltF, "keep.dat", key::Enter}));
  EXPECT_TRUE(ShowsMessage("File Exists - Overwrite (Y/N): ")) << ScreenDump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Written anew for each answer, so no case depends on what the one before left.
    WriteFileBytes("keep.dat", "precious");
    RunEditor(Keys({key::AltF, "keep.dat", key::Enter, c.answer}));
    EXPECT_EQ(Settled(), "");
    // 113 bytes is an empty design in version 2, and 8 is the length of "precious".
    EXPECT_EQ(ReadFileBytes("keep.dat").size(), c.replaced ? 113u : 8u);
    EXPECT_EQ(Listing(), "keep.dat");
  }
}

TEST_F(Files, NamesThatCannotBeCreatedAreInvalid) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  // A missing directory, a name that is itself a directory, and the same with a trailing slash.
  for (const char* name : {"nodir/x.dat", "sub", "sub/"}) {
    SCOPED_TRACE(name);
    ExpectMessage(FreshEditor, Keys({key::AltF, name, key::Enter}), "Invalid Filename");
  }
  EXPECT_EQ(Listing(), "sub");
}

// A write that fails half-way (here: the file size limit) keeps the old file
// whole and leaves no temporary file.
TEST_F(Files, AFailedWriteKeepsTheOldFile) {
  WriteFileBytes("keep.dat", "precious");
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // return an error, which the save can then report.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  struct rlimit was;
  getrlimit(RLIMIT_FSIZE, &was);
  struct rlimit small = was;
  // The design needs 1277 bytes, so the write is stopped part of the way. An empty design, at 113
  // bytes, would fit, which is why the setup is FreshWithDesign. The hard limit stays as it was,
  // so the soft one can be raised again without privileges.
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  ExpectMessage(FreshWithDesign, Keys({key::AltF, "keep.dat", key::Enter, 'Y'}),
                "Could not write file");
  setrlimit(RLIMIT_FSIZE, &was);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(ReadFileBytes("keep.dat"), "precious");
  EXPECT_EQ(Listing(), "keep.dat");
}

TEST_F(Files, ReplacingKeepsPermissionsAndSymbolicLinks) {
  // A fixed mask makes the mode of a new file predictable: 0666 without 022 is 0644.
  const mode_t oldMask = umask(022);
  WriteFileBytes("real.dat", "old");
  ASSERT_EQ(chmod("real.dat", 0640), 0);
  ASSERT_EQ(symlink("real.dat", "link.dat"), 0);
  RunEditor(Keys({key::AltF, "link.dat", key::Enter, 'Y'}));
  RunMore(Keys({key::AltF, "new.dat", key::Enter}));
  umask(oldMask);
  struct stat st;
  // lstat looks at the link itself, where stat would follow it to real.dat. The size of 113
  // checked below shows that the new bytes went through the link.
  ASSERT_EQ(lstat("link.dat", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat("real.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_size, 113);
  ASSERT_EQ(stat("new.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(Listing(), "link.dat new.dat real.dat");
}

TEST_F(Files, AFileWeMayNotWriteIsNotReplaced) {
  WriteFileBytes("locked.dat", "precious");
  ASSERT_EQ(chmod("locked.dat", 0444), 0);
  if (geteuid() != 0) {
    ExpectMessage(FreshEditor, Keys({key::AltF, "locked.dat", key::Enter, 'Y'}), "Invalid Filename");
    EXPECT_EQ(ReadFileBytes("locked.dat"), "precious");
    return;
  }
  // Root may write any file, so the save runs in a child that is not root.
  ASSERT_EQ(chmod(".", 0777), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    FreshEditor();
    RunMore(Keys({key::AltF, "locked.dat", key::Enter, 'Y'}));
    // _exit skips the cleanup of the test program, so the child neither removes the shared
    // directory nor reports results of its own. The exit status is all the parent learns from it.
    _exit(ShowsMessage("Invalid Filename") && ReadFileBytes("locked.dat") == "precious" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced or no message; 2: could not drop root";
  EXPECT_EQ(ReadFileBytes("locked.dat"), "precious");
}

// A save that cannot be made safely names the reason, and the old file and the link stay.
TEST_F(Files, ASaveThatCannotBeMadeSafelySaysWhy) {
  std::filesystem::create_symlink("nowhere/x.dat", "lost.dat");
  // The link is a name that exists, so the overwrite question comes first.
  ExpectMessage(FreshEditor, Keys({key::AltF, "lost.dat", key::Enter, 'Y'}),
                "Link points into a missing directory");
  EXPECT_TRUE(std::filesystem::is_symlink("lost.dat"));

  ASSERT_EQ(mkdir("ro", 0755), 0);
  WriteFileBytes("ro/keep.dat", "precious");
  ASSERT_EQ(chmod(".", 0777), 0);
  if (geteuid() == 0) {
    // The child will own both the directory and the file, so what stops it is the missing write
    // permission on the directory, not somebody else's file.
    ASSERT_EQ(chown("ro", 65534, 65534), 0);
    ASSERT_EQ(chown("ro/keep.dat", 65534, 65534), 0);
  }
  ASSERT_EQ(chmod("ro", 0555), 0);
  // Root may write into any directory, so the save runs in a child that is not root.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    FreshEditor();
    RunMore(Keys({key::AltF, "ro/keep.dat", key::Enter, 'Y'}));
    _exit(ShowsMessage("Invalid Filename (Directory is not writable)") && ReadFileBytes("ro/keep.dat") == "precious" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Entries can't be removed from a directory without write permission, so the mode is put back
  // before the checks that may end the test.
  chmod("ro", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced or no message; 2: could not drop root";
  EXPECT_EQ(ReadFileBytes("ro/keep.dat"), "precious");
}

// Longer than the 40-cell field: saved and loaded under exactly the name typed.
TEST_F(Files, AHundredAndTwentyCharacterPathIsSavedAndLoaded) {
  // 50 + 1 + 50 + 1 characters of directories, then 14 + 4 for the file name: 120.
  const std::string dirs = std::string(50, 'd') + "/" + std::string(50, 'e') + "/";
  ASSERT_TRUE(std::filesystem::create_directories(dirs));
  const std::string path = dirs + std::string(14, 'f') + ".dat";
  ASSERT_EQ(path.size(), 120u);
  BuildOrderedDesign();
  const Screenshot before = Shot();
  std::string want;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, want));
  RunMore(Keys({key::AltF, path, key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_EQ(ReadFileBytes(path), want);
  EXPECT_EQ(DirectoryNames(dirs), (std::vector<std::string>{std::string(14, 'f') + ".dat"}));
  RunEditor(Keys({key::AltL, path, key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(SameScreen(before)) << ScreenDump();
}

TEST_F(Files, BackslashSeparatesDirectoriesToo) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  BuildOrderedDesign();
  RunMore(Keys({key::AltF, "sub\\saved.dat", key::Enter}));
  // The file must lie inside sub, not beside it under a name with a backslash. The same five
  // objects take 1277 bytes in version 2.
  EXPECT_EQ(ReadFileBytes("sub/saved.dat").size(), 113u + 3 + 3 * 355 + 8 + 88);
  RunEditor(Keys({key::AltL, "sub\\saved.dat", key::Enter}));
  EXPECT_EQ(ObjectsInUse(), 5);
}

// The picker sees the mask: the files it offers and the one loaded tell
// which mask it was given.
TEST_F(Files, LoneAsteriskPicksAmongDatFiles) {
  // a.txt comes before b.dat, so a picker given a plain "*" would list it and the second Enter
  // could load it. c.DAT shows that the case of the extension doesn't matter.
  WriteSayFile("a.txt", "from a.txt");
  WriteSayFile("b.dat", "from b.dat");
  WriteSayFile("c.DAT", "from c.DAT");
  RunEditor(Keys({key::AltL, "*", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("Files")) << ScreenDump();
  // The picker's window: columns 33 to 47, rows 10 to 15.
  EXPECT_EQ(CharAt(33, 10), Cp437("╔")[0]);
  EXPECT_EQ(CharAt(47, 15), Cp437("╝")[0]);
  EXPECT_TRUE(ShowsAnywhere("b.dat"));
  EXPECT_TRUE(ShowsAnywhere("c.DAT"));
  EXPECT_FALSE(ShowsAnywhere("a.txt"));
  // The first Enter ends the prompt, the second takes the entry the picker starts on.
  RunEditor(Keys({key::AltL, "*", key::Enter, key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(ShowsAnywhere("from b.dat")) << ScreenDump();
}

TEST_F(Files, MasksWithADotOrAQuestionMarkAreHandedOverUnchanged) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  // Not a .dat file, so it is found only if the mask isn't narrowed to that extension.
  WriteSayFile("sub/z.scr", "from z.scr");
  WriteSayFile("abc", "from abc");
  WriteSayFile("abc.dat", "from abc.dat");
  for (const char* mask : {"sub/*.*", "sub\\*.*"}) {
    SCOPED_TRACE(mask);
    RunEditor(Keys({key::AltL, mask, key::Enter, key::Enter}));
    EXPECT_EQ(Settled(), "");
    EXPECT_TRUE(ShowsAnywhere("from z.scr")) << ScreenDump();
  }
  RunEditor(Keys({key::AltL, "ab?", key::Enter}));
  EXPECT_FALSE(ShowsAnywhere("abc.dat")) << ScreenDump();
  RunEditor(Keys({key::AltL, "ab?", key::Enter, key::Enter}));
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(ShowsAnywhere("from abc")) << ScreenDump();
  // "from abc" is also the start of "from abc.dat", so the line above would pass with either file
  // loaded; this one tells them apart.
  EXPECT_FALSE(ShowsAnywhere("from abc.dat"));
}

TEST_F(Files, EscInThePickerOrNoMatchKeepsTheDesign) {
  WriteSayFile("b.dat", "from b.dat");
  BuildOrderedDesign();
  const Screenshot before = Shot();
  RunMore(Keys({DropChanges(key::AltL), "*", key::Enter, key::Esc}));
  // A mask that matches nothing says so.
  ExpectMessage([] { FreshEditor(); BuildOrderedDesign(); }, Keys({DropChanges(key::AltL), "*.xyz", key::Enter}), "No files found");
  // These checks see what the second run of ExpectMessage left. Its setup built the same design
  // again, so the earlier screenshot still applies.
  EXPECT_EQ(Settled(), "");
  EXPECT_TRUE(SameScreen(before)) << ScreenDump();
  EXPECT_EQ(ObjectsInUse(), 5);
}

}  // namespace

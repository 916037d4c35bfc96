// Screen files in the real program: save, quit, start again and load; the file
// picker; version 1 files and the overwrite question; GET order, home and
// start coordinates as they reach the file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../files/files_fixture.h"
#include "design/model.h"
#include "e2e_support.h"
#include "files/safewrite.h"
#include "files/screencodec.h"
#include "harness.h"
#include "paint.h"
#include "tmux.h"

namespace {

// A working directory that outlives the sessions started in it.
struct WorkDir {
  // Stays empty when mkdtemp fails.
  std::string path;
  WorkDir() {
    // A writable array, because mkdtemp replaces the six X's in place.
    char tmpl[] = "/tmp/talvor-files-e2e-XXXXXX";
    if (mkdtemp(tmpl)) path = tmpl;
  }
  ~WorkDir() {
    // With an error_code a failed removal is ignored; the throwing overload could end the test
    // process from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// The program in `dir`, from a shell that records its exit code in exit.txt.
TmuxOptions In(const WorkDir& dir) {
  TmuxOptions o;
  o.workdir = dir.path;
  // The shell outlives the program and writes the code relative to the working directory, where
  // Quit looks for it. The inner quotes keep a binary path with spaces in one piece.
  o.command = std::string("\"") + TALVOR_BINARY + "\"; echo $? > exit.txt";
  return o;
}

// Waits for the prompt before typing, as letters sent too early would reach the editor instead of
// the field. The tests pass "Enter Filename:" for the save keys and "Enter filename:" for the load
// key.
void Prompted(TmuxSession& s, const std::string& keyName, const std::string& prompt,
              const std::string& name) {
  s.Send({keyName});
  ASSERT_TRUE(s.WaitFor(prompt)) << s.Dump();
  s.Type(name);
  s.Send({"Enter"});
}

// The exit code the shell of In() recorded once the program ended; "" on timeout.
std::string ExitCode(const WorkDir& dir) {
  WaitForFile(dir / "exit.txt");
  return ReadFileBytes(dir / "exit.txt");
}

void Quit(TmuxSession& s, const WorkDir& dir) {
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Are you sure")) << s.Dump();
  s.Type("y");
  EXPECT_EQ(ExitCode(dir), "0\n");
  std::filesystem::remove(dir / "exit.txt");
}

// A design made in this process and written by the encoder: a single box, a
// SAY in it and three GETs A, B, C beside it.
void WriteDesign(const std::string& file, int version) {
  // The design lives in globals of the test process, which the encoder reads. They are reset
  // before the objects are made and again once the file is written; the program under test gets
  // nothing but the file.
  FreshEditor();
  // These helpers take row before column: a box from row 3, column 5 to row 9, column 40.
  ff::Box(1, 3, 5, 9, 40, false, 11, 1);
  ff::Say(2, 5, 8, "Customer", 14, 1);
  ff::Get(3, 5, 45, "A", 6);
  ff::Get(4, 6, 45, "B", 6);
  ff::Get(5, 7, 45, "C", 6);
  // The home test counts from this cursor: one down and two right of (12, 30) gives the 13 and 32
  // it expects.
  Design.CursorRow = 12;
  Design.CursorCol = 30;
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, version, bytes));
  WriteFileBytes(file, bytes);
  FreshEditor();
}

bool ShowsDesign(const TermScreen& scr) {
  // Text takes column, row and width, the reverse of the helpers in WriteDesign. One object of
  // each kind is checked; GET B fills its width of six as its name and five underscores.
  return scr.Text(5, 3, 1) == "┌" && scr.Text(8, 5, 8) == "Customer" && scr.Text(45, 6, 6) == "B_____";
}

TEST(FilesEndToEnd, SavedDesignComesBackAfterARestart) {
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  // Declared outside the block so that it survives the first session, which ends with the block
  // before the second one starts.
  TermScreen saved;
  {
    TmuxSession s(In(dir));
    Begin(s);
    // A double box from (3, 10) to (8, 40), drawn with the box command.
    PaintDoubleBox(s);
    // A failed ASSERT inside a helper returns from that helper alone, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    saved = s.WaitStill();

    Prompted(s, "M-f", "Enter Filename:", "mine.dat");
    ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return ScreenDiff(scr, saved).empty(); }))
        << s.Dump();
    Quit(s, dir);
  }
  ASSERT_EQ(ReadFileBytes(dir / "mine.dat").size(), 113u + 8);

  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "mine.dat");
  // The corner shows that the load has begun to paint; WaitStill then lets the rest arrive before
  // the whole screens are compared.
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Text(10, 3, 1) == "╔"; })) << s.Dump();
  EXPECT_EQ(ScreenDiff(s.WaitStill(), saved), "") << s.Dump();
  Quit(s, dir);
}

// Saving through links and into a directory that takes no new file: the link is
// kept and its target made, or the message says what stands in the way.
TEST(FilesEndToEnd, SavingThroughLinksAndIntoAReadOnlyDirectory) {
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  std::filesystem::create_directory(dir / "made");
  std::filesystem::create_symlink("made/new.dat", dir / "ahead.dat");
  std::filesystem::create_symlink("nowhere/new.dat", dir / "lost.dat");
  std::filesystem::create_directory(dir / "ro");
  WriteFileBytes(dir / "ro/kept.dat", "precious");
  // Root writes into any directory: the program then runs as nobody.
  TmuxOptions o = In(dir);
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
    ASSERT_EQ(chown((dir / "made").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown((dir / "ro").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown((dir / "ro/kept.dat").c_str(), 65534, 65534), 0);
    o.command = "setpriv --reuid=65534 --regid=65534 --clear-groups \"" + BinaryAnyoneCanRun() +
                "\"; echo $? > exit.txt";
  }
  ASSERT_EQ(chmod((dir / "ro").c_str(), 0555), 0);
  TmuxSession s(o);
  Begin(s);
  PaintDoubleBox(s);
  if (HasFatalFailure()) return;

  Prompted(s, "M-f", "Enter Filename:", "ahead.dat");
  ASSERT_TRUE(s.WaitFor("File Exists - Overwrite (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen&) { return ReadFileBytes(dir / "made/new.dat").size() == 121; }))
      << s.Dump();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "ahead.dat"));

  Prompted(s, "M-f", "Enter Filename:", "lost.dat");
  ASSERT_TRUE(s.WaitFor("File Exists - Overwrite (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("Link points into a missing directory")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("missing directory"); }));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "lost.dat"));

  Prompted(s, "M-f", "Enter Filename:", "ro/kept.dat");
  ASSERT_TRUE(s.WaitFor("File Exists - Overwrite (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("Invalid Filename (Directory is not writable)")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("read-only"); }));
  EXPECT_EQ(ReadFileBytes(dir / "ro/kept.dat"), "precious");
  chmod((dir / "ro").c_str(), 0755);
  Quit(s, dir);
}

TEST(FilesEndToEnd, AsteriskOpensThePickerOnDatFiles) {
  WorkDir dir;
  WriteDesign(dir / "made.dat", 2);
  WriteFileBytes(dir / "notes.txt", "not a design");
  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "*");
  ASSERT_TRUE(s.WaitFor("made.dat")) << s.Dump();
  TermScreen picker = s.WaitStill();
  EXPECT_TRUE(picker.Contains("Files"));
  EXPECT_FALSE(picker.Contains("notes.txt")) << s.Dump();
  // No arrow key is needed: the bar already stands on the first design file.
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();
  const TermScreen scr = s.WaitStill();
  EXPECT_FALSE(scr.Contains("made.dat"));
  EXPECT_EQ(scr.Text(45, 5, 6), "A_____");
  EXPECT_EQ(scr.At(8, 5).fg, AnsiOf(14));  // the SAY in its own colours
  Quit(s, dir);
}

TEST(FilesEndToEnd, ThePickerShowsANameBeyondAsciiAsItsLettersAndLoadsIt) {
  WorkDir dir;
  // The two bytes are é in UTF-8. The hex escape ends at the dot; a following hex digit would be
  // read as part of it.
  WriteDesign(dir / "caf\xC3\xA9.dat", 2);
  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "*");
  ASSERT_TRUE(s.WaitFor("caf\xC3\xA9.dat")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();
  EXPECT_EQ(s.WaitStill().Text(45, 5, 6), "A_____");
  Quit(s, dir);
}

TEST(FilesEndToEnd, Version1FileAndAnOverwriteAnsweredNo) {
  WorkDir dir;
  WriteDesign(dir / "old.dat", 1);
  const std::string before = ReadFileBytes(dir / "old.dat");
  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "old.dat");
  ASSERT_TRUE(s.WaitFor("This is a version 1 file, to save as version 1 use Alt-X")) << s.Dump();
  // The notice comes before the design is drawn, and the space below lets the load go on.
  EXPECT_FALSE(ShowsDesign(s.Screen()));
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();

  Prompted(s, "M-x", "Enter Filename:", "old.dat");
  ASSERT_TRUE(s.WaitFor("File Exists - Overwrite (Y/N): ")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("File Exists"); }));
  // Answering no must leave the old bytes in place, not merely close the question.
  EXPECT_EQ(ReadFileBytes(dir / "old.dat"), before);

  Prompted(s, "M-l", "Enter filename:", "gone.dat");
  ASSERT_TRUE(s.WaitFor("File not found")) << s.Dump();
  s.Type(" ");
  // A load that fails keeps the design.
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return !scr.Contains("File not found") && ShowsDesign(scr);
  })) << s.Dump();
  Quit(s, dir);
}

TEST(FilesEndToEnd, OrderHomeAndStartReachTheSavedFile) {
  WorkDir dir;
  WriteDesign(dir / "made.dat", 2);
  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "made.dat");
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();

  // C behind A: A, C, B.
  s.Send({"M-o"});
  ASSERT_TRUE(s.WaitFor("Item:")) << s.Dump();
  // Two down from A is C, and Enter picks it up as item 3. Two up returns to A, and the second
  // Enter puts C behind it.
  s.SendRepeated("Down", 2);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Item:   3")) << s.Dump();
  s.SendRepeated("Up", 2);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Item:")) << s.Dump();
  s.Send({"Escape"});

  // Home one row down and two columns right of the saved cursor (12, 30).
  s.Send({"M-h"});
  ASSERT_TRUE(s.WaitFor("Move cursor to new home location")) << s.Dump();
  s.Type(" ");
  s.Send({"Down", "Right", "Right", "Enter"});

  s.Send({"M-z"});
  ASSERT_TRUE(s.WaitFor("New First Row:")) << s.Dump();
  // Each field is ended by its own Enter: start row 5, start column 7, then the y that accepts
  // them.
  s.Type("5");
  s.Send({"Enter"});
  s.Type("7");
  s.Send({"Enter"});
  s.Type("y");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("New First Row:"); }))
      << s.Dump();

  Prompted(s, "M-f", "Enter Filename:", "after.dat");
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen&) { return ff::FileExists(dir / "after.dat"); }));
  Quit(s, dir);

  ScreenFileReport rep;
  // Read after Quit has seen the program end, so the file is complete. Decoding fills this
  // process's globals, which the checks below read.
  ASSERT_EQ(DecodeScreenFile(ReadFileBytes(dir / "after.dat"), TheDesign, rep), ScreenFileStatus::Loaded);
  // Entries count from 1 and NextPosition is the next free slot, so three GETs give 4. Each entry
  // is an index into ObjectTable.
  ASSERT_EQ(GetOrder.NextPosition, 4);
  EXPECT_EQ(ObjectTable[GetOrder.Entries[1]].VarName, "A");
  EXPECT_EQ(ObjectTable[GetOrder.Entries[2]].VarName, "C");
  EXPECT_EQ(ObjectTable[GetOrder.Entries[3]].VarName, "B");
  EXPECT_EQ(Design.HomeRow, 13);
  EXPECT_EQ(Design.HomeCol, 32);
  EXPECT_EQ(Design.StartRow, 5);
  EXPECT_EQ(Design.StartCol, 7);
}

TEST(FilesEndToEnd, AHundredAndTwentyCharacterPathScrollsInTheFieldAndIsKeptWhole) {
  WorkDir dir;
  const std::string dirs = std::string(50, 'd') + "/" + std::string(50, 'e') + "/";
  ASSERT_TRUE(std::filesystem::create_directories(dir / dirs));
  const std::string path = dirs + std::string(14, 'f') + ".dat";
  // 50 + 1 + 50 + 1 for the directories, then 14 + 4 for the name.
  ASSERT_EQ(path.size(), 120u);
  WriteDesign(dir / "made.dat", 2);
  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "made.dat");
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();

  s.Send({"M-f"});
  ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
  s.Type(path);
  // The field keeps its 40 cells inside the box and shows the end of the name.
  ASSERT_TRUE(s.WaitFor(path.substr(path.size() - 39))) << s.Dump();
  const TermScreen typed = s.Screen();
  // The field covers columns 28 to 67: the last 39 characters, from offset 81, and one blank cell
  // after them. Column 68 must still be the box's frame.
  EXPECT_EQ(typed.Text(28, 13, 40), path.substr(path.size() - 39) + " ") << s.Dump();
  EXPECT_EQ(typed.Text(68, 13, 1), "║");
  s.Send({"Enter"});
  ASSERT_TRUE(WaitForFile(dir / path)) << s.Dump();
  // A design loaded and saved unchanged must come out byte for byte as the encoder wrote it here.
  EXPECT_EQ(ReadFileBytes(dir / path), ReadFileBytes(dir / "made.dat"));

  // Clears the design first; otherwise ShowsDesign would already hold before the long path is
  // loaded.
  s.Send({"M-n"});
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !ShowsDesign(scr); })) << s.Dump();
  Prompted(s, "M-l", "Enter filename:", path);
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();
  Quit(s, dir);
}

TEST(FilesEndToEnd, ThePickerWalksTwoDirectoriesDownAndBackUp) {
  WorkDir dir;
  ASSERT_TRUE(std::filesystem::create_directories(dir / "screens/old"));
  WriteDesign(dir / "screens/old/made.dat", 2);
  WriteFileBytes(dir / "top.dat", "not a design");
  TmuxSession s(In(dir));
  Begin(s);
  Prompted(s, "M-l", "Enter filename:", "*");
  ASSERT_TRUE(s.WaitFor("screens/")) << s.Dump();
  // Directories stand above files and the bar starts on top.dat, so one up is screens/. That
  // directory holds no file, so the bar starts on the entry leading up and old/ is one down.
  s.Send({"Up", "Enter"});
  ASSERT_TRUE(s.WaitFor("old/")) << s.Dump();
  s.Send({"Down", "Enter"});
  ASSERT_TRUE(s.WaitFor("made.dat")) << s.Dump();
  // Two levels back up: the list of the start shows again.
  s.Send({"Up", "Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return !scr.Contains("made.dat") && scr.Contains("old/");
  })) << s.Dump();
  // Here the bar is on old/, the directory just left, so one up leads to the start.
  s.Send({"Up", "Enter"});
  ASSERT_TRUE(s.WaitFor("top.dat")) << s.Dump();
  // The bar stands on the directory just left: down again to load the design.
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("old/")) << s.Dump();
  s.Send({"Down", "Enter"});
  ASSERT_TRUE(s.WaitFor("made.dat")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil(ShowsDesign)) << s.Dump();
  Quit(s, dir);
}

}  // namespace

namespace {
// Ctrl-S asks for a name the first time only and says where the file went;
// quitting a changed design offers the save first, in the dialogs' box.
int ObjectsInFile(const std::string& path) {
  auto design = std::make_unique<DesignModel>();
  ScreenFileReport report;
  if (DecodeScreenFile(ReadFileBytes(path), *design, report) != ScreenFileStatus::Loaded) return -1;
  int n = 0;
  for (int slot = 1; slot <= kMaxObjects; ++slot) n += design->Objects[slot].InUse;
  return n;
}

// Ctrl-S on a design without a file: the name asked, and the note that it is saved.
void SaveFirstTime(TmuxSession& s, const std::string& name) {
  s.Send({"C-s"});
  ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
  s.Type(name);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Saved to " + name)) << s.Dump();
}

TEST(FilesEndToEnd, CtrlSSavesAtOnceAndQuittingOffersToSaveFirst) {
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  TmuxSession s(In(dir));
  Begin(s);
  PaintDoubleBox(s);
  if (HasFatalFailure()) return;
  SaveFirstTime(s, "quick.dat");
  if (HasFatalFailure()) return;
  ASSERT_EQ(ObjectsInFile(dir / "quick.dat"), 1);
  s.Send({"Space"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !scr.Contains("Saved to"); })) << s.Dump();

  // A second box; Ctrl-S now writes at once.
  s.Send({"PPage", "Home", "M-b"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner for box and hit enter")) << s.Dump();
  s.Type(" ");
  s.Send({"Down", "Right", "Right", "Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Text(1, 1, 1) == "┌"; })) << s.Dump();
  s.Send({"C-s"});
  ASSERT_TRUE(s.WaitFor("Saved to quick.dat")) << s.Dump();
  EXPECT_FALSE(s.Screen().Contains("Enter Filename:"));
  EXPECT_EQ(ObjectsInFile(dir / "quick.dat"), 2);
  s.Send({"Space"});

  // A change, then Alt-Q: the question, Esc stays in the editor.
  s.Send({"M-d"});
  ASSERT_TRUE(s.WaitFor("Delete Item")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Text(1, 1, 1) != "┌"; })) << s.Dump();
  const TermScreen edited = s.WaitStill();
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Save the changes first? (Y/N): ")) << s.Dump();
  const TermScreen asked = s.WaitStill();
  const int col = 39 - (23 + 8) / 2;  // the box centres itself as the other questions do
  EXPECT_EQ(asked.Text(col + 1, 13, 31), "Save the changes first? (Y/N): ") << s.Dump();
  EXPECT_EQ(asked.At(col, 12).glyph, "╔");
  EXPECT_TRUE(asked.Contains("ESC to Cancel"));
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return ScreenDiff(scr, edited).empty(); }))
      << s.Dump();
  // Y saves, then the quit's own question.
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Save the changes first?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  EXPECT_EQ(ObjectsInFile(dir / "quick.dat"), 1) << "the second box deleted again";
  s.Type("y");
  EXPECT_EQ(ExitCode(dir), "0\n");
}

// The note of a save under a one-letter name is narrower than "Press Any Key":
// the label stays inside the frame and the frame keeps its corners.
TEST(FilesEndToEnd, TheNoteOfAShortNameKeepsItsFrame) {
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  TmuxSession s(In(dir));
  Begin(s);
  PaintDoubleBox(s);
  if (HasFatalFailure()) return;
  SaveFirstTime(s, "a");
  if (HasFatalFailure()) return;
  const TermScreen note = s.WaitStill();
  const std::string middle = note.Row(13);
  const size_t at = middle.find("Saved to a");
  ASSERT_NE(at, std::string::npos) << s.Dump();
  int left = 0, right = 0;
  for (int c = 1; c <= 80; ++c) {
    if (note.At(c, 12).glyph == "╔") left = c;
    if (note.At(c, 12).glyph == "╗") right = c;
  }
  ASSERT_GT(left, 0) << s.Dump();
  ASSERT_GT(right, left + 13) << s.Dump();
  EXPECT_EQ(note.At(left, 14).glyph, "╚") << s.Dump();
  EXPECT_EQ(note.At(right, 14).glyph, "╝") << s.Dump();
  EXPECT_EQ(note.Text(left + 1, 14, right - left - 1).find("Press Any Key") != std::string::npos, true) << s.Dump();
  EXPECT_EQ(ObjectsInFile(dir / "a"), 1);
}
}  // namespace

namespace {
// What a save that died left in the working directory is settled when the
// editor starts: the temporary file goes, the file the crash cut gets its old
// bytes back and its copy goes.
TEST(FilesEndToEnd, TheNextStartSettlesWhatADeadSaveLeft) {
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string old = "the old contents";
  WriteFileBytes(dir / "f", old);
  std::filesystem::create_hard_link(dir / "f", dir / "g");
  const pid_t pid = fork();
  if (pid == 0) {
    struct rlimit none = {0, 0}, size = {100, 100};
    setrlimit(RLIMIT_CORE, &none);
    setrlimit(RLIMIT_FSIZE, &size);
    std::string e;
    WriteFileReplacing(dir / "g", std::string(4096, 'n'), e);  // dies at the limit
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  WriteFileBytes(dir / (".talvor-" + std::to_string(pid) + "-abcdef"), "half");
  ASSERT_EQ(ReadFileBytes(dir / "g"), std::string(100, 'n'));
  ASSERT_EQ(DirectoryNames(dir.path).size(), 4u);

  TmuxSession s(In(dir));
  Begin(s);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadFileBytes(dir / "g"), old);
  EXPECT_EQ(DirectoryNames(dir.path), (std::vector<std::string>{"f", "g"}));
  Quit(s, dir);
}

// Saving through a link another user planted in a shared sticky directory is
// refused with a message that names the link; its target stays as it was.
TEST(FilesEndToEnd, ASaveDoesNotFollowAnotherUsersLink) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  WriteFileBytes(dir / "secret", "root only");
  ASSERT_EQ(mkdir((dir / "tmp").c_str(), 01777), 0);
  ASSERT_EQ(chmod((dir / "tmp").c_str(), 01777), 0);
  ASSERT_EQ(symlink("../secret", (dir / "tmp/report.prg").c_str()), 0);
  ASSERT_EQ(lchown((dir / "tmp/report.prg").c_str(), 65534, 65534), 0);
  TmuxSession s(In(dir));
  Begin(s);
  PaintDoubleBox(s);
  if (HasFatalFailure()) return;
  Prompted(s, "M-f", "Enter Filename:", "tmp/report.prg");
  ASSERT_TRUE(s.WaitFor("File Exists - Overwrite")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("Invalid Filename (Link tmp/report.prg is another user's; not followed)")) << s.Dump();
  EXPECT_EQ(ReadFileBytes(dir / "secret"), "root only");
  s.Send({"Space"});
  DropChanges(s, "M-q");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(WaitForFile(dir / "exit.txt")) << s.Dump();
}
}  // namespace

namespace {
// Undoing a load gives the design back its own file name: the status line
// under the design no longer names the loaded file, and redo names it again.
TEST(FilesEndToEnd, UndoingALoadTakesItsFileNameBack) {
  WorkDir dir;
  ASSERT_FALSE(dir.path.empty());
  WriteDesign(dir / "cust.dat", 2);
  TmuxOptions o = In(dir);
  o.rows = 26;
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  Prompted(s, "M-l", "Enter filename:", "cust.dat");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return ShowsDesign(scr) && scr.Row(26).find("cust.dat") != std::string::npos; }))
      << s.Dump();
  s.Send({"M-u"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return !ShowsDesign(scr); })) << s.Dump();
  EXPECT_EQ(s.WaitStill().Row(26).find("cust.dat"), std::string::npos) << s.Dump();
  s.Send({"C-y"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return ShowsDesign(scr) && scr.Row(26).find("cust.dat") != std::string::npos; }))
      << s.Dump();
  EXPECT_EQ(s.Screen().Row(26).find("cust.dat *"), std::string::npos) << "saved as loaded";
  Quit(s, dir);
}
}  // namespace

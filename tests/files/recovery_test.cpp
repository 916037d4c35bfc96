// The recovery file's name and contents, written as a signal would have it:
// from the handler's async-signal-safe path and from the loop's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <filesystem>
#include <string>

#include "design/history.h"
#include "files/recovery.h"
#include "files/screencodec.h"
#include "files_fixture.h"
#include "harness.h"

namespace {

using Recover = ff::InTempDir;

// The text is entered by keys and not put into a slot directly, so the change passes through the
// editor's own commands and Alt-U can take it back.
void MakeChange() { RunMore(Keys({key::AltS, 'S', key::Enter, "unsaved", key::Enter})); }

// EXPECT, since an ASSERT cannot be used in a function that returns a value. The path starts out
// empty and is handed back for the caller to compare.
std::string Written(bool asyncSafe) {
  char where[4200] = "";
  EXPECT_EQ(WriteRecoveryFile(asyncSafe, where, sizeof where), Recovery::Written);
  return where;
}

TEST_F(Recover, TheFirstFreeNameAndNeverAnExistingFile) {
  const struct {
    const char* name;
    std::function<void()> existing;
    const char* expected;  // relative to the working directory
  } cases[] = {
      {"nothing there", [] {}, "talvor.save"},
      {"a file of the user's", [] { WriteFileBytes("talvor.save", "mine"); }, "talvor.save.1"},
      {"a dangling link too",
       [] {
         // The link leads nowhere, yet its name is taken, so the search has to go on to
         // talvor.save.2.
         WriteFileBytes("talvor.save", "mine");
         ASSERT_EQ(symlink("nowhere", "talvor.save.1"), 0);
       },
       "talvor.save.2"},
      {"a directory", [] { ASSERT_EQ(mkdir("talvor.save", 0755), 0); }, "talvor.save.1"},
  };
  for (bool asyncSafe : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (asyncSafe ? ", in a handler" : ", from the loop"));
      // Each case starts in an empty directory, as the recovery file of the one before would
      // occupy a name.
      for (const auto& n : DirectoryNames(dir)) std::filesystem::remove_all(n);
      c.existing();
      FreshEditor();
      MakeChange();
      EXPECT_EQ(Written(asyncSafe), dir + "/" + c.expected);
      std::string want;
      ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, want));
      EXPECT_EQ(ReadFileBytes(c.expected), want);
      if (std::filesystem::is_regular_file("talvor.save")) {
        // Either the recovery went into talvor.save itself or the user's file there must still
        // read "mine". A directory of that name is passed over by the condition.
        EXPECT_EQ(ReadFileBytes("talvor.save"), std::string(c.expected) == "talvor.save" ? want : "mine");
      }
      // Opening a dangling link to create a file would make the file it points to.
      EXPECT_FALSE(ff::FileExists("nowhere")) << "a link was followed";
    }
  }
}

TEST_F(Recover, BesideTheDesignsFileElseInTheWorkingDirectory) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  WriteFileBytes("sub/form.dat", bytes);
  for (bool asyncSafe : {true, false}) {
    SCOPED_TRACE(asyncSafe ? "in a handler" : "from the loop");
    // The first pass leaves this file behind, and the second would find the name taken.
    std::filesystem::remove("sub/form.dat.save");
    FreshEditor();
    RunMore(Keys({key::AltL, "sub/form.dat", key::Enter}));
    MakeChange();
    EXPECT_EQ(Written(asyncSafe), dir + "/sub/form.dat.save");
  }
  // A directory that takes no new file (here: gone since the load) gives way
  // to the working directory.
  for (bool asyncSafe : {true, false}) {
    SCOPED_TRACE(asyncSafe ? "gone, in a handler" : "gone, from the loop");
    // The loop removes the directory at its end, so the second pass needs it again, with the file
    // in it.
    std::filesystem::create_directory("sub");
    WriteFileBytes("sub/form.dat", bytes);
    std::filesystem::remove("talvor.save");
    FreshEditor();
    RunMore(Keys({key::AltL, "sub/form.dat", key::Enter}));
    // Must come after the load, so that the design still belongs to a file whose directory is
    // gone.
    std::filesystem::remove_all("sub");
    MakeChange();
    EXPECT_EQ(Written(asyncSafe), dir + "/talvor.save");
  }
}

TEST_F(Recover, NothingWhenTheDesignHoldsNoUnsavedWork) {
  char where[64];
  EXPECT_EQ(WriteRecoveryFile(true, where, sizeof where), Recovery::NothingToSave);
  MakeChange();
  RunMore(Keys({key::AltU}));  // undone back to the start
  EXPECT_EQ(WriteRecoveryFile(false, where, sizeof where), Recovery::NothingToSave);
  RunMore(Keys({key::AltY, key::AltF, "kept.dat", key::Enter}));
  // The design now matches kept.dat, so there is again nothing to recover.
  EXPECT_EQ(WriteRecoveryFile(true, where, sizeof where), Recovery::NothingToSave);
  // None of the three calls may have left a file, not even an empty one.
  EXPECT_EQ(Listing(), "kept.dat");
}

}  // namespace

namespace {
// The line on stderr shows a name as the command line does: no control
// character of it reaches the terminal.
TEST(RecoveryLine, EscapesControlCharactersOfTheName) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"/w/form.dat.save", "/w/form.dat.save"},
      {"/w/\x1b[2J\x1b]0;x\x07.save", "/w/\\x1b[2J\\x1b]0;x\\x07.save"},
      {"/w/tab\tnew\nline\x7f", "/w/tab\\x09new\\x0aline\\x7f"},
      {"/w/caf\xc3\xa9 \xe2\x82\xac", "/w/caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays
      {"/w/c1\xc2\x9b" "x\x9b\xff", "/w/c1\\xc2\\x9bx\\x9b\\xff"},      // C1 and stray bytes do not
      {"/w/back\\slash", "/w/back\\\\slash"},
  };
  for (const auto& c : cases) {
    char line[256];
    RecoveryLine(Recovery::Written, c.name, line, sizeof line);
    EXPECT_EQ(std::string(line), std::string("talvor: the unsaved design was written to ") + c.shown);
  }
  char line[256];
  RecoveryLine(Recovery::Failed, "/w/\x1b", line, sizeof line);
  EXPECT_EQ(std::string(line), "talvor: the unsaved design could not be written");
  // A line cut at its buffer still ends in a string.
  char small[48];
  RecoveryLine(Recovery::Written, "/w/\x1b\x1b\x1b\x1b\x1b\x1b", small, sizeof small);
  EXPECT_EQ(std::string(small).size(), sizeof small - 1);
}
}  // namespace

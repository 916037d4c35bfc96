// Ctrl-S, and the question whether to save that Alt-Q, Alt-N and Alt-L ask
// of a design with unsaved changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/history.h"
#include "design/model.h"
#include "files/screencodec.h"
#include "files_fixture.h"
#include "harness.h"

namespace {

using SaveNow = ff::InTempDir;

const char kQuestion[] = "Save the changes first? (Y/N)";

// A file of one SAY and the design loaded from it, then changed by a second SAY.
void LoadedAndChanged(const std::string& name, int version) {
  FreshEditor();
  ff::Say(1, 2, 5, "from the file");
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, version, bytes));
  WriteFileBytes(name, bytes);
  FreshEditor();
  // A version 1 file is loaded once its notice is closed.
  RunMore(version == 1 ? Keys({key::AltL, name, key::Enter, ' '}) : Keys({key::AltL, name, key::Enter}));
  ASSERT_EQ(DesignFile(), name);
  ASSERT_FALSE(DesignChanged());
  RunMore(Keys({key::Down, key::Down, key::Down, key::AltS, 'S', key::Enter, "added", key::Enter}));
  ASSERT_TRUE(DesignChanged());
}

std::string Encoded(int version) {
  std::string bytes;
  EXPECT_TRUE(EncodeScreenFile(TheDesign, version, bytes));
  return bytes;
}

TEST_F(SaveNow, WritesTheDesignsFileInItsVersionWithoutAQuestion) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    LoadedAndChanged("form.dat", version);
    RunMore(Keys({key::CtrlS}));
    EXPECT_FALSE(ShowsAnywhere("Enter Filename:"));
    EXPECT_FALSE(ShowsAnywhere("Overwrite"));
    EXPECT_TRUE(ShowsMessage("Saved to form.dat")) << ScreenDump();
    EXPECT_EQ(ReadFileBytes("form.dat"), Encoded(version));
    EXPECT_FALSE(DesignChanged());
    EXPECT_EQ(DesignFileVersion(), version);
    // Any key closes the note.
    LoadedAndChanged("form.dat", version);
    EXPECT_EQ(RunMore(Keys({key::CtrlS, ' '})).kind, Outcome::ScriptDry);
    EXPECT_FALSE(ShowsMessage("Saved to form.dat"));
    EXPECT_EQ(ObjectsInUse(), 2);
    EXPECT_EQ(CheckModelInvariants(), "");
  }
}

TEST_F(SaveNow, WithoutAFileAsksForANameAsAltF) {
  RunMore(Keys({key::AltS, 'S', key::Enter, "new", key::Enter, key::CtrlS}));
  EXPECT_TRUE(ShowsAnywhere("Enter Filename:")) << ScreenDump();
  FreshEditor();
  RunMore(Keys({key::AltS, 'S', key::Enter, "new", key::Enter, key::CtrlS, "fresh.dat", key::Enter}));
  EXPECT_TRUE(ShowsMessage("Saved to fresh.dat")) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("fresh.dat"), Encoded(2));
  EXPECT_EQ(DesignFile(), "fresh.dat");
  // Esc at the name saves nothing and says nothing.
  FreshEditor();
  RunMore(Keys({key::AltS, 'S', key::Enter, "new", key::Enter, key::CtrlS, key::Esc}));
  EXPECT_FALSE(ShowsAnywhere("Saved to"));
  EXPECT_TRUE(DesignChanged());
  EXPECT_EQ(Listing(), "fresh.dat");
}

// A short name makes a note shorter than its "Press Any Key": the frame still
// stands whole round it, its corners and both sides.
TEST_F(SaveNow, AShortNamesNoteKeepsItsFrameWhole) {
  for (const char* name : {"a", "ab.dat"}) {
    SCOPED_TRACE(name);
    FreshEditor();
    RunMore(Keys({key::AltS, 'S', key::Enter, "new", key::Enter, key::CtrlS, name, key::Enter}));
    const std::string top = ScreenRow(12), middle = ScreenRow(13), bottom = ScreenRow(14);
    const size_t left = top.find('\xC9'), right = top.find('\xBB');
    ASSERT_NE(left, std::string::npos) << ScreenDump();
    ASSERT_NE(right, std::string::npos) << ScreenDump();
    EXPECT_NE(middle.find(std::string("Saved to ") + name), std::string::npos) << ScreenDump();
    EXPECT_EQ(middle[left], '\xBA') << ScreenDump();
    EXPECT_EQ(middle[right], '\xBA') << ScreenDump();
    EXPECT_EQ(bottom[left], '\xC8') << ScreenDump();
    EXPECT_EQ(bottom[right], '\xBC') << ScreenDump();
    EXPECT_NE(bottom.substr(left, right - left).find("Press Any Key"), std::string::npos) << ScreenDump();
  }
}

// What each of the three commands shows once it goes on to its own steps.
struct Dropper {
  uint8_t key;
  const char* ownStep;
};
const Dropper kDroppers[] = {
    {key::AltQ, "Are you sure? (Y/N)"},
    {key::AltN, "Are you sure? (Y/N)"},
    {key::AltL, "Enter filename:"},
};

TEST_F(SaveNow, NothingUnsavedGoesStraightToTheCommandsOwnStep) {
  for (const Dropper& d : kDroppers) {
    SCOPED_TRACE(KeyName(d.key));
    LoadedAndChanged("form.dat", 2);
    RunMore(Keys({key::CtrlS, ' ', d.key}));
    EXPECT_FALSE(ShowsAnywhere(kQuestion));
    EXPECT_TRUE(ShowsAnywhere(d.ownStep)) << ScreenDump();
  }
}

TEST_F(SaveNow, UnsavedChangesAreOfferedASaveFirst) {
  for (const Dropper& d : kDroppers) {
    SCOPED_TRACE(KeyName(d.key));
    // The question comes first, in the dialogs' box; other keys leave it up.
    LoadedAndChanged("form.dat", 2);
    const std::string onDisk = ReadFileBytes("form.dat");
    RunMore(Keys({d.key, 'X', key::Enter}));
    EXPECT_TRUE(ShowsMessage(std::string(kQuestion) + ": ")) << ScreenDump();
    EXPECT_FALSE(ShowsAnywhere(d.ownStep));
    // Esc: nothing saved, nothing dropped, back in the editor.
    LoadedAndChanged("form.dat", 2);
    EXPECT_EQ(RunMore(Keys({d.key, key::Esc})).kind, Outcome::ScriptDry);
    EXPECT_FALSE(ShowsAnywhere(kQuestion));
    EXPECT_FALSE(ShowsAnywhere(d.ownStep));
    EXPECT_TRUE(DesignChanged());
    EXPECT_EQ(ObjectsInUse(), 2);
    EXPECT_EQ(ReadFileBytes("form.dat"), onDisk);
    // N: on to the command's own step, the file untouched.
    LoadedAndChanged("form.dat", 2);
    RunMore(Keys({d.key, 'n'}));
    EXPECT_TRUE(ShowsAnywhere(d.ownStep)) << ScreenDump();
    EXPECT_EQ(ReadFileBytes("form.dat"), onDisk);
    // Y: saved to the design's file, then the command's own step.
    LoadedAndChanged("form.dat", 2);
    RunMore(Keys({d.key, 'y'}));
    EXPECT_EQ(ReadFileBytes("form.dat"), Encoded(2));
    EXPECT_FALSE(DesignChanged());
    EXPECT_TRUE(ShowsAnywhere(d.ownStep)) << ScreenDump();
  }
}

TEST_F(SaveNow, YesWithoutAFileAsksForANameAndItsEscCancelsTheCommand) {
  for (const Dropper& d : kDroppers) {
    SCOPED_TRACE(KeyName(d.key));
    FreshEditor();
    RunMore(Keys({key::AltS, 'S', key::Enter, "unnamed", key::Enter, d.key, 'Y'}));
    EXPECT_TRUE(ShowsAnywhere("Enter Filename:")) << ScreenDump();
    FreshEditor();
    EXPECT_EQ(RunMore(Keys({key::AltS, 'S', key::Enter, "unnamed", key::Enter, d.key, 'Y', key::Esc})).kind,
              Outcome::ScriptDry);
    EXPECT_FALSE(ShowsAnywhere(d.ownStep));
    EXPECT_TRUE(DesignChanged());
    EXPECT_EQ(ObjectsInUse(), 1);
  }
  // A name typed there saves, and Alt-Q then quits as asked.
  FreshEditor();
  const Outcome o =
      RunMore(Keys({key::AltS, 'S', key::Enter, "unnamed", key::Enter, key::AltQ, 'Y', "kept.dat",
                    key::Enter, 'Y'}));
  EXPECT_TRUE(o.exited());
  EXPECT_FALSE(ReadFileBytes("kept.dat").empty());
}

}  // namespace

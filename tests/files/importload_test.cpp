// Alt-L on the text form and on xBase source: told apart by what the file
// holds, loaded as a design no file has yet, refused with the line at fault.
#include <gtest/gtest.h>

#include <filesystem>

#include "design/history.h"
#include "design/model.h"
#include "design/render.h"
#include "files/screencodec.h"
#include "files/screentext.h"
#include "files_fixture.h"
#include "harness.h"

namespace {
using ImportLoad = ff::InTempDir;

// Version 2 bytes stand for the whole design in one comparison: they carry the reading order and
// the home and start coordinates, which version 1 drops.
std::string Encoded() {
  std::string bytes;
  EXPECT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  return bytes;
}
}  // namespace

TEST_F(ImportLoad, TheTextFormLoadsAsTheScreenFileItCameFrom) {
  const std::string screen = ReadFileBytes(std::string(TALVOR_SOURCE_DIR) + "/templates/examples/customer.dat");
  // Decoding into a separate record leaves TheDesign alone, so the bytes compared below can only
  // have got there through Alt-L.
  const auto d = std::make_unique<DesignModel>();
  ScreenFileReport rep;
  ASSERT_EQ(DecodeScreenFile(screen, *d, rep), ScreenFileStatus::Loaded);
  // Any name: the content decides.
  WriteFileBytes("customer.dat", DesignToScreenText(*d, 2));
  RunEditor(Keys({key::AltL, "customer.dat", key::Enter}));
  EXPECT_EQ(Encoded(), screen);
  EXPECT_TRUE(ShowsAnywhere("CUSTOMER ENTRY")) << ScreenDump();
  // No file holds it: a save asks for a name rather than writing over the text.
  EXPECT_EQ(DesignFile(), "");
  EXPECT_TRUE(DesignChanged());
}

TEST_F(ImportLoad, XbaseSourceLoadsWithWhatWasLeftOutSaid) {
  const std::string source =
      "SET COLOR TO W+/B\n"
      "CLEAR\n"
      "@ 1,2 SAY \"Name:\" GET cName PICTURE \"@! XXXXXXXXXX\"\n"
      "@ nRow,2 SAY \"lost\"\n";
  WriteFileBytes("form.txt", source);
  RunEditor(Keys({key::AltL, "form.txt", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("Read from xBase source: 2 objects, 1 thing left out")) << ScreenDump();
  EXPECT_TRUE(ShowsAnywhere("line 4: @ nRow,2 SAY \"lost\": the row is computed; only a number can b..."));
  EXPECT_TRUE(ShowsAnywhere("talvor import SOURCE OUTPUT lists them all"));
  // The load is played again with one more key, which closes the message so that the screen under
  // it can be checked.
  RunEditor(Keys({key::AltL, "form.txt", key::Enter, ' '}));
  EXPECT_FALSE(ShowsAnywhere("left out"));
  // Source coordinates count from 0 and the design's from 1: 1,2 becomes row 2, column 3, which is
  // index 2 in the row's string.
  EXPECT_EQ(ScreenRow(2).substr(2, 5), "Name:");
  // "Name:" fills columns 3 to 7 and column 8 stays blank, so the GET starts at 9, in slot 2
  // behind the SAY.
  EXPECT_EQ(ObjectAt(2, 9), 2);
  EXPECT_EQ(ObjectTable[2].VarName, "cName");
  // Ten X's give the length; the "@!" function and the blank after it add nothing.
  EXPECT_EQ(ObjectTable[2].DisplayLength, 10);
  EXPECT_EQ(Design.ScreenForeground, 15);
  EXPECT_EQ(Design.ScreenBackground, 1);
  EXPECT_EQ(DesignFile(), "");
  EXPECT_TRUE(DesignChanged());
  EXPECT_EQ(ReadFileBytes("form.txt"), source);
}

TEST_F(ImportLoad, AFaultyTextNamesItsLineAndLeavesTheDesign) {
  ff::Say(1, 5, 10, "kept");
  RedrawDesign();
  WriteFileBytes("bad.txt", "talvor screen text 1\nversion 2\nsay 1 at 30,1 colours 7/0 text \"x\"\n");
  const std::string before = Encoded();
  RunMore(Keys({key::AltL, "bad.txt", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("This screen text cannot be read:")) << ScreenDump();
  EXPECT_TRUE(ShowsAnywhere("line 3: 'at' lies off the screen (1..25, 1..80)"));
  RunMore(Keys({key::AltL, "bad.txt", key::Enter, ' '}));
  EXPECT_EQ(Encoded(), before);
  EXPECT_TRUE(ShowsAnywhere("kept"));
}

TEST_F(ImportLoad, AnImportIsOneStepThatUndoBringsBack) {
  ff::Say(1, 5, 10, "before");
  const std::string before = Encoded();
  WriteFileBytes("before.dat", before);
  // Clears the design built above, so that "before" can only come back from before.dat.
  FreshEditor();
  WriteFileBytes("form.prg", "@ 2,2 SAY \"imported\"\n");
  RunEditor(Keys({key::AltL, "before.dat", key::Enter, key::AltL, "form.prg", key::Enter}));
  EXPECT_TRUE(ShowsAnywhere("imported")) << ScreenDump();
  EXPECT_FALSE(ShowsAnywhere("before"));
  RunMore(Keys({key::AltU}));
  EXPECT_EQ(Encoded(), before);
  EXPECT_TRUE(ShowsAnywhere("before")) << ScreenDump();
  // Undo brings back the file name along with the objects, where the import had left it empty.
  EXPECT_EQ(DesignFile(), "before.dat");
}

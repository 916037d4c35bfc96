// Alt-L in the real program on xBase source and on the text form: the design
// drawn as the source says, with the message of what was left out.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

TEST(SourceImportEndToEnd, AltLOpensXbaseSourceAndItsTextForm) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  WriteFileBytes(s.dir() + "/form.prg",
                 "SET COLOR TO W+/B\n"
                 "CLEAR\n"
                 "@ 2,4 TO 6,40 DOUBLE\n"
                 "SET COLOR TO GR+/B, N/W\n"
                 "@ 3,6 SAY \"Name:\" GET cName PICTURE \"@! XXXXXXXXXX\"\n"
                 "@ nRow,6 SAY \"lost\"\n");
  Begin(s);
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("form.prg");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Read from xBase source: 3 objects, 1 thing left out")) << s.Dump();
  EXPECT_TRUE(s.WaitFor("line 6: @ nRow,6 SAY \"lost\": the row is computed")) << s.Dump();
  s.Send({"Space"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Text(7, 4, 5) == "Name:"; })) << s.Dump();
  const TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.Text(5, 3, 2), "╔═");
  EXPECT_EQ(scr.Text(13, 4, 10), "cName_____");
  ExpectColours(scr, 7, 4, 14, 1);   // the SAY in GR+/B
  ExpectColours(scr, 13, 4, 0, 7);   // the GET in the second pair, N/W
  ExpectColours(scr, 60, 20, 15, 1);  // the screen as CLEAR left it, W+/B

  // The imported design is unsaved work; then the text form, by its content.
  WriteFileBytes(s.dir() + "/form.txt",
                 "talvor screen text 1\nversion 2\nscreen White/Red\n"
                 "say 1 at 10,20 colours Yellow/Red text \"From text ☺\"\n");
  DropChanges(s, "M-l");
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("form.txt");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("From text ☺")) << s.Dump();
  const TermScreen text = s.WaitStill();
  EXPECT_EQ(text.Text(20, 10, 11), "From text ☺");
  EXPECT_FALSE(text.Contains("Name:"));
  ExpectColours(text, 20, 10, 14, 4);
  ExpectColours(text, 60, 20, 15, 4);
}

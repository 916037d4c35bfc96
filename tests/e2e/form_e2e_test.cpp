// Designing faster in the real program: a form from a table, the trial run,
// the group commands and the mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFixtures = fs::path(TALVOR_SOURCE_DIR) / "tests/toolkit/fixtures";

// The program on a fresh design with the CUST table beside it.
void BeginWithCust(TmuxSession& s) {
  ASSERT_TRUE(s.started()) << s.error();
  fs::copy_file(kFixtures / "CUST.DBF", fs::path(s.dir()) / "CUST.DBF");
  Begin(s);
}

// F4 over CUST with every field marked: its form from row 1, column 1.
void PlaceCustForm(TmuxSession& s) {
  s.Send({"F4"});
  ASSERT_TRUE(s.WaitFor("Enter dBase File")) << s.Dump();
  s.Type("cust");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("√ NAME")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("cust->BALA")) << s.Dump();
}
}  // namespace

TEST(FormEndToEnd, QuickFormFromATable) {
  TmuxSession s;
  BeginWithCust(s);
  if (HasFatalFailure()) return;
  s.Send({"Down", "Down", "Right", "Right"});  // row 3, column 3
  s.Send({"F4"});
  ASSERT_TRUE(s.WaitFor("Enter dBase File")) << s.Dump();
  s.Type("cust");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("√ NAME         C  25   0")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("Space marks, Enter places"));
  s.Send({"Down"});
  s.Type(" ");  // NAME stays out
  ASSERT_TRUE(s.WaitFor("  NAME         C  25   0")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(3, 3, 6) == "CUSTNO" && t.Text(3, 4, 7) == "BALANCE";
  })) << s.Dump();
  TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.Text(11, 3, 7), "cust-> ") << s.Dump();  // CUSTNO is six wide
  EXPECT_EQ(scr.Text(11, 4, 11), "cust->BALA ");  // ten wide, as the field
  EXPECT_EQ(scr.Text(1, 5, 80), std::string(80, ' '));
  ExpectColours(scr, 3, 3, 7, 0);   // labels in the colours for new objects
  ExpectColours(scr, 11, 3, 0, 7);  // GETs crosswise
}

// The trial run over a quick form: typing in place, the values afterwards,
// and the design back exactly as it was.
TEST(FormEndToEnd, TrialRunShowsTheValuesAndGivesTheDesignBack) {
  TmuxSession s;
  BeginWithCust(s);
  if (HasFatalFailure()) return;
  PlaceCustForm(s);
  if (HasFatalFailure()) return;
  const TermScreen before = s.WaitStill();

  s.Send({"F5"});
  ASSERT_TRUE(s.WaitFor("Prefield and valid clauses are not run")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(9, 1, 6) == "      "; }))
      << s.Dump();
  s.Type("A17");
  s.Send({"Enter"});
  s.Type("Smith");
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitFor("Values typed")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("cust->CUSTNO = A17")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("cust->NAME = Smith"));
  EXPECT_TRUE(s.Screen().Contains("cust->BALANCE = 0.00"));
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Values typed"); }))
      << s.Dump();
  EXPECT_EQ(ScreenDiff(s.WaitStill(), before), "") << s.Dump();
}

// A quick form selected with F3, shown swapped, moved as one with Alt-M,
// copied with Alt-R, the copy recoloured with Alt-K and deleted with Alt-D,
// and the selection dropped with Esc.
TEST(FormEndToEnd, SelectMoveCopyRecolourAndDeleteAGroup) {
  TmuxSession s;
  BeginWithCust(s);
  if (HasFatalFailure()) return;
  PlaceCustForm(s);
  if (HasFatalFailure()) return;

  // From (1, 1) to (3, 40): all six objects.
  s.Send({"PgUp", "Home", "F3"});
  ASSERT_TRUE(s.WaitFor("opposite corner of the selection")) << s.Dump();
  s.Type(" ");
  s.Send({"Down", "Down", "Tab", "Tab", "Tab", "Tab", "Left"});
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(2, 1).fg == AnsiOf(0); }))
      << s.Dump();
  TermScreen scr = s.WaitStill();
  ExpectColours(scr, 2, 1, 0, 7);   // the label CUSTNO, swapped
  ExpectColours(scr, 10, 2, 7, 0);  // the GET cust->NAME, swapped back from its crosswise pair

  // Alt-M to (10, 5): the whole form moves.
  s.Send({"M-m"});
  ASSERT_TRUE(s.WaitFor("upper-left of the group")) << s.Dump();
  s.Type(" ");
  s.Send({"PgUp", "Home"});
  for (int i = 0; i < 9; ++i) s.Send({"Down"});
  s.Send({"Right", "Right", "Right", "Right", "Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(5, 10, 6) == "CUSTNO"; }))
      << s.Dump();
  scr = s.WaitStill();
  EXPECT_EQ(scr.Text(1, 1, 80), std::string(80, ' ')) << s.Dump();
  EXPECT_EQ(scr.Text(5, 11, 4), "NAME");
  EXPECT_EQ(scr.Text(13, 12, 10), "cust->BALA");
  ExpectColours(scr, 6, 10, 0, 7);  // still selected

  // The copy at (16, 40) becomes the selection.
  s.Send({"M-r"});
  ASSERT_TRUE(s.WaitFor("upper-left location of new objects")) << s.Dump();
  s.Type(" ");
  s.Send({"PgDn", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Home", "Tab", "Tab", "Tab",
          "Tab", "Left", "Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(40, 16, 6) == "CUSTNO"; }))
      << s.Dump();
  scr = s.WaitStill();
  ExpectColours(scr, 5, 10, 7, 0);   // the originals in their own colours again
  ExpectColours(scr, 41, 16, 0, 7);  // the copies selected (the marker is on column 40)

  s.Send({"M-k"});
  ASSERT_TRUE(s.WaitFor("Save (Y or N)?:")) << s.Dump();
  s.Type("14");
  s.Send({"Enter"});
  s.Type("1");
  s.Send({"Enter"});
  s.Type("Y");
  s.Send({"Enter"});
  // Yellow on blue, shown swapped without the bright bit: blue on brown.
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(41, 16).bg == AnsiOf(6); }))
      << s.Dump();
  ExpectColours(s.WaitStill(), 48, 17, 1, 6);  // the GET copy too

  s.Send({"M-d"});
  ASSERT_TRUE(s.WaitFor("Delete Selected Items")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(40, 16, 6) == "      "; }))
      << s.Dump();
  scr = s.WaitStill();
  EXPECT_EQ(scr.Text(1, 17, 80), std::string(80, ' ')) << s.Dump();
  EXPECT_EQ(scr.Text(5, 10, 6), "CUSTNO");

  s.Send({"Escape"});
  scr = s.WaitStill();
  ExpectColours(scr, 6, 10, 7, 0);
  ExpectColours(scr, 13, 11, 0, 7);  // the GET in its own colours
}

// Dragging with the left button draws a box; a click moves the cursor.
TEST(FormEndToEnd, MouseDragDrawsABoxAndAClickMovesTheCursor) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.SendBytes(Sgr(0, 5, 3));
  s.SendBytes(Sgr(32, 12, 6));
  s.SendBytes(Sgr(32, 20, 8));
  s.SendBytes(Sgr(0, 20, 8, true));
  ASSERT_TRUE(s.WaitFor("Double Box")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(5, 3).glyph == "╔"; })) << s.Dump();
  TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.At(20, 8).glyph, "╝");
  EXPECT_EQ(scr.At(5, 8).glyph, "╚");
  EXPECT_EQ(scr.Text(6, 3, 14), "══════════════");

  s.SendBytes(Sgr(0, 40, 15));
  s.SendBytes(Sgr(0, 40, 15, true));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(40, 15).bg == AnsiOf(7); }))
      << s.Dump();
  scr = s.WaitStill();
  ExpectColours(scr, 20, 8, 7, 0);  // the marker left the box's corner
}

// Mouse reporting is the program's while it runs and the terminal's again after it.
TEST(FormEndToEnd, MouseReportingIsOffAgainAfterQuitting) {
  TmuxOptions o;
  o.command = std::string("\"") + TALVOR_BINARY + "\"; exec sleep 600";
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  EXPECT_EQ(s.PaneNumber("mouse_button_flag"), 1) << "no mouse mode while running";
  EXPECT_EQ(s.PaneNumber("mouse_sgr_flag"), 1);
  s.Send({"M-q"});
  ASSERT_TRUE(s.WaitFor("Are you sure?")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen&) { return !s.AlternateScreen(); })) << s.Dump();
  EXPECT_EQ(s.PaneNumber("mouse_any_flag"), 0);
  EXPECT_EQ(s.PaneNumber("mouse_button_flag"), 0);
  EXPECT_EQ(s.PaneNumber("mouse_standard_flag"), 0);
  EXPECT_EQ(s.PaneNumber("mouse_sgr_flag"), 0);
}

// The rest of the mouse: a click answers a point pick, a right drag selects,
// a double click edits, and in a pick list the wheel moves the bar and a click
// chooses.
TEST(FormEndToEnd, MouseAnswersPicksSelectsEditsAndChoosesInLists) {
  TmuxSession s;
  BeginWithCust(s);
  if (HasFatalFailure()) return;
  // Alt-B from (1, 1); the opposite corner clicked at (10, 4).
  s.Send({"M-b"});
  ASSERT_TRUE(s.WaitFor("opposite corner for box")) << s.Dump();
  s.Type(" ");
  s.SendBytes(Sgr(0, 10, 4));
  s.SendBytes(Sgr(0, 10, 4, true));
  ASSERT_TRUE(s.WaitFor("Double Box")) << s.Dump();
  s.Type("n");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(10, 4).glyph == "┘"; })) << s.Dump();

  // F2's field list: the wheel moves the bar down one, a click takes BALANCE.
  s.Send({"Down", "Down", "Down", "Down", "Down", "Down"});  // row 10... of column 10
  s.Send({"F2"});
  ASSERT_TRUE(s.WaitFor("Enter dBase File")) << s.Dump();
  s.Type("cust");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("BALANCE      N  10   2")) << s.Dump();
  s.SendBytes(Sgr(65, 30, 11));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(30, 12).bg == AnsiOf(0); }))
      << s.Dump();  // the bar on NAME
  s.SendBytes(Sgr(0, 30, 13));
  s.SendBytes(Sgr(0, 30, 13, true));
  ASSERT_TRUE(s.WaitFor("cust->BALANCE")) << s.Dump();
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(10, 10, 10) == "cust->BALA"; }))
      << s.Dump();

  // A double click on the GET opens its form; sent at once, so a slow
  // machine cannot stretch it past the double-click time.
  std::vector<uint8_t> twice;
  for (int i = 0; i < 2; ++i)
    for (bool release : {false, true}) {
      const std::vector<uint8_t> r = Sgr(0, 12, 10, release);
      twice.insert(twice.end(), r.begin(), r.end());
    }
  s.SendBytes(twice);
  ASSERT_TRUE(s.WaitFor("Enter field type (B/C/D/I/L/N/R/S):")) << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Enter field type"); }))
      << s.Dump();

  // A right drag around the box selects it: its corner shown swapped.
  s.SendBytes(Sgr(2, 1, 1));
  s.SendBytes(Sgr(34, 20, 6));
  s.SendBytes(Sgr(2, 20, 6, true));
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.At(10, 4).bg == AnsiOf(7); }))
      << s.Dump();
  ExpectColours(s.WaitStill(), 10, 10, 0, 7);  // the GET outside stays as it was
}

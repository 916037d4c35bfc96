// The table remembered between F2 and F4, the quick form's labels in words,
// and its marks by mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFixtures = fs::path(TALVOR_SOURCE_DIR) / "tests/toolkit/fixtures";
}  // namespace

// F2 opens cust; F4 offers it, Tab turns the labels into words and a click
// takes NAME out.
TEST(TableEndToEnd, F4OffersTheTableOfF2WithLabelsInWordsAndClickedMarks) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  fs::copy_file(kFixtures / "CUST.DBF", fs::path(s.dir()) / "CUST.DBF");
  Begin(s);
  if (HasFatalFailure()) return;

  s.Send({"F2"});
  ASSERT_TRUE(s.WaitFor("Enter dBase File")) << s.Dump();
  s.Type("cust");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("NAME         C  25   0")) << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("NAME"); })) << s.Dump();

  s.Send({"Down", "Down", "Right", "Right"});  // row 3, column 3
  s.Send({"F4"});
  ASSERT_TRUE(s.WaitFor("Enter dBase Filecust.dbf")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("√ NAME         C  25   0")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("Tab: words or names"));
  s.Send({"Tab"});
  ASSERT_TRUE(s.WaitFor("√ Name:        C  25   0")) << s.Dump();
  // NAME is the list's second row; a click there unmarks it.
  const TermScreen list = s.Screen();
  int row = 0;
  for (int r = 1; r <= 25 && !row; ++r)
    if (list.Row(r).find("Name:") != std::string::npos) row = r;
  ASSERT_NE(row, 0) << s.Dump();
  s.SendBytes(Sgr(0, 35, row));
  s.SendBytes(Sgr(0, 35, row, true));
  ASSERT_TRUE(s.WaitFor("  Name:        C  25   0")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Text(3, 3, 7) == "Custno:" && t.Text(3, 4, 8) == "Balance:";
  })) << s.Dump();
  const TermScreen scr = s.WaitStill();
  EXPECT_EQ(scr.Text(12, 3, 7), "cust-> ") << s.Dump();  // one column after "Balance:"
  EXPECT_FALSE(scr.Contains("Name"));
}

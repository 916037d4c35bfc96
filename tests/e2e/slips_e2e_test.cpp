// Small mends in the real program: F6 folds facts that do not fit one line,
// a GET needs a name and a width, the trial's values list says how it closes.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "paint.h"
#include "tmux.h"

TEST(SlipsEndToEnd, F6FoldsALongFileNameAndKeepsTheRest) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  const std::string name = "a-screen-file-with-a-name-long-enough-to-need-a-second-line-of-the-box.dat";
  s.Send({"M-f"});
  ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
  s.Type(name);
  s.Send({"Enter"});
  ASSERT_TRUE(WaitForFile(s.dir() + "/" + name)) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Enter Filename:"); })) << s.Dump();
  s.Send({"F6"});
  ASSERT_TRUE(s.WaitFor("Press Any Key")) << s.Dump();
  const TermScreen box = s.WaitStill();
  // The name as typed in pieces of 70, the typing mode after the last.
  std::string shown;
  for (int r = 1; r <= 25; ++r) {
    const std::string row = box.Row(r);
    const size_t a = row.find("║");
    if (a == std::string::npos || row.find("Press Any Key") != std::string::npos) continue;
    const size_t b = row.rfind("║");
    std::string inner = row.substr(a + 3, b - a - 3);
    inner.erase(inner.find_last_not_of(' ') + 1);
    shown += inner + "|";
  }
  const std::string start = "Row 1, Col 1  empty|" + name.substr(0, 70) + "|" + name.substr(70) + "  ";
  EXPECT_EQ(shown.rfind(start, 0), 0u) << shown << s.Dump();
  EXPECT_TRUE(shown == start + "Insert|" || shown == start + "Overwrite|") << shown;
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Press Any Key"); })) << s.Dump();
}

TEST(SlipsEndToEnd, AGetNeedsANameAndTheValuesListClosesOnAnyKey) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.Send({"M-g"});
  ASSERT_TRUE(s.WaitFor("Enter field type (B/C/D/I/L/N/R/S):")) << s.Dump();
  s.Type("n");
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitFor("A GET needs a variable name")) << s.Dump();
  s.Type(" ");
  // The form again in the name, the type kept; a name and a width make the GET.
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Contains("Enter variable/fieldname:") && !t.Contains("A GET needs");
  })) << s.Dump();
  s.Type("QTY");
  for (int i = 0; i < 5; ++i) s.Send({"Enter"});
  s.Type("4");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 1, 5) == "QTY_ "; })) << s.Dump();

  s.Send({"F5"});
  ASSERT_TRUE(s.WaitFor("Prefield and valid clauses are not run")) << s.Dump();
  s.Type(" ");
  s.Type("12");
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitFor("Values typed")) << s.Dump();
  EXPECT_TRUE(s.WaitStill().Contains("Any key closes")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("QTY = 12")) << s.Dump();
  s.Type("q");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Values typed"); })) << s.Dump();
}

// A name wiped in the GET form and given up with Esc leaves the GET its old
// name: the screen still shows it, the form shows it again and the saved
// design is not marked changed.
TEST(SlipsEndToEnd, AWipedGetNameGivenUpWithEscStays) {
  TmuxOptions o;
  o.rows = 26;
  TmuxSession s(o);
  Begin(s);
  if (HasFatalFailure()) return;
  TypeNumberGet(s, "QTY", 4);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(1, 1, 5) == "QTY_ "; })) << s.Dump();
  s.Send({"M-f"});
  ASSERT_TRUE(s.WaitFor("Enter Filename:")) << s.Dump();
  s.Type("wiped.dat");
  s.Send({"Enter"});
  auto saved = [](const TermScreen& t) {
    return t.Row(26).find("wiped.dat") != std::string::npos && t.Row(26).find("wiped.dat *") == std::string::npos &&
           !t.Contains("Enter Filename:");
  };
  ASSERT_TRUE(s.WaitUntil(saved)) << s.Dump();

  // Into the name, a blank over it, up out of it, Esc.
  s.Send({"M-e"});
  ASSERT_TRUE(s.WaitFor("Enter variable/fieldname:")) << s.Dump();
  s.Send({"Enter"});
  s.Type(" ");
  s.Send({"Up"});
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Enter variable/fieldname:"); })) << s.Dump();
  const TermScreen after = s.WaitStill();
  EXPECT_EQ(after.Text(1, 1, 5), "QTY_ ") << s.Dump();
  EXPECT_TRUE(saved(after)) << s.Dump();

  s.Send({"M-e"});
  ASSERT_TRUE(s.WaitFor("Enter variable/fieldname:")) << s.Dump();
  EXPECT_EQ(s.WaitStill().Text(29, 8, 4), "QTY ") << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Enter variable/fieldname:"); })) << s.Dump();
}

// A variable SAY needs a name as a GET does; what is typed after the message
// goes into the name.
TEST(SlipsEndToEnd, AVariableSayNeedsAName) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.Send({"M-s"});
  ASSERT_TRUE(s.WaitFor("(S)tring or (V)ariable:")) << s.Dump();
  s.Type("v");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter field type (B/C/D/I/L/N/R/S):")) << s.Dump();
  s.Type("n");
  s.Send({"PgDn"});
  ASSERT_TRUE(s.WaitFor("A SAY needs a variable name")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Contains("Enter variable/fieldname:") && !t.Contains("A SAY needs");
  })) << s.Dump();
  s.Type("AMT");
  s.Send({"Enter"});
  s.Send({"Enter"});
  s.Type("5");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Enter variable/fieldname:"); })) << s.Dump();
  s.Send({"M-e"});
  ASSERT_TRUE(s.WaitFor("Enter variable/fieldname:")) << s.Dump();
  EXPECT_EQ(s.WaitStill().Text(29, 10, 4), "AMT ") << s.Dump();
  s.Send({"Escape"});
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("(S)tring or (V)ariable:"); })) << s.Dump();
}

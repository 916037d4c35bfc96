// Templates from TALVOR_TEMPLATES by their bare names, a wrong name asked for
// again, and the source previewed (Shift-F5) before it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
// The program with TALVOR_TEMPLATES naming lib/ in its own directory, which
// holds the shipped dBASE template; the design gets a SAY on each of its 25 rows.
void BeginWithLibrary(TmuxSession& s) {
  ASSERT_TRUE(s.started()) << s.error();
  fs::create_directory(fs::path(s.dir()) / "lib");
  fs::copy_file(fs::path(TALVOR_SOURCE_DIR) / "templates/dbase.tem", fs::path(s.dir()) / "lib/dbase.tem");
  Begin(s);
  for (int i = 0; i < 25; ++i) {
    TypeSay(s, "line" + std::to_string(i));
    if (::testing::Test::HasFatalFailure()) return;
    s.Send({"Home", "Down"});
  }
}

TmuxOptions WithLibrary() {
  TmuxOptions o;
  o.command = std::string("TALVOR_TEMPLATES=\"$PWD/lib\" exec \"") + TALVOR_BINARY + "\"";
  return o;
}
}  // namespace

TEST(TemplateFindEndToEnd, AltTAsksAgainAfterAWrongNameAndFindsTheLibrarysTemplate) {
  TmuxSession s(WithLibrary());
  BeginWithLibrary(s);
  if (HasFatalFailure()) return;
  ChooseTemplate(s, "M-t", "y", "dbse");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("File not found")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitFor("Enter template:dbse.tem")) << s.Dump();
  s.Type("dbase");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter outfile:")) << s.Dump();
  s.Type("form.prg");
  s.Send({"Enter"});
  const std::string out = fs::path(s.dir()) / "form.prg";
  ASSERT_TRUE(WaitForFile(out)) << s.Dump();
  EXPECT_NE(ReadFileBytes(out).find("line24"), std::string::npos);
}

TEST(TemplateFindEndToEnd, ShiftF5ShowsTheSourceScrolledByKeysAndWheelThenWritesIt) {
  TmuxSession s(WithLibrary());
  BeginWithLibrary(s);
  if (HasFatalFailure()) return;
  ChooseTemplate(s, "S-F5", "n", "dbase");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("Source: lines 1-22 of ")) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("Enter writes it to a file, Esc closes"));
  EXPECT_TRUE(s.Screen().Contains("line0"));
  // The first line shown, from the frame's "Source: lines A-B of N".
  auto firstShown = [&] {
    const std::string top = s.Screen().Row(1);
    const size_t at = top.find("lines ");
    return at == std::string::npos ? -1 : std::stoi(top.substr(at + 6));
  };
  s.Send({"NPage"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) {
    return t.Contains("Source: lines ") && !t.Contains("lines 1-22");
  })) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("line24"));
  const int paged = firstShown();
  EXPECT_GT(paged, 3);
  s.SendBytes(Sgr(64, 10, 10));  // the wheel up, three lines a notch
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen&) { return firstShown() == paged - 3; })) << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Source: lines"); })) << s.Dump();
  EXPECT_FALSE(fs::exists(fs::path(s.dir()) / "form.prg"));

  ChooseTemplate(s, "S-F5", "n", "dbase");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("Source: lines 1-22 of ")) << s.Dump();
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter outfile:")) << s.Dump();
  s.Type("form.prg");
  s.Send({"Enter"});
  ASSERT_TRUE(WaitForFile(fs::path(s.dir()) / "form.prg")) << s.Dump();
}

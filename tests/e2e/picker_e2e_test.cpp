// The load picker on wildcards as a shell would take them: the directories
// beside the matching files, wildcards in directories, and a word when
// nothing matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"
#include "harness.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
// Alt-L with the name, up to the picker showing `shown`.
void LoadPicker(TmuxSession& s, const std::string& name, const std::string& shown) {
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type(name);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor(shown)) << name << "\n" << s.Dump();
}
}  // namespace

TEST(PickerEndToEnd, WildcardsListFilesAndDirectoriesAndSayWhenNothingMatches) {
  TmuxSession s;
  ASSERT_TRUE(s.started()) << s.error();
  const fs::path dir = s.dir();
  const fs::path examples = fs::path(TALVOR_SOURCE_DIR) / "templates/examples";
  fs::create_directory(dir / "forms");
  fs::copy_file(examples / "customer.dat", dir / "forms/cust.dat");
  fs::copy_file(examples / "login.dat", dir / "forms/login.dat");
  fs::copy_file(examples / "login.dat", dir / "top.dat");
  Begin(s);
  if (HasFatalFailure()) return;

  // "*": the file here with the directory beside it.
  LoadPicker(s, "*", "top.dat");
  EXPECT_TRUE(s.Screen().Contains("forms/")) << s.Dump();
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Files"); })) << s.Dump();

  LoadPicker(s, "forms/*", "login.dat");
  EXPECT_TRUE(s.Screen().Contains("cust.dat"));
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Files"); })) << s.Dump();

  // "forms/c*" offers cust.dat alone, and Enter loads it.
  LoadPicker(s, "forms/c*", "cust.dat");
  EXPECT_FALSE(s.Screen().Contains("login.dat"));
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("CUSTOMER ENTRY")) << s.Dump();

  // "fo*": no file, the directories to go into; "f*/l*" walks into forms.
  LoadPicker(s, "fo*", "forms/");
  s.Send({"Escape"});
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Files"); })) << s.Dump();
  LoadPicker(s, "f*/l*", "login.dat");
  s.Send({"Enter"});
  // The design was loaded and not changed: no save question comes first.
  ASSERT_TRUE(s.WaitFor("Sign in")) << s.Dump();

  // Nothing to list, not even a directory to go into: said, and the design stays.
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("forms/x*");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("No files found")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("No files found"); })) << s.Dump();
  EXPECT_TRUE(s.Screen().Contains("Sign in"));
}

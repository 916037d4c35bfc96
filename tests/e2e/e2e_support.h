// Steps and checks shared by the end-to-end tests. The steps assert: check
// HasFatalFailure() after them.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "tmux.h"

// The pane is up and the banner closed.
inline void Begin(TmuxSession& s) {
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.PassBanner()) << s.Dump();
}

// An SGR mouse report as a terminal sends it (button code, 1-based cell), for
// SendBytes: a press, a motion with 32 added to the code, or a release.
inline std::vector<uint8_t> Sgr(int code, int col, int row, bool release = false) {
  const std::string s = "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" +
                        std::to_string(row) + (release ? "m" : "M");
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Alt-Q, Alt-N or Alt-L ("M-q", "M-n", "M-l") on a design with unsaved
// changes: the command, and N to "Save the changes first? (Y/N)" once it shows,
// so the command goes on to its own question or prompt without saving.
inline void DropChanges(TmuxSession& s, const std::string& command) {
  s.Send({command});
  ASSERT_TRUE(s.WaitFor("Save the changes first? (Y/N)")) << s.Dump();
  s.Type("n");
}

// Alt-S for a literal SAY and its text, up to the Enter after the text; what
// follows (the SAY placed, or a refusal) is the caller's to wait for.
inline void EnterSayText(TmuxSession& s, const std::string& text) {
  s.Send({"M-s"});
  ASSERT_TRUE(s.WaitFor("(S)tring or (V)ariable:")) << s.Dump();
  s.Type("s");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Enter String:")) << s.Dump();
  s.Type(text);
  s.Send({"Enter"});
}

// A literal SAY typed at the cursor, until it shows and its dialog is gone.
inline void TypeSay(TmuxSession& s, const std::string& text) {
  EnterSayText(s, text);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
    return scr.Contains(text) && !scr.Contains("Enter String:");
  })) << s.Dump();
}

// Alt-T or Shift-F5 ("M-t", "S-F5") up to the template's name and its Enter:
// the order question answered with `order`, "y" or "n".
inline void ChooseTemplate(TmuxSession& s, const std::string& command, const std::string& order,
                           const std::string& tem) {
  s.Send({command});
  ASSERT_TRUE(s.WaitFor("Use Screen Coordinates to determine output order (Y/N): ")) << s.Dump();
  s.Type(order);
  ASSERT_TRUE(s.WaitFor("Enter template:")) << s.Dump();
  s.Type(tem);
  s.Send({"Enter"});
}

// The cell shows these console colours.
// A blank shows no foreground: only its background is checked.
inline void ExpectColours(const TermScreen& scr, int col, int row, int fg, int bg) {
  const std::string& glyph = scr.At(col, row).glyph;
  if (glyph != " " && glyph != "\u00a0") {
    EXPECT_EQ(scr.At(col, row).fg, AnsiOf(fg)) << "foreground at column " << col << ", row " << row;
  }
  EXPECT_EQ(scr.At(col, row).bg, AnsiOf(bg)) << "background at column " << col << ", row " << row;
}

// Polls until the file holds something; false on timeout.
inline bool WaitForFile(const std::string& path, int timeoutMs = TmuxSession::kTimeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (!ReadFileBytes(path).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// "" when both screens show the same glyphs in the same colours (a blank by
// its background).
inline std::string ScreenDiff(const TermScreen& a, const TermScreen& b) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const TermCell &x = a.At(c, r), &y = b.At(c, r);
      // A blank's foreground cannot be seen.
      const bool blank = x.glyph == " " || x.glyph == "\u00a0";
      if (x.glyph != y.glyph || (!blank && x.fg != y.fg) || x.bg != y.bg || x.reverse != y.reverse)
        return "cell " + std::to_string(c) + "," + std::to_string(r) + ": '" + x.glyph + "' " +
               std::to_string(x.fg) + "/" + std::to_string(x.bg) + " vs '" + y.glyph + "' " +
               std::to_string(y.fg) + "/" + std::to_string(y.bg);
    }
  return "";
}

// The design several end-to-end tests paint by keys, from a fresh editor:
// a double box from (3, 10) to (8, 40), "Hello" inside it at (5, 12), and a
// numeric GET AMOUNT of eight beside it at (5, 45). Check HasFatalFailure()
// after each step.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "tmux.h"

// Alt-G at the cursor: a numeric GET of the name and width, every other
// question left at its default.
inline void TypeNumberGet(TmuxSession& s, const std::string& name, int width) {
  s.Send({"M-g"});
  ASSERT_TRUE(s.WaitFor("Enter field type (B/C/D/I/L/N/R/S):")) << s.Dump();
  s.Type("n");
  s.Send({"Enter"});
  s.Type(name);
  for (int i = 0; i < 5; ++i) s.Send({"Enter"});
  s.Type(std::to_string(width));
  s.Send({"Enter"});
}

inline void PaintDoubleBox(TmuxSession& s) {
  s.SendRepeated("Down", 2);
  s.SendRepeated("Right", 9);
  s.Send({"M-b"});
  ASSERT_TRUE(s.WaitFor("Move cursor to opposite corner for box and hit enter")) << s.Dump();
  s.Type(" ");
  s.SendRepeated("Down", 5);
  s.SendRepeated("Right", 30);
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("Double Box (Y/N): ")) << s.Dump();
  s.Type("y");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Text(10, 3, 1) == "╔"; }))
      << s.Dump();
}

// After PaintDoubleBox, with the design cursor on the box's last corner.
inline void PaintSayAndGet(TmuxSession& s) {
  s.SendRepeated("Up", 3);
  s.SendRepeated("Left", 28);
  EnterSayText(s, "Hello");
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(12, 5, 5) == "Hello" && !scr.Contains("Enter String:");
  })) << s.Dump();
  s.SendRepeated("Right", 29);
  TypeNumberGet(s, "AMOUNT", 8);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.WaitFor("AMOUNT__")) << s.Dump();
}

// PaintDoubleBox, then PaintSayAndGet: the whole design.
inline void PaintBoxSayAndGet(TmuxSession& s) {
  PaintDoubleBox(s);
  if (::testing::Test::HasFatalFailure()) return;
  PaintSayAndGet(s);
}

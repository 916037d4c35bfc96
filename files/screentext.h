// A design as a line-oriented text that diffs well, and back. The text holds
// every field a screen file holds, so screen file -> text -> screen file gives
// the same bytes. The form is described in doc/screentext.md.
//
//   talvor screen text 1
//   version 2
//   cursor 1,1
//   slot 0
//   screen LightGray/Black
//   new LightGray/Black
//   home 0,0
//   start 0,0
//   box 1 at 2,3 to 10,40 colours White/Blue
//     frame double
//   say 2 at 4,5 colours Yellow/Blue
//     text "Name:"
//   get 3 at 6,5 colours Black/LightGray
//     order 1
//     variable "cName" type C width 20 decimals 0
//     picture "@!"
//     range ""
//     when ""
//     valid ""
#pragma once
#include <string>

#include "design/model.h"

// The first line of every text form.
extern const char kScreenTextHeader[];

// Whether the bytes start as the text form does, in any version.
bool IsScreenText(const std::string& bytes);

// The design as the text of a screen file of `version` (1 or 2): a version 1
// file keeps no home, start or GET order, so the text leaves them out.
std::string DesignToScreenText(const DesignModel& design, int version);

struct ScreenTextError {
  int line = 0;  // 1-based; 0 for the text as a whole
  std::string message;
};

// The text into `design` (wiped first) and the version it names. False on the
// first fault, reported in `error`, with the design left empty: nothing of a
// faulty text is used.
bool ScreenTextToDesign(const std::string& text, DesignModel& design, int& version,
                        ScreenTextError& error);

// Code page 437 bytes as the text form's quoted string, and back: "\x01" for
// control bytes, \" and \\, the other bytes as their UTF-8 glyphs. The reader
// takes any glyph code page 437 has; false for anything else.
std::string QuoteCp437(const std::string& cp437);
bool UnquoteCp437(const std::string& quoted, std::string& cp437, std::string& problem);

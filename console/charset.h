// How the screen's code page 437 glyphs reach the terminal: as UTF-8 where a
// UTF-8 locale exists, else through the terminal's line-drawing set with plain
// ASCII for the rest.
#pragma once
#include <cstdint>
#include <string>

enum class GlyphMode {
  Utf8,         // the user's locale is UTF-8
  Utf8Switched, // it is not (or is not installed): LC_CTYPE switched to a UTF-8 one
  LineDrawing,  // no UTF-8 locale on this system
};

struct CharacterSet {
  GlyphMode mode = GlyphMode::Utf8;
  std::string asked;     // the locale the environment names ("" for none, the C locale)
  bool missing = false;  // that locale is not installed
  std::string used;      // the UTF-8 locale switched to, for Utf8Switched
};

// Sets the locale from the environment and, where its characters are not
// UTF-8, LC_CTYPE to a UTF-8 locale that exists. Called once, before curses.
CharacterSet ChooseCharacterSet();
// The same choice without keeping it: the process's locale is put back.
CharacterSet ProbeCharacterSet();
// One line for --help: which mode is used and why.
std::string CharacterSetNote(const CharacterSet& cs);

bool IsUtf8Codeset(const char* codeset);

// The line-drawing stand-in of a glyph: the VT100 line-drawing character
// (for the terminal's alternate set) with `lineDrawing` set, or a plain ASCII
// character.
char GlyphStandIn(uint8_t cp437, bool& lineDrawing);

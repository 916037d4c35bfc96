// The glyphs' stand-ins where no UTF-8 locale exists, and the --help note.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/charset.h"

TEST(Charset, StandInsForTheLineDrawingSetAndPlainAscii) {
  struct Case {
    // A code page 437 byte, as in 0x82 for é.
    uint8_t ch;
    // For a line-drawing entry this is the letter that selects the glyph in the terminal's
    // alternate character set, not the character seen: 'q' draws a horizontal line. Single and
    // double lines share a letter, so 0xC4 and 0xCD both want 'q'.
    char want;
    bool lineDrawing;
  } cases[] = {
      {0xDA, 'l', true}, {0xBF, 'k', true}, {0xC0, 'm', true}, {0xD9, 'j', true},  // single corners
      {0xC9, 'l', true}, {0xBB, 'k', true}, {0xC8, 'm', true}, {0xBC, 'j', true},  // double corners
      {0xC4, 'q', true}, {0xCD, 'q', true}, {0xB3, 'x', true}, {0xBA, 'x', true},  // lines
      {0xD5, 'l', true}, {0xB8, 'k', true}, {0xCE, 'n', true}, {0xC5, 'n', true},  // mixed, crossings
      {0xC3, 't', true}, {0xB4, 'u', true}, {0xC2, 'w', true}, {0xC1, 'v', true},  // tees
      {0xDB, '0', true}, {0xB1, 'a', true}, {0xF8, 'f', true}, {0x18, '-', true},  // block, shade, degree, arrow
      {'A', 'A', false}, {' ', ' ', false}, {0x00, ' ', false}, {0xFF, ' ', false},
      {0x82, 'e', false}, {0x9A, 'U', false}, {0xA4, 'n', false}, {0xE1, 'B', false},  // é Ü ñ ß
      {0xAF, '>', false}, {0xFD, '2', false}, {0x01, '*', false}, {0x7F, '*', false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails below:
    // for 'A' it goes in true and must come back false.
    bool acs = !c.lineDrawing;
    EXPECT_EQ(GlyphStandIn(c.ch, acs), c.want) << std::hex << int(c.ch);
    EXPECT_EQ(acs, c.lineDrawing) << std::hex << int(c.ch);
  }
  // Every byte has a printable stand-in.
  for (int ch = 0; ch < 256; ++ch) {
    bool acs = false;
    // The loop counts in an int because a uint8_t wraps from 255 to 0 and would never reach 256.
    const char s = GlyphStandIn(static_cast<uint8_t>(ch), acs);
    EXPECT_TRUE(s >= ' ' && s < 127) << ch;
  }
}

TEST(Charset, NoteSaysTheModeAndNeverTheCodesetName) {
  CharacterSet utf8;
  EXPECT_EQ(CharacterSetNote(utf8), "Screen characters: UTF-8.");
  // With the third member true the note says the locale is not installed; the cases below have it
  // false and read "not UTF-8".
  CharacterSet missing{GlyphMode::Utf8Switched, "en_US.UTF-8", true, "C.UTF-8"};
  EXPECT_EQ(CharacterSetNote(missing),
            "Screen characters: UTF-8, through C.UTF-8 (the locale en_US.UTF-8 is not installed).");
  CharacterSet plain{GlyphMode::Utf8Switched, "", false, "C.UTF-8"};
  EXPECT_EQ(CharacterSetNote(plain), "Screen characters: UTF-8, through C.UTF-8 (the C locale is not UTF-8).");
  CharacterSet none{GlyphMode::LineDrawing, "POSIX", false, ""};
  EXPECT_EQ(CharacterSetNote(none),
            "Screen characters: the terminal's line-drawing set and ASCII stand-ins (the locale POSIX is not "
            "UTF-8 and no UTF-8 locale is installed).");
  for (const char* codeset : {"UTF-8", "utf8", "UTF_8", "Utf-8"}) EXPECT_TRUE(IsUtf8Codeset(codeset)) << codeset;
  // UTF-16 shows that a name starting with UTF is not enough.
  for (const char* codeset : {"ANSI_X3.4-1968", "ISO-8859-1", "", "UTF-16"}) EXPECT_FALSE(IsUtf8Codeset(codeset)) << codeset;
}

TEST(Charset, ProbingLeavesTheLocaleAsItWas) {
  // A null locale only queries. The name is copied into a string because a later setlocale call
  // may overwrite the buffer it returned.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ProbeCharacterSet();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

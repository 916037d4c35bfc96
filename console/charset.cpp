#include "console/charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

namespace {
// ASCII look-alikes of code page 437 letters and signs.
const char kHigh[49] = "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--?" "?!<>";  // 0x80..0xAF
struct StandIn {
  uint8_t from, to;
  char ch;
  bool acs;
};
// Ranges in order; the first that holds the byte wins.
const StandIn kStandIns[] = {
    {0xB0, 0xB0, 'h', true}, {0xB1, 0xB2, 'a', true}, {0xB3, 0xB3, 'x', true}, {0xB4, 0xB6, 'u', true},
    {0xB7, 0xB8, 'k', true}, {0xB9, 0xB9, 'u', true}, {0xBA, 0xBA, 'x', true}, {0xBB, 0xBB, 'k', true},
    {0xBC, 0xBE, 'j', true}, {0xBF, 0xBF, 'k', true}, {0xC0, 0xC0, 'm', true}, {0xC1, 0xC1, 'v', true},
    {0xC2, 0xC2, 'w', true}, {0xC3, 0xC3, 't', true}, {0xC4, 0xC4, 'q', true}, {0xC5, 0xC5, 'n', true},
    {0xC6, 0xC7, 't', true}, {0xC8, 0xC8, 'm', true}, {0xC9, 0xC9, 'l', true}, {0xCA, 0xCA, 'v', true},
    {0xCB, 0xCB, 'w', true}, {0xCC, 0xCC, 't', true}, {0xCD, 0xCD, 'q', true}, {0xCE, 0xCE, 'n', true},
    {0xCF, 0xD0, 'v', true}, {0xD1, 0xD2, 'w', true}, {0xD3, 0xD4, 'm', true}, {0xD5, 0xD6, 'l', true},
    {0xD7, 0xD8, 'n', true}, {0xD9, 0xD9, 'j', true}, {0xDA, 0xDA, 'l', true}, {0xDB, 0xDF, '0', true},
    {0x9C, 0x9C, '}', true}, {0xE3, 0xE3, '{', true}, {0xF1, 0xF1, 'g', true}, {0xF2, 0xF2, 'z', true},
    {0xF3, 0xF3, 'y', true}, {0xF8, 0xF8, 'f', true}, {0xF9, 0xFA, '~', true}, {0x07, 0x07, '~', true},
    {0x04, 0x04, '`', true}, {0x18, 0x18, '-', true}, {0x1E, 0x1E, '-', true}, {0x19, 0x19, '.', true},
    {0x1F, 0x1F, '.', true}, {0x1A, 0x1A, '+', true}, {0x10, 0x10, '+', true}, {0x1B, 0x1B, ',', true},
    {0x11, 0x11, ',', true},
};
// 0xE0..0xFF that are not in the line-drawing set.
const char kGreek[33] = "aBGpSsutFOOd8fen" "=??" "?()/~??" "?vn2# ";

// Follows the precedence setlocale itself uses for LC_CTYPE. A variable set to an empty string
// counts as unset.
std::string AskedLocale() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "";
}

CharacterSet Choose() {
  CharacterSet cs;
  cs.asked = AskedLocale();
  cs.missing = std::setlocale(LC_ALL, "") == nullptr;
  if (cs.missing && !cs.asked.empty()) {
    // Some of it may exist (LANG installed, LC_ALL not): take what does.
    std::setlocale(LC_ALL, "C");
  }
  // nl_langinfo answers for the LC_CTYPE now in effect, so this must come after setlocale. The
  // mode is still the default Utf8 here.
  if (IsUtf8Codeset(nl_langinfo(CODESET))) return cs;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"}) {
    // Only LC_CTYPE is switched, so the other categories keep their settings. The codeset is
    // checked as well, because a locale's name alone does not prove its encoding.
    if (std::setlocale(LC_CTYPE, name) && IsUtf8Codeset(nl_langinfo(CODESET))) {
      cs.mode = GlyphMode::Utf8Switched;
      cs.used = name;
      return cs;
    }
  }
  std::setlocale(LC_CTYPE, "C");
  cs.mode = GlyphMode::LineDrawing;
  return cs;
}
}  // namespace

// Compares without case, hyphens and underscores, so "utf-8" and "UTF_8" both become "UTF8". Null
// gives an empty string and false.
bool IsUtf8Codeset(const char* codeset) {
  std::string s;
  for (const char* p = codeset; p && *p; ++p)
    if (*p != '-' && *p != '_') s += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 32 : *p);
  return s == "UTF8";
}

CharacterSet ChooseCharacterSet() { return Choose(); }

CharacterSet ProbeCharacterSet() {
  const char* now = std::setlocale(LC_ALL, nullptr);
  // Copied before Choose runs, since later setlocale calls may overwrite the string that `now`
  // points to.
  const std::string saved = now ? now : "C";
  CharacterSet cs = Choose();
  std::setlocale(LC_ALL, saved.c_str());
  return cs;
}

std::string CharacterSetNote(const CharacterSet& cs) {
  const std::string asked = cs.asked.empty() ? "the C locale" : "the locale " + cs.asked;
  switch (cs.mode) {
    case GlyphMode::Utf8: return "Screen characters: UTF-8.";
    case GlyphMode::Utf8Switched:
      return "Screen characters: UTF-8, through " + cs.used + " (" + asked +
             (cs.missing ? " is not installed)." : " is not UTF-8).");
    case GlyphMode::LineDrawing: break;
  }
  return "Screen characters: the terminal's line-drawing set and ASCII stand-ins (" + asked +
         (cs.missing ? " is not installed" : " is not UTF-8") + " and no UTF-8 locale is installed).";
}

char GlyphStandIn(uint8_t ch, bool& lineDrawing) {
  lineDrawing = false;
  // Searched before the other tables, so 0x9C gives '}' here and not the 'L' of kHigh. These
  // ranges cover 0xB0 to 0xDF completely, which is why the tests below can skip that stretch.
  for (const StandIn& s : kStandIns)
    if (ch >= s.from && ch <= s.to) {
      lineDrawing = s.acs;
      return s.ch;
    }
  if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
  if (ch == 0 || ch == 0xFF) return ' ';
  if (ch >= 0x80 && ch < 0xB0) return kHigh[ch - 0x80];
  if (ch >= 0xE0) return kGreek[ch - 0xE0];
  return '*';  // the symbols of 0x01..0x1F and 0x7F
}

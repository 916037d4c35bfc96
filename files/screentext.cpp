/*
 * Writes a design as lines of UTF-8 text and reads such text back into a design. Reading goes line
 * by line: each line is split into words and unquoted strings, design keys go straight into the
 * state, and an object's keys gather in a pending record until the next object or the end of the
 * text completes it. Only then is the object checked and placed on the occupancy grid. GET
 * positions wait until the whole text is read, because they must be numbered without gaps. The
 * first error stops the reading and leaves the design empty.
 */
#include "files/screentext.h"

#include <cstdint>
#include <vector>

#include "console/colors.h"
#include "console/cp437.h"

const char kScreenTextHeader[] = "talvor screen text 1";

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string Number(int v) { return std::to_string(v); }
std::string Pair(int a, int b) { return Number(a) + "," + Number(b); }

// A colour number as its name; numbers beyond the 16 named ones stay numbers.
std::string Colour(int n) { return n <= 15 ? ColorName(n) : Number(n); }
std::string Colours(int fg, int bg) { return Colour(fg) + "/" + Colour(bg); }

// A one-byte field (a data type): bare when it is a letter or digit.
std::string CharField(char c) {
  // A blank or a quote mark as the type would be lost or misread when the line is split, so
  // whatever is not a letter or digit goes out quoted. ObjectKey accepts both forms for 'type'.
  const auto b = static_cast<unsigned char>(c);
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9'))
    return std::string(1, c);
  return QuoteCp437(std::string(1, c));
}

// One UTF-8 character from s[i]; false for a sequence that is not well formed.
bool NextUtf8(const std::string& s, size_t& i, char32_t& cp) {
  // The lead byte gives the length. Continuation bytes, 0xC0, 0xC1 and bytes from 0xF5 up cannot
  // start a character and get length 0.
  const auto b = static_cast<unsigned char>(s[i]);
  size_t len = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
               : b >= 0xF0 && b <= 0xF4                ? 4
                                                       : 0;
  // The index i moves only on success, so after a failure it still points at the bad sequence.
  if (len == 0 || i + len > s.size()) return false;
  cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Least code point for each length, indexed by len. A smaller value is an overlong form, such as
  // E0 80 80, and is refused, as are the surrogates D800 to DFFF.
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += len;
  return true;
}

// The code page 437 byte of a glyph; -1 when there is none.
int Cp437Of(char32_t cp) {
  // Printable ASCII stands for itself. The table search below skips that range and starts at 1, so
  // byte 0 is never the answer and has to be written as \x00.
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int c = 1; c < 256; ++c)
    if (kCp437ToUnicode[c] == cp && !(c >= 0x20 && c < 0x7F)) return c;
  return -1;
}

// ---- reading -----------------------------------------------------------------

struct Token {
  std::string text;  // the word, or a quoted string's bytes once unquoted
  // Keeps the string "box" apart from the word box, which would start an object.
  bool quoted = false;
};

// A line split into words and quoted strings; false with `problem` set.
bool SplitLine(const std::string& line, std::vector<Token>& out, std::string& problem) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    // Counting the carriage return as a blank lets lines ending in CR LF read the same as those
    // ending in LF.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      // The search for the closing quote steps over a backslash together with the character after
      // it, so in "a\"b" the middle quote does not end the string.
      size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' && j + 1 < line.size() ? 2 : 1;
      if (j >= line.size()) {
        problem = "a string has no closing \"";
        return false;
      }
      Token t;
      t.quoted = true;
      // The piece handed over includes both quote marks, which UnquoteCp437 requires.
      if (!UnquoteCp437(line.substr(i, j + 1 - i), t.text, problem)) return false;
      out.push_back(t);
      i = j + 1;
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        problem = "a blank must follow a string";
        return false;
      }
      continue;
    }
    // A word runs to the next blank, so a quote mark in the middle of a word is simply part of it.
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    out.push_back({line.substr(i, j - i), false});
    i = j;
  }
  return true;
}

// Digits only, without sign or blanks. The limit of four characters keeps the sum far from
// overflow, and also refuses "00012". The result is written even when the answer is false, so
// callers must not use it then.
bool ParseInt(const std::string& s, int lo, int hi, int& v) {
  if (s.empty() || s.size() > 4) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v >= lo && v <= hi;
}

// The pair is a single word: "12,5" gives 12 and 5, while "12, 5" has already been split in two
// and fails. Each half is 0..255; tighter limits are up to the caller.
bool ParsePair(const std::string& s, int& a, int& b) {
  const size_t comma = s.find(',');
  return comma != std::string::npos && ParseInt(s.substr(0, comma), 0, 255, a) &&
         ParseInt(s.substr(comma + 1), 0, 255, b);
}

// Folds ASCII letters only, so the outcome does not depend on the locale.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool ParseColour(const std::string& s, int& n) {
  // Numbers come first and may go up to 255, because Colour writes those above 15 as numbers.
  if (ParseInt(s, 0, 255, n)) return true;
  for (int c = 0; c < 16; ++c)
    if (EqualNoCase(s, ColorName(c))) {
      n = c;
      return true;
    }
  return false;
}

bool ParseColours(const std::string& s, int& fg, int& bg) {
  const size_t slash = s.find('/');
  return slash != std::string::npos && ParseColour(s.substr(0, slash), fg) &&
         ParseColour(s.substr(slash + 1), bg);
}

// What an object's lines said, before it becomes a record.
struct Pending {
  int line = 0, slot = 0;
  char kind = ' ';
  // The have flags tell a key that was left out from one given as zero or as an empty string;
  // FinishObject decides by them which required keys are lacking.
  bool haveAt = false, haveTo = false, haveColours = false;
  int top = 0, left = 0, bottom = 0, right = 0, fg = 0, bg = 0;
  bool haveText = false, haveVar = false, haveType = false, haveWidth = false, haveOrder = false;
  bool dbl = false;
  std::string text, var, picture, range, when, valid;
  char type = ' ';
  int width = 0, decimals = 0, order = 0;
  std::vector<std::string> seen;  // keys given, each once
};

// Serves one Run only. It fills the design directly, so after a failure the design is half built
// and the caller must wipe it.
struct TextReader {
  DesignModel& d;
  ScreenTextError& err;
  int version = 0, line = 0;
  bool haveVersion = false, haveHome = false, haveStart = false;
  // True from an object's first line until FinishObject takes it. While it is set, words go to
  // ObjectKey, otherwise to DesignKey.
  bool haveObject = false;
  Pending obj;
  bool usedSlot[kMaxObjects + 1] = {};
  struct Order {
    // The line is kept because position errors show up only after the last line has been read.
    int position, slot, line;
  };
  std::vector<Order> orders;

  // Always returns false, so a caller can report and leave in one statement. Without `at` the
  // error gets the current line; 0 means that it belongs to no single line.
  bool Fail(const std::string& message, int at = -1) {
    err.line = at < 0 ? line : at;
    err.message = message;
    return false;
  }

  enum Want { Word, String, Either };
  // The value of the key at tokens[i], from tokens[i + 1].
  bool Value(const std::vector<Token>& t, size_t& i, std::string& v, Want want) {
    if (i + 1 >= t.size()) return Fail("'" + t[i].text + "' needs a value");
    if (want == String && !t[i + 1].quoted)
      return Fail("'" + t[i].text + "' takes a string in double quotes");
    if (want == Word && t[i + 1].quoted) return Fail("'" + t[i].text + "' takes no string");
    v = t[i + 1].text;
    // Steps over the key and its value. Callers copy the key beforehand, since tokens[i] is
    // something else afterwards.
    i += 2;
    return true;
  }

  // Reached only before the first object. A key may be repeated here, and the last value wins.
  bool DesignKey(const std::vector<Token>& t, size_t& i) {
    const std::string key = t[i].text;
    std::string v;
    if (!Value(t, i, v, Word)) return false;
    DesignStateT& s = d.State;
    int a = 0, b = 0;
    if (key == "version") {
      if (!ParseInt(v, 1, 2, version)) return Fail("the version is 1 or 2");
      haveVersion = true;
    } else if (key == "cursor") {
      if (!ParsePair(v, a, b) || a < 1 || a > 25 || b < 1 || b > 80)
        return Fail("the cursor is ROW,COLUMN within 1..25 and 1..80");
      s.CursorRow = static_cast<uint8_t>(a);
      s.CursorCol = static_cast<uint8_t>(b);
    } else if (key == "slot") {
      if (!ParseInt(v, 0, kMaxObjects, a)) return Fail("the current slot is 0..100");
      s.CurrentSlot = static_cast<uint8_t>(a);
    } else if (key == "screen" || key == "new") {
      if (!ParseColours(v, a, b)) return Fail("colours are FOREGROUND/BACKGROUND, names or 0..255");
      (key == "screen" ? s.ScreenForeground : s.NewForeground) = static_cast<uint8_t>(a);
      (key == "screen" ? s.ScreenBackground : s.NewBackground) = static_cast<uint8_t>(b);
    } else if (key == "home" || key == "start") {
      // Unlike the cursor, these may lie off the screen, so the whole byte range is accepted. The
      // flags let Run refuse both keys in a version 1 text.
      if (!ParsePair(v, a, b)) return Fail("'" + key + "' is ROW,COLUMN, each 0..255");
      (key == "home" ? haveHome : haveStart) = true;
      (key == "home" ? s.HomeRow : s.StartRow) = static_cast<uint8_t>(a);
      (key == "home" ? s.HomeCol : s.StartCol) = static_cast<uint8_t>(b);
    } else {
      return Fail("unknown word '" + key + "' (before the first object: version, cursor, slot, "
                  "screen, new, home, start)");
    }
    return true;
  }

  bool ObjectKey(const std::vector<Token>& t, size_t& i) {
    Pending& o = obj;
    const std::string key = t[i].text;
    for (const std::string& k : o.seen)
      if (k == key) return Fail("'" + key + "' given twice for one object");
    o.seen.push_back(key);
    static const char* const kStrings[] = {"text", "variable", "picture", "range", "when", "valid"};
    bool isString = false;
    for (const char* k : kStrings) isString = isString || key == k;
    std::string v;
    if (!Value(t, i, v, isString ? String : key == "type" ? Either : Word)) return false;
    // True when the key fits the object's kind, one of the letters in `kinds`. Otherwise the error
    // is already set and the caller just returns false.
    auto only = [&](const char* kinds) {
      for (const char* k = kinds; *k; ++k)
        if (*k == o.kind) return true;
      return Fail("'" + key + "' does not belong to a " +
                  (o.kind == 'B' ? "box" : o.kind == 'S' ? "SAY" : "GET"));
    };
    // The value is unquoted by now, so this counts code page 437 bytes, one per character, and not
    // the longer UTF-8 form.
    auto cap = [&](const std::string& s, int capacity) {
      if (s.size() <= static_cast<size_t>(capacity)) return true;
      return Fail("'" + key + "' holds at most " + Number(capacity) + " characters");
    };
    int a = 0, b = 0;
    if (key == "at" || key == "to") {
      // For 'to' only 0..255 is checked here. Its place on the screen depends on 'at' and the
      // kind, which may still be to come, so FinishObject judges it.
      if (!ParsePair(v, a, b)) return Fail("'" + key + "' is ROW,COLUMN");
      if (key == "at") {
        if (a < 1 || a > 25 || b < 1 || b > 80) return Fail("'at' lies off the screen (1..25, 1..80)");
        o.top = a, o.left = b, o.haveAt = true;
      } else {
        o.bottom = a, o.right = b, o.haveTo = true;
      }
    } else if (key == "colours") {
      if (!ParseColours(v, o.fg, o.bg)) return Fail("colours are FOREGROUND/BACKGROUND, names or 0..255");
      o.haveColours = true;
    } else if (key == "frame") {
      if (!only("B")) return false;
      if (v != "single" && v != "double") return Fail("a frame is single or double");
      o.dbl = v == "double";
    } else if (key == "text") {
      if (!only("S") || !cap(v, kTextCap)) return false;
      o.text = v, o.haveText = true;
    } else if (key == "variable") {
      if (!only("SG") || !cap(v, kVarNameCap)) return false;
      o.var = v, o.haveVar = true;
    } else if (key == "type") {
      if (!only("SG")) return false;
      if (v.size() != 1) return Fail("a type is one character (C, N, D, L...)");
      o.type = v[0], o.haveType = true;
    } else if (key == "width" || key == "decimals") {
      if (!only("SG")) return false;
      if (!ParseInt(v, 0, 255, a)) return Fail("'" + key + "' is a number 0..255");
      (key == "width" ? o.width : o.decimals) = a;
      if (key == "width") o.haveWidth = true;
    } else if (key == "picture") {
      if (!only("SG") || !cap(v, kPictureCap)) return false;
      o.picture = v;
    } else if (key == "range") {
      if (!only("G") || !cap(v, kRangeCap)) return false;
      o.range = v;
    } else if (key == "when") {
      if (!only("G") || !cap(v, kPrefieldCap)) return false;
      o.when = v;
    } else if (key == "valid") {
      if (!only("G") || !cap(v, kValidCap)) return false;
      o.valid = v;
    } else if (key == "order") {
      if (!only("G")) return false;
      // The version is settled by now, because StartObject refuses an object before it.
      if (version == 1) return Fail("a version 1 file keeps no GET order (GETs read in slot order)");
      if (!ParseInt(v, 1, kMaxObjects, a)) return Fail("'order' is a position 1..100");
      o.order = a, o.haveOrder = true;
    } else {
      return Fail("unknown word '" + key + "'");
    }
    return true;
  }

  // The pending object into its slot, checked as the screen file reader would.
  bool FinishObject() {
    // Called before each new object and once at the end of the text, so having nothing pending is
    // no error.
    if (!haveObject) return true;
    haveObject = false;
    const Pending& p = obj;
    // Errors found here point at the object's first line, since the current line is already past
    // the object.
    const int at = p.line;
    if (!p.haveAt) return Fail("the object has no 'at ROW,COLUMN'", at);
    if (!p.haveColours) return Fail("the object has no 'colours FOREGROUND/BACKGROUND'", at);
    ScreenObject& o = d.Objects[p.slot];
    o = ScreenObject{};
    o.InUse = true;
    o.Kind = p.kind;
    o.Top = static_cast<uint8_t>(p.top);
    o.Left = static_cast<uint8_t>(p.left);
    o.Foreground = static_cast<uint8_t>(p.fg);
    o.Background = static_cast<uint8_t>(p.bg);
    int width = 0;
    if (p.kind == 'B') {
      if (!p.haveTo) return Fail("a box needs 'to ROW,COLUMN'", at);
      o.DoubleFrame = p.dbl;
    } else {
      // Equal flags mean both or neither was given. An empty text still counts as given.
      if (p.kind == 'S' && p.haveText == p.haveVar)
        return Fail("a SAY has either a 'text' or a 'variable'", at);
      if (p.kind == 'G' && !p.haveVar) return Fail("a GET needs its 'variable'", at);
      if (p.haveVar && (!p.haveType || !p.haveWidth))
        return Fail("a variable needs its 'type' and 'width'", at);
      o.SayKind = p.kind == 'S' ? (p.haveText ? 'S' : 'V') : ' ';
      if (o.SayKind == 'S') {
        o.Text = p.text;
        width = static_cast<int>(p.text.size());
      } else {
        o.DataType = p.type;
        o.VarName = p.var;
        o.Picture = p.picture;
        o.DisplayLength = static_cast<uint8_t>(p.width);
        o.Decimals = static_cast<uint8_t>(p.decimals);
        width = p.width;
      }
      if (p.kind == 'G') {
        o.Prefield = p.when;
        o.Valid = p.valid;
        o.Range = p.range;
        if (version == 2 && !p.haveOrder) return Fail("a GET needs its 'order' position", at);
        // In version 1 the position stays 0 and is not used; FinishOrder then goes by slot.
        orders.push_back({version == 2 ? p.order : 0, p.slot, at});
      }
    }
    if (p.haveTo) {
      o.Bottom = static_cast<uint8_t>(p.bottom);
      o.Right = static_cast<uint8_t>(p.right);
    } else {
      o.Bottom = o.Top;
      // A width of 8 at column 10 ends at column 17. A width of 0 ends one column before its
      // start.
      o.Right = static_cast<uint8_t>(o.Left + width - 1);
      // Tested on the int sum, because the byte may have wrapped: column 80 with width 255 gives
      // 334, stored as 78, which would look valid.
      if (o.Left + width - 1 > 80) return Fail("the object runs past column 80", at);
    }
    // A box needs its corners in order. A SAY or GET stays on one row, and its right end may be
    // one less than its left, which is the empty field of width 0.
    const bool fits = o.Bottom <= 25 && o.Right <= 80 &&
                      (p.kind == 'B' ? o.Top <= o.Bottom && o.Left <= o.Right
                                     : o.Top == o.Bottom && o.Right + 1 >= o.Left);
    if (!fits) return Fail("the object does not fit the screen in the shape of its kind", at);
    if (!RegisterObject(d, p.slot)) {
      // Finds the slot to name in the message: the first cell, row by row, that belongs to another
      // object.
      int other = 0;
      for (int r = o.Top; r <= o.Bottom && !other; ++r)
        for (int c = o.Left; c <= o.Right && !other; ++c)
          if (d.Occupancy[r][c] && d.Occupancy[r][c] != p.slot) other = d.Occupancy[r][c];
      return Fail("the object overlaps slot " + Number(other), at);
    }
    return true;
  }

  bool StartObject(const std::vector<Token>& t, size_t& i) {
    // The previous object is completed first, so it is on the grid, and its errors are reported,
    // before this one begins.
    if (!FinishObject()) return false;
    if (!haveVersion) return Fail("'version 1' or 'version 2' must come before the objects");
    obj = Pending{};
    obj.line = line;
    obj.kind = t[i].text == "box" ? 'B' : t[i].text == "say" ? 'S' : 'G';
    int slot = 0;
    if (i + 1 >= t.size() || t[i + 1].quoted || !ParseInt(t[i + 1].text, 1, kMaxObjects, slot))
      return Fail("'" + t[i].text + "' is followed by its slot number 1..100");
    if (usedSlot[slot]) return Fail("slot " + Number(slot) + " is used twice");
    usedSlot[slot] = true;
    obj.slot = slot;
    haveObject = true;
    i += 2;
    return true;
  }

  bool FinishOrder() {
    if (version == 1) {
      for (const Order& o : orders) AppendGet(d, o.slot);  // already by slot: the objects came so
      return true;
    }
    // Indexed by GET position and holding the slot found there; 0 means the position is still
    // free.
    std::vector<int> bySlot(kMaxObjects + 2, 0);
    for (const Order& o : orders) {
      // With n GETs, positions within 1..n and none given twice, every position is filled, so the
      // loop below meets no 0. Three GETs numbered 1, 2 and 4 fail at the 4.
      if (o.position > static_cast<int>(orders.size()))
        return Fail("GET order " + Number(o.position) + " in slot " + Number(o.slot) +
                        ": the positions run 1.." + Number(static_cast<int>(orders.size())), o.line);
      if (bySlot[o.position]) return Fail("GET order " + Number(o.position) + " is given twice", o.line);
      bySlot[o.position] = o.slot;
    }
    for (size_t p = 1; p <= orders.size(); ++p) AppendGet(d, bySlot[p]);
    return true;
  }

  bool Run(const std::string& text) {
    size_t pos = 0;
    bool first = true;
    int lastSlot = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      const std::string l = text.substr(pos, end - pos);
      pos = end + 1;
      ++line;
      if (first) {
        first = false;
        std::string head = l;
        if (!head.empty() && head.back() == '\r') head.pop_back();
        // The match must be exact. IsScreenText lets other header numbers through, and they are
        // refused here with a message naming the header that is read.
        if (head != kScreenTextHeader)
          return Fail(std::string("the first line must be '") + kScreenTextHeader + "'");
        continue;
      }
      size_t k = l.find_first_not_of(" \t\r");
      // A '#' starts a comment only as the first character after the blanks; further along it
      // belongs to a word or string.
      if (k == std::string::npos || l[k] == '#') continue;
      std::vector<Token> t;
      std::string problem;
      if (!SplitLine(l, t, problem)) return Fail(problem);
      // No step in the loop head: StartObject, ObjectKey and DesignKey each move i past the word
      // and its value.
      for (size_t i = 0; i < t.size();) {
        if (t[i].quoted) return Fail("a string stands where a word belongs");
        const std::string& w = t[i].text;
        if (w == "box" || w == "say" || w == "get") {
          if (i != 0) return Fail("'" + w + "' starts a line of its own");
          if (!StartObject(t, i)) return false;
          // Slots in ascending order keep the file's record order and the
          // rule that the lower slot keeps a shared cell.
          if (obj.slot < lastSlot) return Fail("slots must come in ascending order");
          lastSlot = obj.slot;
        } else if (haveObject) {
          if (!ObjectKey(t, i)) return false;
        } else {
          if (!DesignKey(t, i)) return false;
        }
      }
    }
    if (first) return Fail(std::string("the first line must be '") + kScreenTextHeader + "'", 1);
    // No further object follows to complete the last one, so it is done here, before its GET
    // position is needed.
    if (!FinishObject()) return false;
    if (!haveVersion) return Fail("'version 1' or 'version 2' is missing", 0);
    // Checked at the end because 'home' or 'start' may stand before the 'version' line.
    if (version == 1 && (haveHome || haveStart))
      return Fail("a version 1 file keeps no home or start position", 0);
    return FinishOrder();
  }
};

}  // namespace

// Any version of the header: the reader then says which one it reads.
bool IsScreenText(const std::string& bytes) {
  const std::string head = "talvor screen text ";
  // A text shorter than the prefix compares unequal, so empty input is simply no screen text.
  return bytes.compare(0, head.size(), head) == 0;
}

// The result never holds a raw line feed or an unescaped inner quote, so a string stays on its
// line and SplitLine finds its true end.
std::string QuoteCp437(const std::string& cp437) {
  std::string out = "\"";
  for (char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20 || b == 0x7F || b == 0xFF) {
      // Control bytes, and 0xFF whose glyph is an invisible blank.
      out += "\\x";
      // High half first, always two digits: byte 0x1B becomes \x1B.
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += Cp437ToUtf8(b);
    }
  }
  return out + "\"";
}

// Reverses QuoteCp437 and also takes lower-case hex digits. On failure `problem` says why, and the
// output may hold the part read so far.
bool UnquoteCp437(const std::string& quoted, std::string& cp437, std::string& problem) {
  cp437.clear();
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    problem = "a string is written in double quotes";
    return false;
  }
  auto hexValue = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                 : -1;
  };
  const size_t end = quoted.size() - 1;
  for (size_t i = 1; i < end;) {
    const char c = quoted[i];
    if (c == '\\') {
      // The bound keeps the closing quote out of the escape: a backslash right before it is an
      // error, not an escaped quote.
      if (i + 1 < end && (quoted[i + 1] == '"' || quoted[i + 1] == '\\')) {
        cp437 += quoted[i + 1];
        i += 2;
        continue;
      }
      if (i + 3 < end && quoted[i + 1] == 'x' && hexValue(quoted[i + 2]) >= 0 &&
          hexValue(quoted[i + 3]) >= 0) {
        // \x9B gives 9 * 16 + 11 = 155.
        cp437 += static_cast<char>(hexValue(quoted[i + 2]) * 16 + hexValue(quoted[i + 3]));
        i += 4;
        continue;
      }
      problem = "a backslash in a string starts \\\", \\\\ or \\xNN";
      return false;
    }
    if (c == '"') {
      problem = "a \" inside a string is written \\\"";
      return false;
    }
    char32_t cp = 0;
    if (!NextUtf8(quoted, i, cp)) {
      problem = "a string holds bytes that are not UTF-8";
      return false;
    }
    const int b = Cp437Of(cp);
    if (b < 0) {
      problem = "a string holds a character that code page 437 has not (write it \\xNN)";
      return false;
    }
    cp437 += static_cast<char>(b);
  }
  return true;
}

std::string DesignToScreenText(const DesignModel& design, int version) {
  const DesignStateT& s = design.State;
  std::string out = std::string(kScreenTextHeader) + "\n";
  out += "version " + Number(version) + "\n";
  out += "cursor " + Pair(s.CursorRow, s.CursorCol) + "\n";
  out += "slot " + Number(s.CurrentSlot) + "\n";
  out += "screen " + Colours(s.ScreenForeground, s.ScreenBackground) + "\n";
  out += "new " + Colours(s.NewForeground, s.NewBackground) + "\n";
  // The reader refuses these two keys in a version 1 text, so they are written for version 2 only.
  if (version == 2) {
    out += "home " + Pair(s.HomeRow, s.HomeCol) + "\n";
    out += "start " + Pair(s.StartRow, s.StartCol) + "\n";
  }
  for (int slot = 1; slot <= kMaxObjects; ++slot) {
    const ScreenObject& o = design.Objects[slot];
    if (!o.InUse) continue;
    const bool literal = o.Kind == 'S' && o.SayKind == 'S';
    const char* word = o.Kind == 'B' ? "box" : o.Kind == 'S' ? "say" : o.Kind == 'G' ? "get" : nullptr;
    // An object of another kind, or a SAY of another sort, has no word in this format and is
    // skipped.
    if (!word || (o.Kind == 'S' && o.SayKind != 'S' && o.SayKind != 'V')) continue;
    out += std::string(word) + " " + Number(slot) + " at " + Pair(o.Top, o.Left);
    // A SAY or GET's far end follows from its width; written only where it does not.
    const int width = literal ? static_cast<int>(o.Text.size()) : o.DisplayLength;
    // A five-character SAY at column 10 that ends at column 14 needs no 'to', as FinishObject
    // works out the same end. A box has no width to go by and always gets one.
    if (o.Kind == 'B' || o.Bottom != o.Top || o.Right != o.Left + width - 1)
      out += " to " + Pair(o.Bottom, o.Right);
    out += " colours " + Colours(o.Foreground, o.Background) + "\n";
    if (o.Kind == 'B') {
      out += std::string("  frame ") + (o.DoubleFrame ? "double" : "single") + "\n";
      continue;
    }
    if (literal) {
      out += "  text " + QuoteCp437(o.Text) + "\n";
      continue;
    }
    // Must agree with FinishObject, which demands 'order' from version 2, and with ObjectKey,
    // which refuses it in version 1.
    if (o.Kind == 'G' && version == 2) out += "  order " + Number(o.OrderPosition) + "\n";
    out += "  variable " + QuoteCp437(o.VarName) + " type " + CharField(o.DataType) + " width " +
           Number(o.DisplayLength) + " decimals " + Number(o.Decimals) + "\n";
    out += "  picture " + QuoteCp437(o.Picture) + "\n";
    if (o.Kind == 'G') {
      out += "  range " + QuoteCp437(o.Range) + "\n";
      out += "  when " + QuoteCp437(o.Prefield) + "\n";
      out += "  valid " + QuoteCp437(o.Valid) + "\n";
    }
  }
  return out;
}

bool ScreenTextToDesign(const std::string& text, DesignModel& design, int& version,
                        ScreenTextError& error) {
  error = ScreenTextError{};
  ResetDesignModel(design);
  // The values follow the order in which TextReader declares its fields; a field added or moved
  // there must be matched here.
  TextReader r{design, error, 0, 0, false, false, false, false, Pending{}, {}, {}};
  if (!r.Run(text)) {
    ResetDesignModel(design);
    return false;
  }
  // Set only on success; after a failure the caller's version is unchanged.
  version = r.version;
  return true;
}

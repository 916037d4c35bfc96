/*
 * Turns the screen commands of xBase source into a design by reading the text in order; the
 * program itself is not run. Run converts the bytes and cuts them into statements, StatementOf
 * tokenizes each one and hands it on, and boxes, SAYs and GETs end in Place, which takes a free
 * slot or records why it could not. Colours, types learnt from assignments and the objects drawn
 * so far live in one Importer, so a statement depends on those before it, and an #include runs in
 * place on that same state. The GET order is written into the design last.
 */
#include "files/xbasesource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>

#include "console/console.h"
#include "console/cp437.h"
#include "toolkit/plainfile.h"

namespace {

constexpr size_t kStatementLimit = 64 * 1024;   // a longer statement is no screen command
constexpr size_t kIncludedLimit = 16u << 20;    // all included text together
constexpr size_t kValueLimit = 4096;            // constant strings are cut off here

// The ranges are spelled out in ASCII, so bytes above 127, such as code page 437 letters and line
// glyphs, are not part of a name whatever the C locale says.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A newline is not a blank here, because SplitStatements gives it a meaning of its own. '\r' is
// one, so a ';' before "\r\n" is still found as the last character of its line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Changes only a to z, so the length stays the same and bytes above 127 pass through. Names,
// colour letters and picture functions are compared in this form.
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Whether a '[' here opens a string: not after a name, a closing bracket or
// parenthesis, where it is a subscript; after a word that an expression
// follows (SAY [Name:], PICT [@!]) it is a string all the same.
bool BracketOpensString(const std::string& text, size_t at) {
  // Looks back over blanks at what precedes the bracket: in `a[1]` it is the word A, no keyword,
  // so a subscript; in `SAY [Name:]` it is SAY, so a string. SplitStatements and Tokenize both ask
  // here and have to agree, or a ';' inside a bracketed string would be text to one and an
  // operator to the other.
  size_t k = at;
  while (k > 0 && IsBlank(text[k - 1])) --k;
  if (k == 0) return true;
  const char p = text[k - 1];
  if (p == ']' || p == ')') return false;
  if (!IsIdentChar(p)) return true;
  size_t w = k;
  while (w > 0 && IsIdentChar(text[w - 1])) --w;
  if (w > 0 && (text[w - 1] == '>' || text[w - 1] == ':')) return false;  // a field or member
  std::string word;
  for (size_t i = w; i < k; ++i) word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  static const char* const kBeforeExpression[] = {"SAY",  "PICTURE", "COLOR",  "VALID",   "WHEN",
                                                  "RANGE", "STORE",  "RETURN", "MESSAGE", "CAPTION"};
  // Words may be cut to four letters, as in IsKeyword: PICT and PICTUR pass for PICTURE, PIC does
  // not. SAY has only three letters and must be whole.
  for (const std::string kw : kBeforeExpression)
    if (word.size() <= kw.size() && word.size() >= std::min<size_t>(4, kw.size()) &&
        kw.compare(0, word.size(), word) == 0)
      return true;
  return false;
}

// ---- statements -------------------------------------------------------------

struct Statement {
  std::string text;
  // The line of the first non-blank character, so a message about a continued statement points at
  // where it begins.
  int line = 0;
  bool tooLong = false;
};

// The source as statements: comments gone, continuation lines (';' at the end)
// joined, ';' within a line separating statements.
std::vector<Statement> SplitStatements(const std::string& src) {
  std::vector<Statement> out;
  Statement cur;
  cur.line = 1;
  int line = 1;
  bool blockComment = false, continued = false, hasText = false;
  // Only a statement with a non-blank character is pushed, so empty lines give nothing. The line
  // stored here is provisional: `add` sets it again at the first real character.
  auto finish = [&] {
    if (hasText) out.push_back(cur);
    cur = Statement{};
    cur.line = line;
    hasText = continued = false;
  };
  // Past the limit characters are dropped and the statement is marked, but the scan goes on, so
  // the statements after it are still found.
  auto add = [&](char c) {
    if (!hasText && !IsBlank(c) && !continued) cur.line = line;
    if (!IsBlank(c)) hasText = true;
    if (cur.text.size() < kStatementLimit)
      cur.text += c;
    else
      cur.tooLong = true;
  };
  // Tells a ';' that ends its line from one that separates statements. In `a = 1 + ; && note` only
  // a comment follows, so the ';' stays in the text, where the newline branch finds it and joins
  // the lines.
  auto lineEndsAt = [&](size_t k) {
    while (k < src.size() && IsBlank(src[k])) ++k;
    return k >= src.size() || src[k] == '\n' ||
           (src[k] == '&' && k + 1 < src.size() && src[k + 1] == '&') ||
           (src[k] == '/' && k + 1 < src.size() && (src[k + 1] == '/' || src[k + 1] == '*'));
  };
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    if (blockComment) {
      if (c == '*' && i + 1 < src.size() && src[i + 1] == '/') {
        blockComment = false;
        add(' ');
        i += 2;
      } else {
        if (c == '\n') ++line;
        ++i;
      }
      continue;
    }
    if (c == '\n') {
      // A ';' at the end of a line continues the statement on the next.
      size_t end = cur.text.size();
      while (end > 0 && IsBlank(cur.text[end - 1])) --end;
      if (end > 0 && cur.text[end - 1] == ';') {
        // The blank put in place of the ';' keeps the last word of this line apart from the first
        // word of the next.
        cur.text.resize(end - 1);
        cur.text += ' ';
        continued = true;
      } else {
        finish();
      }
      ++line;
      ++i;
      continue;
    }
    // Only before any text do '*' and NOTE start a comment; later a '*' multiplies. The skip stops
    // in front of the newline, which the branch above then counts and uses to end the statement.
    const bool atStart = !hasText && !continued;
    if (atStart && c == '*') {  // a comment line
      while (i < src.size() && src[i] != '\n') ++i;
      continue;
    }
    // The word has to end after four letters: NOTES and NOTE1 are ordinary names.
    if (atStart && (c == 'N' || c == 'n') && i + 4 <= src.size() && Upper(src.substr(i, 4)) == "NOTE" &&
        (i + 4 == src.size() || !IsIdentChar(src[i + 4]))) {
      while (i < src.size() && src[i] != '\n') ++i;
      continue;
    }
    // Strings are consumed whole further down, so a `&&` or `//` seen here lies outside one. A
    // single '&' passes on to the tokens, where HasMacro finds it.
    if ((c == '&' && i + 1 < src.size() && src[i + 1] == '&') ||
        (c == '/' && i + 1 < src.size() && src[i + 1] == '/')) {
      while (i < src.size() && src[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      blockComment = true;
      i += 2;
      continue;
    }
    // Strings are copied with their quotes: a ';' or a comment sign inside is plain text here, and
    // Tokenize can still recognise the literal. A string without its closing quote ends at the
    // newline.
    if (c == '"' || c == '\'' || (c == '[' && BracketOpensString(cur.text, cur.text.size()))) {
      const char close = c == '[' ? ']' : c;
      add(c);
      ++i;
      while (i < src.size() && src[i] != '\n' && src[i] != close) add(src[i++]);
      if (i < src.size() && src[i] == close) add(src[i++]);
      continue;
    }
    if (c == ';' && !lineEndsAt(i + 1)) {  // more on the line: a new statement
      finish();
      ++i;
      continue;
    }
    add(c);
    ++i;
  }
  // The last statement need not be followed by a newline.
  finish();
  return out;
}

// ---- tokens -----------------------------------------------------------------

struct Tok {
  enum Kind { Ident, Number, String, Op } kind = Op;
  std::string text;  // a name in capitals, a number, a string's value, an operator
  // Half-open range in the statement's text, quotes included. Raw cuts expressions out with it,
  // since `text` has lost the case of names and the quotes of strings.
  size_t begin = 0, end = 0;
};

// Has no failure: a character that fits nothing else becomes an operator of its own, and an
// unclosed string runs to the end of the text. Words between dots, such as .T. or .AND., become
// one operator token with both dots.
std::vector<Tok> Tokenize(const std::string& s) {
  std::vector<Tok> out;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    Tok t;
    t.begin = i;
    if (IsIdentStart(c)) {
      while (i < s.size() && IsIdentChar(s[i])) ++i;
      t.kind = Tok::Ident;
      t.text = Upper(s.substr(t.begin, i - t.begin));
    } else if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) {
      while (i < s.size() && IsDigit(s[i])) ++i;
      // A dot belongs to the number only when a digit follows, so `1.AND.` gives the number 1 and
      // the operator .AND. rather than a broken one.
      if (i < s.size() && s[i] == '.' && i + 1 < s.size() && IsDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
      }
      t.kind = Tok::Number;
      t.text = s.substr(t.begin, i - t.begin);
    } else if (c == '"' || c == '\'' || (c == '[' && BracketOpensString(s, i))) {
      const char close = c == '[' ? ']' : c;
      ++i;
      while (i < s.size() && s[i] != close) t.text += s[i++];
      if (i < s.size()) ++i;
      t.kind = Tok::String;
    } else if (c == '.' && i + 2 < s.size() && IsIdentStart(s[i + 1])) {
      // .T. .F. .AND. ...
      size_t k = i + 1;
      while (k < s.size() && IsIdentStart(s[k])) ++k;
      if (k < s.size() && s[k] == '.') {
        t.text = Upper(s.substr(i, k + 1 - i));
        i = k + 1;
      } else {
        t.text = ".";
        ++i;
      }
    } else {
      // A two-character operator replaces the single character set below. Without this `->` would
      // come out as '-' and '>', and the tests for fields, which compare whole tokens, would miss
      // it.
      static const char* const kTwo[] = {"->", ":=", "==", "!=", "<>", "<=", ">=", "**", "++", "--", "+=", "-="};
      t.text = std::string(1, c);
      for (const char* two : kTwo)
        if (s.compare(i, 2, two) == 0) t.text = two;
      i += t.text.size();
    }
    t.end = i;
    out.push_back(t);
  }
  return out;
}

// A keyword as the language reads it: any case, cut to no fewer than four letters.
bool IsKeyword(const Tok& t, const char* word) {
  // Only names match, so the string "SAY" does not end an expression. PICT and PICTU match
  // PICTURE, while words of fewer than four letters, such as TO and GET, must be complete.
  if (t.kind != Tok::Ident) return false;
  const std::string w = word;
  if (t.text.size() > w.size()) return false;
  if (t.text.size() < std::min<size_t>(4, w.size())) return false;
  return w.compare(0, t.text.size(), t.text) == 0;
}

// ---- values -----------------------------------------------------------------

bool ParseInt(const std::vector<Tok>& t, size_t a, size_t b, int& v) {
  // Takes one whole number with at most one sign before it; `2+3` and `1.5` give false and leave v
  // as it was. The limit of six digits keeps std::stoi within the range of int.
  bool negative = false;
  if (a < b && t[a].kind == Tok::Op && (t[a].text == "-" || t[a].text == "+")) {
    negative = t[a].text == "-";
    ++a;
  }
  if (b != a + 1 || t[a].kind != Tok::Number || t[a].text.find('.') != std::string::npos ||
      t[a].text.size() > 6)
    return false;
  v = std::stoi(t[a].text);
  if (negative) v = -v;
  return true;
}

// A string the expression t[a, b) gives without running anything: literals
// joined with +, CHR(n), SPACE(n), REPLICATE(s, n).
bool ConstantString(const std::vector<Tok>& t, size_t a, size_t b, std::string& v) {
  // Terms and '+' take turns, and the last term has to end exactly at b: `"Na" + SPACE(2) +
  // CHR(58)` gives "Na  :". Any other token, or a '+' with nothing after it, gives false, and v
  // may then hold part of a value.
  v.clear();
  size_t i = a;
  if (i >= b) return false;
  // Both helpers answer false at or beyond b, so the chained tests below can look ahead in a
  // cut-off expression.
  auto number = [&](size_t k, int& n) { return k < b && ParseInt(t, k, k + 1, n); };
  auto op = [&](size_t k, const char* s) { return k < b && t[k].kind == Tok::Op && t[k].text == s; };
  while (true) {
    int n = 0;
    if (i < b && t[i].kind == Tok::String) {
      v += t[i].text;
      ++i;
    } else if (i < b && t[i].kind == Tok::Ident && (t[i].text == "CHR" || t[i].text == "SPACE") &&
               op(i + 1, "(") && number(i + 2, n) && op(i + 3, ")")) {
      if (t[i].text == "CHR") {
        if (n < 0 || n > 255) return false;
        v += static_cast<char>(n);
      } else {
        if (n < 0) return false;
        // The count is capped before the blanks are appended; ParseInt lets up to 999999 through.
        v.append(std::min<size_t>(static_cast<size_t>(n), kValueLimit), ' ');
      }
      i += 4;
    } else if (i < b && t[i].kind == Tok::Ident && t[i].text == "REPLICATE" && op(i + 1, "(") &&
               i + 2 < b && t[i + 2].kind == Tok::String && op(i + 3, ",") && number(i + 4, n) &&
               op(i + 5, ")")) {
      for (int k = 0; k < n && v.size() < kValueLimit; ++k) v += t[i + 2].text;
      i += 6;
    } else {
      return false;
    }
    // Cutting after each term bounds the value however many terms are joined. The cut value still
    // counts as a constant.
    if (v.size() > kValueLimit) v.resize(kValueLimit);
    if (i == b) return true;
    if (!op(i, "+")) return false;
    ++i;
  }
}

// Looks at operators only. An '&' inside a string literal is not seen here; SayObject searches the
// literals itself.
bool HasMacro(const std::vector<Tok>& t, size_t a, size_t b) {
  for (size_t i = a; i < b; ++i)
    if (t[i].kind == Tok::Op && t[i].text == "&") return true;
  return false;
}

// ---- colours ------------------------------------------------------------------

struct Pair {
  int fg = 7, bg = 0;
};

// One side of a colour pair: letters (N B G R W and their mixes), a number,
// '+' bright on its side, '*' a bright background (blinking on a terminal).
bool ColourSide(const std::string& s, int& c, bool& blink) {
  // Letters combine as bits: BG is 1|2 = 3, and GR+ is 2|4|8 = 14. A number replaces whatever the
  // letters gave, and one above 15 is refused. `blink` is set but not cleared, so the caller can
  // pass one flag through both sides.
  c = 0;
  bool any = false, bright = false, number = false;
  int n = 0;
  for (char ch : s) {
    const char u = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    if (IsBlank(u)) continue;
    if (u == '+') {
      bright = true;
    } else if (u == '*') {
      blink = true;
    } else if (IsDigit(u)) {
      n = n * 10 + (u - '0');
      if (n > 15) return false;
      number = any = true;
    } else if (u == 'N') {
      any = true;
    } else if (u == 'B' || u == 'G' || u == 'R' || u == 'W' || u == 'U' || u == 'I') {
      c |= u == 'B' ? 1 : u == 'G' ? 2 : u == 'R' ? 4 : u == 'W' ? 7 : u == 'U' ? 1 : 0;
      any = true;
    } else {
      return false;
    }
  }
  if (number) c = n;
  if (bright) c |= 8;
  return any || bright || blink;
}

bool ColourPair(const std::string& s, Pair& p) {
  const size_t slash = s.find('/');
  std::string fgText = slash == std::string::npos ? s : s.substr(0, slash);
  std::string bgText = slash == std::string::npos ? "" : s.substr(slash + 1);
  if (Upper(Trim(s)) == "I") {  // inverse
    p = {0, 7};
    return true;
  }
  bool blink = false;
  int fg = 7, bg = 0;
  if (!Trim(fgText).empty() && !ColourSide(fgText, fg, blink)) return false;
  if (!Trim(bgText).empty() && !ColourSide(bgText, bg, blink)) return false;
  if (blink) bg |= 8;
  p = {fg & 15, bg & 15};
  return true;
}

// "std,enhanced,...": each pair given changes its setting; false for a pair
// that is no colour.
bool ColourSetting(const std::string& s, Pair& standard, Pair& enhanced) {
  // Works on copies, so one bad pair leaves both settings as they were. `W+/B,N/W` sets standard
  // to 15/1 and enhanced to 0/7, `,N/W` changes enhanced alone, and pairs after the second are
  // passed over unchecked.
  Pair std = standard, enh = enhanced;
  size_t start = 0;
  for (int index = 0; start <= s.size(); ++index) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos) comma = s.size();
    const std::string part = s.substr(start, comma - start);
    if (!Trim(part).empty() && index < 2) {
      Pair p;
      if (!ColourPair(part, p)) return false;
      (index == 0 ? std : enh) = p;
    }
    start = comma + 1;
  }
  standard = std, enhanced = enh;
  return true;
}

// ---- types and widths ----------------------------------------------------------

struct Known {
  // A blank type and a width of 0 both mean "not known"; Resolve tests for these values.
  char type = ' ';
  int width = 0, decimals = 0;
};

// What an initial value tells of its variable.
bool KnownFromValue(const std::vector<Tok>& t, size_t a, size_t b, Known& k) {
  // The string test comes first and takes the length as the width, so `SPACE(20)` gives type C,
  // width 20.
  std::string s;
  if (ConstantString(t, a, b, s)) {
    k = {'C', static_cast<int>(s.size()), 0};
    return true;
  }
  size_t i = a;
  if (i < b && t[i].kind == Tok::Op && (t[i].text == "-" || t[i].text == "+")) ++i;
  if (i + 1 == b && t[i].kind == Tok::Number) {
    const size_t dot = t[i].text.find('.');
    const int dec = dot == std::string::npos ? 0 : static_cast<int>(t[i].text.size() - dot - 1);
    // Ten places for the digits, then one for the point and one for each decimal: `1.25` gives 10
    // + 1 + 2 = 13 with 2 decimals.
    k = {'N', dec ? 11 + dec : 10, dec};
    return true;
  }
  if (a + 1 == b && (t[a].text == ".T." || t[a].text == ".F." || t[a].text == ".Y." || t[a].text == ".N.")) {
    k = {'L', 1, 0};
    return true;
  }
  if (a < b && t[a].kind == Tok::Ident &&
      (t[a].text == "CTOD" || t[a].text == "DATE" || t[a].text == "STOD") && a + 1 < b &&
      t[a + 1].text == "(" && t[b - 1].text == ")") {
    k = {'D', 8, 0};
    return true;
  }
  return false;
}

// A picture's functions ("@!", "@S20 ...") and its template.
void SplitPicture(const std::string& pic, std::string& functions, std::string& tmpl) {
  // `@S20 XXXX` gives the functions "S20" and the template "XXXX"; `@!` gives "!" and no template;
  // `999.99` is all template. Functions are put in capitals, the template stays as written.
  functions.clear();
  tmpl = pic;
  if (!pic.empty() && pic[0] == '@') {
    const size_t sp = pic.find(' ');
    functions = Upper(pic.substr(1, sp == std::string::npos ? std::string::npos : sp - 1));
    tmpl = sp == std::string::npos ? "" : pic.substr(sp + 1);
  }
}

// Type, width and decimals of a variable SAY or GET: a declaration names the
// type, the picture the width (then the initial value, then the type's own).
// False when the width is nowhere to be seen.
bool Resolve(const Known* declared, const std::string& expr, const std::string& picture, Known& k) {
  // For an undeclared variable with picture `999.99` the template is numeric, so the result is N,
  // width 6, decimals 6 - 3 - 1 = 2. For a declared one the type is kept, but a width in the
  // picture replaces the declared width.
  std::string functions, tmpl;
  SplitPicture(picture, functions, tmpl);
  k = declared ? *declared : Known{};
  const std::string u = Upper(expr);
  if (!declared && (u == "DATE()")) k = {'D', 8, 0};
  // Punctuation alone does not make a template numeric: at least one 9 or # has to occur, and
  // nothing outside the listed characters.
  const bool numeric = !tmpl.empty() && tmpl.find_first_not_of("9#.,+-$*") == std::string::npos &&
                       tmpl.find_first_of("9#") != std::string::npos;
  const bool logical = tmpl.size() == 1 && (Upper(tmpl) == "L" || Upper(tmpl) == "Y");
  // Runs only when no declaration settled the type. The date function is asked before the
  // template, so a picture with both becomes D; C is what remains.
  if (k.type == ' ') {
    if (functions.find('D') != std::string::npos)
      k.type = 'D';
    else if (logical)
      k.type = 'L';
    else if (numeric)
      k.type = 'N';
    else
      k.type = 'C';
  }
  // Reads the number after S, 20 in "S20". The loop stops once the value reaches 1000, well before
  // an int could overflow; a width that large is later turned away as running past the last
  // column.
  int scroll = 0;
  const size_t s = functions.find('S');
  if (s != std::string::npos)
    for (size_t i = s + 1; i < functions.size() && IsDigit(functions[i]) && scroll < 1000; ++i)
      scroll = scroll * 10 + (functions[i] - '0');
  if (scroll > 0) {
    k.width = scroll;
  } else if (!tmpl.empty()) {
    k.width = static_cast<int>(tmpl.size());
    if (k.type == 'N') {
      const size_t dot = tmpl.find('.');
      k.decimals = dot == std::string::npos ? 0 : static_cast<int>(tmpl.size() - dot - 1);
    }
  } else if (!declared || declared->width == 0) {
    // Reached without a picture width or a declared one, where the type alone has to decide. C has
    // no width of its own, so the caller must report it. A declared width above 0 is already in k.
    if (k.type == 'D') return k.width = 8, true;
    if (k.type == 'L') return k.width = 1, true;
    if (k.type == 'N') return k.width = 10, true;
    return false;
  }
  return true;
}

// ---- the importer ---------------------------------------------------------------

struct Origin {
  std::string file;
  int line = 0;
};

// The whole state of one import, shared by the main source and what it includes. The design and
// the result are held by reference and have to outlive it. `file` and `line` must name the current
// statement, since Skip and Place copy them.
struct Importer {
  Importer(DesignModel& design, XbaseImport& r, XbaseIncludeReader reader)
      : d(design), result(r), readInclude(reader) {}
  DesignModel& d;
  XbaseImport& result;
  XbaseIncludeReader readInclude;
  // The colours in force: boxes and SAYs take the standard pair, GETs the enhanced one. A bare SET
  // COLOR TO brings back these same values.
  Pair standard{7, 0}, enhanced{0, 7};
  // Keyed by the name in capitals without M-> or MEMVAR->. A later assignment whose value can be
  // read replaces the entry, so a variable has the width last seen above its use.
  std::map<std::string, Known> known;
  std::vector<int> gets;  // the GET order as read
  // Indexed by slot. Remove leaves the old entry behind, and Place overwrites it when the slot is
  // taken again.
  Origin origin[kMaxObjects + 1];
  size_t included = 0;
  // A READ with objects on the screen ends the screen: a CLEAR after it
  // starts the next one, which the design does not take.
  int readLine = 0;
  std::string readFile;
  // `saidEnded` keeps the notice about a second screen to one, however many commands draw on it.
  bool screenEnded = false, saidEnded = false;
  std::string file;
  int line = 0;

  void Skip(const std::string& what) { result.skipped.push_back({file, line, what}); }

  // The command as the user wrote it, short enough for one line.
  static std::string Quote(const std::string& text) {
    // A text over 40 characters keeps its first 37 and gets three dots, so it is 40 long at most.
    std::string t = Trim(text);
    for (char& c : t)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return t.size() > 40 ? t.substr(0, 37) + "..." : t;
  }

  std::string KindWord(const ScreenObject& o) {
    return o.Kind == 'B' ? "box" : o.Kind == 'G' ? "GET" : "SAY";
  }

  // The cells and the GET order both have to let go of the slot. A cell left behind would report
  // overlaps with an object that is gone, and an entry left in `gets` would give a later object in
  // this slot the old one's place in the order.
  void Remove(int slot) {
    ScreenObject& o = d.Objects[slot];
    for (auto& row : d.Occupancy)
      for (auto& cell : row)
        if (cell == slot) cell = 0;
    o.InUse = false;
    gets.erase(std::remove(gets.begin(), gets.end(), slot), gets.end());
  }

  // The object into the design, or a line saying why not.
  bool Place(ScreenObject o, const std::string& command) {
    // Positions arrive counted from 1, so row 25 and column 80 are the last valid ones. Bottom is
    // looked at for a box only; the other kinds have one row.
    const int rows = o.Kind == 'B' ? o.Bottom : o.Top;
    if (o.Top < 1 || rows > 25 || o.Left < 1 || o.Right > 80 || (o.Kind != 'B' && o.Left > 80)) {
      Skip(command + ": lies beyond the screen (rows 0..24, columns 0..79)");
      return false;
    }
    int slot = 0;
    // Takes the lowest free slot, so the slot of an erased object is used again and slot numbers
    // do not follow the order of drawing. Slot 0 is left out because 0 in Occupancy marks an empty
    // cell.
    for (int s = 1; s <= kMaxObjects && !slot; ++s)
      if (!d.Objects[s].InUse) slot = s;
    if (!slot) {
      Skip(command + ": the design holds 100 objects already");
      return false;
    }
    // The object has to stand in its slot first, since RegisterObject is given only the design and
    // the slot number. When it refuses, InUse is taken back and the slot is free again.
    o.InUse = true;
    d.Objects[slot] = o;
    if (!RegisterObject(d, slot)) {
      int other = 0;
      // Keeps the first occupied cell it meets, to name the object in the way. A box is searched
      // along its four edges only, other kinds along their one row.
      auto look = [&](int r, int c) {
        if (!other && OnScreen(c, r)) other = d.Occupancy[r][c];
      };
      if (o.Kind == 'B') {
        for (int c = o.Left; c <= o.Right; ++c) look(o.Top, c), look(o.Bottom, c);
        for (int r = o.Top; r <= o.Bottom; ++r) look(r, o.Left), look(r, o.Right);
      } else {
        for (int c = o.Left; c <= o.Right; ++c) look(o.Top, c);
      }
      d.Objects[slot].InUse = false;
      std::string where;
      if (other)
        where = " the " + KindWord(d.Objects[other]) + " of " +
                (origin[other].file == file ? "line " : origin[other].file + ":") +
                std::to_string(origin[other].line);
      Skip(command + ": overlaps" + (where.empty() ? " another object" : where));
      return false;
    }
    origin[slot] = {file, line};
    if (o.Kind == 'G') gets.push_back(slot);
    return true;
  }

  // Objects with a cell in the rectangle are gone from the screen.
  void ClearRegion(int top, int left, int bottom, int right, const std::string& command) {
    // Objects go as a whole: one cell inside the rectangle is enough, because a design cannot hold
    // part of one. The bounds are inclusive, count from 1 and may reach beyond the screen; the
    // loops clamp them.
    int gone = 0;
    for (int s = 1; s <= kMaxObjects; ++s) {
      if (!d.Objects[s].InUse) continue;
      bool hit = false;
      for (int r = std::max(top, 1); r <= std::min(bottom, 25) && !hit; ++r)
        for (int c = std::max(left, 1); c <= std::min(right, 80) && !hit; ++c) hit = d.Occupancy[r][c] == s;
      if (hit) {
        Remove(s);
        ++gone;
      }
    }
    if (gone)
      Skip(command + ": erases " + std::to_string(gone) + (gone == 1 ? " object" : " objects") +
           " drawn before it");
  }

  // The end of an expression from t[i]: a comma (when asked) or one of the
  // keywords at the outermost level.
  static size_t ExprEnd(const std::vector<Tok>& t, size_t i, bool atComma,
                        const std::vector<const char*>& stops) {
    // Returns the index of the token that ends the expression, or t.size(). In `SUBSTR(a, 2), 5`
    // the first comma is at depth 1 and is passed over, the second ends it. A closing bracket too
    // many takes the depth below 0, which still counts as the outermost level.
    int depth = 0;
    for (; i < t.size(); ++i) {
      const Tok& k = t[i];
      if (k.kind == Tok::Op && (k.text == "(" || k.text == "[" || k.text == "{")) ++depth;
      if (k.kind == Tok::Op && (k.text == ")" || k.text == "]" || k.text == "}")) --depth;
      if (depth > 0) continue;
      if (atComma && k.kind == Tok::Op && k.text == ",") return i;
      // After -> or ':' a word names a field or member, so `rec->say` does not end at SAY.
      const bool member = i > 0 && t[i - 1].kind == Tok::Op && (t[i - 1].text == "->" || t[i - 1].text == ":");
      if (!member)
        for (const char* w : stops)
          if (IsKeyword(k, w)) return i;
    }
    return t.size();
  }

  // `text` must be the string that `t` was made from. The cut runs from the first token to the
  // last, so the user's own case, quotes and inner blanks survive.
  std::string Raw(const std::string& text, const std::vector<Tok>& t, size_t a, size_t b) {
    if (a >= b) return "";
    return Trim(text.substr(t[a].begin, t[b - 1].end - t[a].begin));
  }

  // A row or column: only a number can be placed.
  bool Coordinate(const std::vector<Tok>& t, size_t a, size_t b, const char* what,
                  const std::string& command, int& v) {
    // Records exactly one message when it fails, so callers just return. Signed numbers pass,
    // which leaves the range check to whoever uses the value.
    if (ParseInt(t, a, b, v)) return true;
    if (a >= b)
      Skip(command + ": the " + what + " is missing");
    else if (HasMacro(t, a, b))
      Skip(command + ": the " + what + " is a macro; only a number can be placed");
    else
      Skip(command + ": the " + what + " is computed; only a number can be placed");
    return false;
  }

  void AtCommand(const std::string& text, const std::vector<Tok>& t) {
    const std::string command = Quote(text);
    static const std::vector<const char*> kAfterColumn = {"SAY", "GET", "TO", "CLEAR", "BOX", "PROMPT"};
    size_t i = 1;
    const size_t comma = ExprEnd(t, i, true, kAfterColumn);
    if (comma >= t.size() || t[comma].text != ",") {
      Skip(command + ": @ needs ROW, COLUMN");
      return;
    }
    // The column does not stop at a comma. That way the four numbers before BOX are passed in one
    // go and the command is named for what it is, not reported as a bad column.
    const size_t colEnd = ExprEnd(t, comma + 1, false, kAfterColumn);
    if (colEnd < t.size() && IsKeyword(t[colEnd], "BOX")) {  // @ t, l, b, r BOX frame
      Skip(command + ": @ ... BOX draws a frame of its own characters; only @ ... TO becomes a box");
      return;
    }
    int row = 0, col = 0;
    // The || stops at the row, so a command with two bad positions gives one message.
    if (!Coordinate(t, i, comma, "row", command, row) ||
        !Coordinate(t, comma + 1, colEnd, "column", command, col))
      return;
    i = colEnd;
    if (i >= t.size()) {  // @ r, c alone blanks the rest of the row
      // The source counts rows and columns from 0, the design from 1, hence the + 1 on each.
      ClearRegion(row + 1, col + 1, row + 1, 80, command);
      return;
    }
    if (IsKeyword(t[i], "CLEAR")) {
      if (i + 1 >= t.size()) {
        ClearRegion(row + 1, col + 1, 25, 80, command);
        return;
      }
      int r2 = 0, c2 = 0;
      const size_t c = ExprEnd(t, i + 2, true, {});
      if (!IsKeyword(t[i + 1], "TO") || c >= t.size() ||
          !Coordinate(t, i + 2, c, "bottom row", command, r2) ||
          !Coordinate(t, c + 1, t.size(), "right column", command, c2)) {
        // Coordinate has run only if both TO and the comma were there, and it has then given its
        // own message. This line speaks for the cases it did not reach.
        if (!IsKeyword(t[i + 1], "TO") || c >= t.size()) Skip(command + ": not understood");
        return;
      }
      ClearRegion(row + 1, col + 1, r2 + 1, c2 + 1, command);
      return;
    }
    if (IsKeyword(t[i], "TO")) {
      Box(text, t, i, row, col, command);
      return;
    }
    if (IsKeyword(t[i], "SAY") || IsKeyword(t[i], "GET")) {
      SayGet(text, t, i, row, col, command);
      return;
    }
    Skip(command + ": @ ... " + t[i].text + " draws nothing a design holds");
  }

  void Box(const std::string& text, const std::vector<Tok>& t, size_t i, int row, int col,
           const std::string& command) {
    static const std::vector<const char*> kStops = {"DOUBLE", "COLOR", "PANEL"};
    const size_t comma = ExprEnd(t, i + 1, true, kStops);
    if (comma >= t.size() || t[comma].text != ",") {
      Skip(command + ": @ ... TO needs ROW, COLUMN");
      return;
    }
    const size_t end = ExprEnd(t, comma + 1, false, kStops);
    int r2 = 0, c2 = 0;
    if (!Coordinate(t, i + 1, comma, "bottom row", command, r2) ||
        !Coordinate(t, comma + 1, end, "right column", command, c2))
      return;
    ScreenObject o;
    o.Kind = 'B';
    Pair colours = standard;
    // Each round starts on a stop word and searches from the token after it, so i always moves
    // forward.
    for (i = end; i < t.size();) {
      if (IsKeyword(t[i], "DOUBLE")) {
        o.DoubleFrame = true;
        ++i;
      } else if (IsKeyword(t[i], "COLOR")) {
        const size_t e = ExprEnd(t, i + 1, false, kStops);
        ColorClause(text, t, i + 1, e, colours, false, command);
        i = e;
      } else {
        const size_t e = ExprEnd(t, i + 1, false, kStops);
        Skip(command + ": " + Raw(text, t, i, e) + " left out: a box has no such clause");
        i = e;
      }
    }
    if (r2 < row || c2 < col) {
      Skip(command + ": the bottom-right corner lies above or left of the top-left one");
      return;
    }
    // Clamped before the cast to a byte: a column of 256 would otherwise wrap to 1 and be drawn in
    // the wrong place. As 255 it fails the range check in Place, and so does -1, which becomes 0.
    auto cell = [](int v) { return static_cast<uint8_t>(std::clamp(v + 1, 0, 255)); };
    o.Top = cell(row), o.Left = cell(col), o.Bottom = cell(r2), o.Right = cell(c2);
    o.Foreground = static_cast<uint8_t>(colours.fg);
    o.Background = static_cast<uint8_t>(colours.bg);
    Place(o, command);
  }

  // A COLOR clause: a constant colour string. For a GET the enhanced pair
  // (the second) is the one it shows.
  void ColorClause(const std::string& text, const std::vector<Tok>& t, size_t a, size_t b,
                   Pair& colours, bool get, const std::string& command) {
    // On failure `colours` keeps what the caller put in, and the object is still placed. A GET
    // with a single pair shows that pair: `W/B` gives 7/1, while `W/B,N/W` gives 0/7.
    std::string s;
    // Copies, so a clause holds for its own command and does not change the colours of later ones.
    Pair std = standard, enh = enhanced;
    if (!ConstantString(t, a, b, s) || !ColourSetting(s, std, enh)) {
      Skip(command + ": COLOR " + Quote(Raw(text, t, a, b)) + " left out: not a colour string");
      return;
    }
    colours = get && s.find(',') != std::string::npos ? enh : std;
  }

  void SayGet(const std::string& text, const std::vector<Tok>& t, size_t i, int row, int col,
              const std::string& command) {
    // Checked here because the casts to bytes below would wrap larger values into the screen.
    if (row < 0 || col < 0 || row > 24 || col > 79) {
      Skip(command + ": lies beyond the screen (rows 0..24, columns 0..79)");
      return;
    }
    int left = col + 1;
    if (IsKeyword(t[i], "SAY")) {
      static const std::vector<const char*> kStops = {"PICTURE", "COLOR", "GET"};
      const size_t end = ExprEnd(t, i + 1, false, kStops);
      ScreenObject o;
      o.Kind = 'S';
      o.Top = o.Bottom = static_cast<uint8_t>(row + 1);
      o.Left = static_cast<uint8_t>(left);
      Pair colours = standard;
      std::string picture;
      size_t k = end;
      // The clauses up to a GET belong to the SAY; those after it are read again below with the
      // GET's own list of stop words.
      while (k < t.size() && !IsKeyword(t[k], "GET")) {
        const size_t e = ExprEnd(t, k + 1, false, kStops);
        if (IsKeyword(t[k], "PICTURE"))
          PictureClause(text, t, k + 1, e, picture, command);
        else
          ColorClause(text, t, k + 1, e, colours, false, command);
        k = e;
      }
      o.Foreground = static_cast<uint8_t>(colours.fg);
      o.Background = static_cast<uint8_t>(colours.bg);
      int width = 0;
      // False means there is no width to count from, so a GET that follows has no position either.
      // It is reported separately, as it would otherwise vanish without a word.
      if (!SayObject(text, t, i + 1, end, picture, o, command, width)) {
        if (k < t.size()) Skip(command + ": the GET after the SAY has no place without it");
        return;
      }
      // For `@ 5,2 SAY "Name:" GET x` left is 3 and the width 5, so the GET starts at 3 + 5 + 1 =
      // 9, column 8 in the source.
      left += width + 1;  // a GET on the same line follows one column after
      if (k >= t.size()) return;
      i = k;
    }
    // The GET.
    static const std::vector<const char*> kStops = {"PICTURE", "COLOR", "RANGE", "VALID", "WHEN",
                                                    "SEND", "CAPTION", "MESSAGE"};
    const size_t end = ExprEnd(t, i + 1, false, kStops);
    const std::string var = Raw(text, t, i + 1, end);
    const std::string getCommand = command;
    if (var.empty()) {
      Skip(getCommand + ": GET names no variable");
      return;
    }
    if (HasMacro(t, i + 1, end)) {
      Skip(getCommand + ": the GET's variable is a macro and cannot be read");
      return;
    }
    if (var.size() > static_cast<size_t>(kVarNameCap)) {
      Skip(getCommand + ": the GET's variable is longer than 50 characters");
      return;
    }
    ScreenObject o;
    o.Kind = 'G';
    o.VarName = var;
    Pair colours = enhanced;
    for (size_t k = end; k < t.size();) {
      const size_t e = ExprEnd(t, k + 1, false, kStops);
      const std::string value = Raw(text, t, k + 1, e);
      // A clause that is too long is left out whole and reported; cut short, it would be a
      // different expression. The GET itself still stands.
      auto clause = [&](std::string& field, int cap, const char* name) {
        if (value.size() > static_cast<size_t>(cap))
          Skip(getCommand + ": " + name + " left out: longer than " + std::to_string(cap) + " characters");
        else
          field = value;
      };
      if (IsKeyword(t[k], "PICTURE"))
        PictureClause(text, t, k + 1, e, o.Picture, getCommand);
      else if (IsKeyword(t[k], "COLOR"))
        ColorClause(text, t, k + 1, e, colours, true, getCommand);
      else if (IsKeyword(t[k], "RANGE"))
        clause(o.Range, kRangeCap, "RANGE");
      else if (IsKeyword(t[k], "VALID"))
        clause(o.Valid, kValidCap, "VALID");
      else if (IsKeyword(t[k], "WHEN"))
        clause(o.Prefield, kPrefieldCap, "WHEN");
      else
        Skip(getCommand + ": " + t[k].text + " left out: a design's GET has no such clause");
      k = e;
    }
    // Resolved only after all clauses are read, because a PICTURE may stand anywhere among them
    // and its width goes before the declared one.
    Known k;
    if (!Resolve(Lookup(var), var, o.Picture, k)) {
      Skip(getCommand + ": the width of " + var + " is unknown: give it a PICTURE or declare it");
      return;
    }
    // A SAY that ends at column 79 or 80 pushes the GET after it to 81 or 82.
    if (left > 80) {
      Skip(getCommand + ": the GET lies beyond the screen (columns 0..79)");
      return;
    }
    o.DataType = k.type;
    o.DisplayLength = static_cast<uint8_t>(std::clamp(k.width, 0, 255));
    o.Decimals = static_cast<uint8_t>(std::clamp(k.decimals, 0, 255));
    o.Top = o.Bottom = static_cast<uint8_t>(row + 1);
    o.Left = static_cast<uint8_t>(left);
    o.Right = static_cast<uint8_t>(std::clamp(left + k.width - 1, 0, 255));
    if (left + k.width - 1 > 80) {
      Skip(getCommand + ": the GET runs past the last column");
      return;
    }
    o.Foreground = static_cast<uint8_t>(colours.fg);
    o.Background = static_cast<uint8_t>(colours.bg);
    Place(o, getCommand);
  }

  bool SayObject(const std::string& text, const std::vector<Tok>& t, size_t a, size_t b,
                 const std::string& picture, ScreenObject& o, const std::string& command, int& width) {
    // A constant expression becomes fixed text, SayKind 'S'. Any other becomes an expression,
    // SayKind 'V', which needs a type and a width from Resolve.
    std::string literal;
    if (a >= b) {
      Skip(command + ": SAY shows nothing");
      return false;
    }
    if (ConstantString(t, a, b, literal)) {
      // An & before a name in a literal is text substitution: the program
      // shows the variable's value there, which no design can hold.
      for (size_t k = a; k < b; ++k) {
        if (t[k].kind != Tok::String) continue;
        const std::string& v = t[k].text;
        for (size_t c = 0; c + 1 < v.size(); ++c)
          if (v[c] == '&' && IsIdentStart(v[c + 1])) {
            size_t e = c + 1;
            while (e < v.size() && IsIdentChar(v[e])) ++e;
            const std::string name = v.substr(c + 1, e - c - 1);
            Skip(command + ": the text holds &" + name + ", which the program replaces with the value of " +
                 name + "; write the & as CHR(38) to keep it text");
            return false;
          }
      }
      // Left counts from 1: five characters at 76 end at 76 + 5 - 1 = 80 and fit, at 77 they do
      // not.
      if (literal.size() > static_cast<size_t>(kTextCap) || o.Left + literal.size() - 1 > 80) {
        Skip(command + ": the text runs past the last column");
        return false;
      }
      o.SayKind = 'S';
      o.Text = literal;
      width = static_cast<int>(literal.size());
      o.Right = static_cast<uint8_t>(o.Left + width - 1);
      // The result is not looked at: if another object is in the way, Place has said so, and the
      // width is still right for the GET.
      Place(o, command);
      return true;  // a GET after it still has its place
    }
    if (HasMacro(t, a, b)) {
      Skip(command + ": the SAY shows a macro, which cannot be read");
      return false;
    }
    const std::string expr = Raw(text, t, a, b);
    if (expr.size() > static_cast<size_t>(kVarNameCap)) {
      Skip(command + ": the SAY's expression is longer than 50 characters");
      return false;
    }
    Known k;
    if (!Resolve(Lookup(expr), expr, picture, k)) {
      Skip(command + ": the width of " + expr + " is unknown: give it a PICTURE or declare it");
      return false;
    }
    // Compared as an int, before the width is cut down to a byte below.
    if (o.Left + k.width - 1 > 80) {
      Skip(command + ": the SAY runs past the last column");
      return false;
    }
    o.SayKind = 'V';
    o.VarName = expr;
    o.Picture = picture;
    o.DataType = k.type;
    o.DisplayLength = static_cast<uint8_t>(k.width);
    o.Decimals = static_cast<uint8_t>(std::clamp(k.decimals, 0, 255));
    width = k.width;
    o.Right = static_cast<uint8_t>(o.Left + width - 1);
    Place(o, command);
    return true;
  }

  void PictureClause(const std::string& text, const std::vector<Tok>& t, size_t a, size_t b,
                     std::string& picture, const std::string& command) {
    std::string s;
    // Either failure leaves `picture` as it was, so the width may still come from the declaration.
    if (!ConstantString(t, a, b, s)) {
      Skip(command + ": PICTURE " + Quote(Raw(text, t, a, b)) + " left out: not a constant string");
      return;
    }
    if (s.size() > static_cast<size_t>(kPictureCap)) {
      Skip(command + ": PICTURE left out: longer than 79 characters");
      return;
    }
    picture = s;
  }

  const Known* Lookup(const std::string& name) {
    // The name is looked up as one piece. An expression such as `a + b` is not found, since the
    // keys are single names, and then needs a picture.
    std::string u = Upper(name);
    for (const char* alias : {"M->", "MEMVAR->"})
      if (u.rfind(alias, 0) == 0) u = u.substr(std::string(alias).size());
    const auto it = known.find(u);
    return it == known.end() ? nullptr : &it->second;
  }

  // A value that tells nothing, such as a call to a function of the program, leaves what was
  // learnt earlier in place.
  void Learn(const std::vector<Tok>& t, size_t nameAt, size_t a, size_t b) {
    Known k;
    if (t[nameAt].kind == Tok::Ident && KnownFromValue(t, a, b, k)) known[t[nameAt].text] = k;
  }

  // PRIVATE a := 0, b := SPACE(5) ... and the like.
  void Declarations(const std::vector<Tok>& t, size_t i) {
    while (i < t.size()) {
      // One item per round, up to a comma outside brackets. In `PRIVATE a := 0, b, c := SPACE(5)`
      // a and c are learnt; b has no value and is passed over.
      const size_t end = ExprEnd(t, i, true, {});
      if (i + 2 < end && t[i].kind == Tok::Ident && (t[i + 1].text == ":=" || t[i + 1].text == "="))
        Learn(t, i, i + 2, end);
      i = end + 1;
    }
  }

  void SetColor(const std::string& text, const std::vector<Tok>& t, size_t a, size_t b) {
    std::string s;
    if (!ConstantString(t, a, b, s))
      Skip(Quote(text) + ": the colours are computed; the ones before stay");
    else if (!ColourSetting(s, standard, enhanced))
      Skip(Quote(text) + ": not a colour setting; the colours before stay");
  }

  void Run(const std::string& name, const std::string& raw, int depth);

  // Whether an @ command blanks part of the screen: @ r, c alone, or
  // @ ... CLEAR [TO ...].
  static bool AtClears(const std::vector<Tok>& t) {
    // TO counts as drawing only when no CLEAR came before it: `@ 1,1 TO 5,20` draws a box, `@ 1,1
    // CLEAR TO 5,20` erases.
    bool clear = false, draws = false;
    for (size_t k = 1; k < t.size(); ++k) {
      if (IsKeyword(t[k], "CLEAR")) clear = true;
      if (IsKeyword(t[k], "SAY") || IsKeyword(t[k], "GET") || IsKeyword(t[k], "BOX") ||
          IsKeyword(t[k], "PROMPT") || (IsKeyword(t[k], "TO") && !clear))
        draws = true;
    }
    return !draws;
  }

  void StatementOf(const Statement& st, int depth) {
    // Set before anything else, as each message and origin recorded below takes its line from
    // here.
    line = st.line;
    if (st.tooLong) {
      Skip(Quote(st.text) + ": a statement longer than 64 KiB is not read");
      return;
    }
    const std::vector<Tok> t = Tokenize(st.text);
    if (t.empty()) return;
    const Tok& first = t[0];
    // Directives come before the test for an ended screen, so files are still included after it,
    // though nothing in them is placed. Directives other than INCLUDE are ignored.
    if (first.text == "#") {
      if (t.size() >= 3 && t[1].kind == Tok::Ident && t[1].text == "INCLUDE") Include(st, t, depth);
      return;
    }
    const bool clears = (first.kind == Tok::Ident && IsKeyword(first, "CLEAR") &&
                         (t.size() == 1 || (t.size() == 2 && IsKeyword(t[1], "SCREEN")))) ||
                        (first.text == "CLS" && t.size() == 1) || (first.text == "@" && AtClears(t));
    // Decided before any command is carried out, so the clear that opens the next screen erases
    // nothing of this one.
    if (readLine && clears) screenEnded = true;
    if (screenEnded) {
      // From here on nothing is placed and no variable or colour is learnt. Only the first command
      // that would draw is reported.
      const bool draws = first.text == "@" || (t.size() >= 3 && first.text.rfind("TV", 0) == 0 && t[1].text == "(");
      if (draws && !clears && !saidEnded) {
        saidEnded = true;
        Skip(Quote(st.text) + ": a screen after the one that ends with the READ of " +
             (readFile == file ? "line " : readFile + ":") + std::to_string(readLine) +
             "; import it from a file of its own");
      }
      return;
    }
    if (IsKeyword(first, "READ") && (t.size() == 1 || (t.size() == 2 && IsKeyword(t[1], "SAVE")))) {
      // A READ with no object in use does not count, so a clear after it still belongs to this
      // screen. READ alone ends nothing either: objects drawn after it without a clear are taken
      // as well.
      for (const ScreenObject& o : d.Objects)
        if (o.InUse) readLine = line, readFile = file;
      return;
    }
    if (first.text == "@") {
      AtCommand(st.text, t);
      return;
    }
    if (first.kind != Tok::Ident) return;
    if (clears) {
      // Erases first, then takes the standard pair as the screen's colours: after SET COLOR TO W/B
      // a CLEAR gives foreground 7 and background 1.
      ClearRegion(1, 1, 25, 80, Quote(st.text));
      d.State.ScreenForeground = static_cast<uint8_t>(standard.fg);
      d.State.ScreenBackground = static_cast<uint8_t>(standard.bg);
      return;
    }
    if (first.text == "SET" && t.size() >= 3 && (IsKeyword(t[1], "COLOR") || IsKeyword(t[1], "COLOUR")) &&
        IsKeyword(t[2], "TO")) {
      // The setting runs to the end of the line, written bare or as a string.
      size_t a = 3;
      std::string s;
      // A string constant is tried first, then a macro, then nothing at all. What remains is read
      // as bare text such as `W+/B,N/W`, cut from the statement itself because the tokens have
      // broken it up.
      if (a < t.size() && ConstantString(t, a, t.size(), s)) {
        if (!ColourSetting(s, standard, enhanced))
          Skip(Quote(st.text) + ": not a colour setting; the colours before stay");
      } else if (HasMacro(t, a, t.size())) {
        Skip(Quote(st.text) + ": the colours are a macro; the ones before stay");
      } else if (a >= t.size()) {
        standard = {7, 0}, enhanced = {0, 7};
      } else {
        const std::string bare = Trim(st.text.substr(t[a].begin));
        if (!ColourSetting(bare, standard, enhanced))
          Skip(Quote(st.text) + ": not a colour setting; the colours before stay");
      }
      return;
    }
    if (first.text == "SETCOLOR" && t.size() >= 3 && t[1].text == "(" && t.back().text == ")") {
      // The range leaves out the opening and the closing parenthesis.
      SetColor(st.text, t, 2, t.size() - 1);
      return;
    }
    if (IsKeyword(first, "PRIVATE") || IsKeyword(first, "PUBLIC") || IsKeyword(first, "LOCAL") ||
        IsKeyword(first, "STATIC")) {
      Declarations(t, 1);
      return;
    }
    if (IsKeyword(first, "STORE")) {
      // In `STORE 0 TO a, b` the value is the tokens from 1 up to TO, and the names are every
      // second token after it, with commas between. Without a TO the loop does not run.
      const size_t to = ExprEnd(t, 1, false, {"TO"});
      for (size_t k = to + 1; k < t.size(); k += 2) Learn(t, k, 1, to);
      return;
    }
    if (t.size() > 2 && (t[1].text == ":=" || t[1].text == "=")) Learn(t, 0, 2, ExprEnd(t, 2, true, {}));
    // For `M->x := 1` the name is the third token; it is learnt as X, the key that Lookup finds
    // with or without the prefix.
    if (t.size() > 4 && (first.text == "M" || first.text == "MEMVAR") && t[1].text == "->" &&
        (t[3].text == ":=" || t[3].text == "="))
      Learn(t, 2, 4, ExprEnd(t, 4, true, {}));
    if (t.size() >= 3 && t[1].text == "(" && t.back().text == ")" && first.text.rfind("TV", 0) == 0)
      RuntimeCall(st.text, t);
  }

  // The calls of the whole-program template's runtime (talvor-xbase.prg):
  // each names one object with every field, so nothing is guessed.
  void RuntimeCall(const std::string& text, const std::vector<Tok>& t) {
    const std::string& name = t[0].text;
    if (name != "TVSCREEN" && name != "TVBOX" && name != "TVTEXT" && name != "TVSAY" && name != "TVGET") return;
    const std::string command = Quote(text);
    // The arguments, each a constant.
    struct Arg {
      bool number = false, string = false, logical = false;
      int n = 0;
      std::string s;
      bool yes = false;
    };
    std::vector<Arg> args;
    for (size_t i = 2; i < t.size() - 1;) {
      // The call's own closing parenthesis is the last token. ExprEnd does not stop at it and may
      // return t.size(), so the end is held back to that token.
      const size_t end = std::min(ExprEnd(t, i, true, {}), t.size() - 1);
      Arg a;
      // Numbers are tried first, then strings, then logicals. The Len forms come last and use the
      // width learnt for the variable, so its assignment has to stand above the call.
      if (ParseInt(t, i, end, a.n)) {
        a.number = true;
      } else if (ConstantString(t, i, end, a.s)) {
        a.string = true;
      } else if (end == i + 1 && (t[i].text == ".T." || t[i].text == ".F.")) {
        a.logical = true, a.yes = t[i].text == ".T.";
      } else if (end == i + 6 && IsKeyword(t[i], "LEN") && t[i + 1].text == "(" &&
                 (t[i + 2].text == "M" || t[i + 2].text == "MEMVAR") && t[i + 3].text == "->" &&
                 t[i + 5].text == ")" && Lookup(t[i + 4].text)) {
        a.number = true, a.n = Lookup(t[i + 4].text)->width;  // Len( M->x ) of x := Space( n )
      } else if (end == i + 3 && IsKeyword(t[i], "LEN") && t[i + 1].text == "(" && t[i + 2].kind == Tok::Ident &&
                 Lookup(t[i + 2].text)) {
        a.number = true, a.n = Lookup(t[i + 2].text)->width;
      } else {
        Skip(command + ": argument " + std::to_string(args.size() + 1) + " is not a constant");
        return;
      }
      args.push_back(a);
      i = end + 1;
    }
    // Which argument must be what: n number, s string, l logical.
    const char* shape = name == "TVSCREEN" ? "nn" : name == "TVBOX" ? "nnnnnnl" : name == "TVTEXT" ? "nnnnns"
                        : name == "TVSAY"                                        ? "sssnnnnnns"
                                                                                 : "sssnnnnnnsssss";
    const std::string want = shape;
    // The shape fixes both the count and the kinds: "nnnnnnl" for a box is six numbers and a
    // logical. Past this check the arguments are used by index without further tests.
    bool fits = args.size() == want.size();
    for (size_t k = 0; fits && k < want.size(); ++k)
      fits = want[k] == 'n' ? args[k].number : want[k] == 's' ? args[k].string : args[k].logical;
    if (!fits) {
      Skip(command + ": not the arguments " + std::string(name == "TVSCREEN" ? "TvScreen" : name == "TVBOX" ? "TvBox" : name == "TVTEXT" ? "TvText" : name == "TVSAY" ? "TvSay" : "TvGet") + " takes");
      return;
    }
    auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    if (name == "TVSCREEN") {
      d.State.ScreenForeground = byte(args[0].n);
      d.State.ScreenBackground = byte(args[1].n);
      return;
    }
    ScreenObject o;
    if (name == "TVBOX") {
      o.Kind = 'B';
      o.Top = byte(args[0].n + 1), o.Left = byte(args[1].n + 1), o.Bottom = byte(args[2].n + 1), o.Right = byte(args[3].n + 1);
      o.Foreground = byte(args[4].n), o.Background = byte(args[5].n), o.DoubleFrame = args[6].yes;
      // Compares the numbers before they are clamped. Place checks the edges of the screen but not
      // the order of the corners, so reversed ones have to be caught here.
      if (args[0].n < 0 || args[1].n < 0 || args[2].n < args[0].n || args[3].n < args[1].n) {
        Skip(command + ": lies beyond the screen (rows 0..24, columns 0..79)");
        return;
      }
      Place(o, command);
      return;
    }
    // A text call starts with its row and column; the other two carry three strings in front of
    // them.
    const int row = args[name == "TVTEXT" ? 0 : 3].n, col = args[name == "TVTEXT" ? 1 : 4].n;
    if (row < 0 || col < 0 || row > 24 || col > 79) {
      Skip(command + ": lies beyond the screen (rows 0..24, columns 0..79)");
      return;
    }
    o.Top = o.Bottom = byte(row + 1), o.Left = byte(col + 1);
    int width = 0;
    if (name == "TVTEXT") {
      o.Kind = 'S', o.SayKind = 'S';
      o.Foreground = byte(args[2].n), o.Background = byte(args[3].n);
      o.Text = args[5].s;
      // The width brings back the trailing blanks the text lost.
      if (args[4].n > static_cast<int>(o.Text.size())) o.Text.append(static_cast<size_t>(std::min(args[4].n, 255)) - o.Text.size(), ' ');
      width = static_cast<int>(o.Text.size());
      if (width > kTextCap) {
        Skip(command + ": the text runs past the last column");
        return;
      }
    } else {
      o.Kind = name == "TVSAY" ? 'S' : 'G';
      o.SayKind = name == "TVSAY" ? 'V' : ' ';
      if (args[0].s.size() != 1 || args[1].s.size() > static_cast<size_t>(kVarNameCap) ||
          args[9].s.size() > static_cast<size_t>(kPictureCap)) {
        Skip(command + ": a type of one letter, a name of 50 and a picture of 79 characters at most");
        return;
      }
      o.DataType = args[0].s[0];
      o.VarName = args[1].s;
      o.Foreground = byte(args[5].n), o.Background = byte(args[6].n);
      width = std::clamp(args[7].n, 0, 255);
      o.DisplayLength = byte(width), o.Decimals = byte(args[8].n);
      o.Picture = args[9].s;
      if (o.Kind == 'G') {
        // Joins the two bounds as a RANGE clause is written: 1 and 9 give "1,9". With both empty
        // the field stays empty instead of holding a lone comma.
        const std::string range = args[10].s.empty() && args[11].s.empty() ? "" : args[10].s + "," + args[11].s;
        if (range.size() > static_cast<size_t>(kRangeCap) || args[12].s.size() > static_cast<size_t>(kPrefieldCap) ||
            args[13].s.size() > static_cast<size_t>(kValidCap)) {
          Skip(command + ": a range of 10, a prefield and a valid clause of 100 characters at most");
          return;
        }
        o.Range = range, o.Prefield = args[12].s, o.Valid = args[13].s;
      }
    }
    // col counts from 0, so column 70 with width 10 just fits: 70 + 10 = 80, and Right becomes 71
    // + 10 - 1 = 80.
    if (col + width > 80) {
      Skip(command + ": runs past the last column");
      return;
    }
    o.Right = byte(o.Left + width - 1);
    Place(o, command);
  }

  void Include(const Statement& st, const std::vector<Tok>& t, int depth) {
    std::string target;
    if (t[2].kind == Tok::String) {
      target = t[2].text;
    } else if (t[2].text == "<") {
      // The name between < and > is cut from the statement's text, because the tokens have split
      // it up and put it in capitals.
      const size_t close = st.text.find('>', t[2].end);
      if (close != std::string::npos) target = Trim(st.text.substr(t[2].end, close - t[2].end));
    }
    const std::string command = Quote(st.text);
    if (target.empty()) {
      Skip(command + ": names no file");
      return;
    }
    // Ends the recursion of a file that includes itself, directly or through others.
    if (depth + 1 > kIncludeDepth) {
      Skip(command + ": includes nest deeper than " + std::to_string(kIncludeDepth));
      return;
    }
    // The name is taken relative to the including file: `inc\box.prg` named in src/main.prg
    // becomes src/inc/box.prg. If the including file has no directory in its name, the target is
    // used as it stands.
    std::replace(target.begin(), target.end(), '\\', '/');
    std::string path = target;
    if (target[0] != '/') {
      const size_t slash = file.rfind('/');
      if (slash != std::string::npos) path = file.substr(0, slash + 1) + target;
    }
    std::string bytes, problem;
    if (!readInclude || !readInclude(path, bytes, problem)) {
      Skip(command + ": cannot be read (" + (problem.empty() ? "no file" : problem) + ")");
      return;
    }
    // Each inclusion counts, also of a file read before. The depth limit alone would not stop
    // files that include one another several times over.
    if (included + bytes.size() > kIncludedLimit) {
      Skip(command + ": more than 16 MiB of included text");
      return;
    }
    included += bytes.size();
    // Run overwrites both, and what follows in the including file has to be reported under its own
    // name and line.
    const std::string outerFile = file;
    const int outerLine = line;
    Run(path, bytes, depth + 1);
    file = outerFile;
    line = outerLine;
  }
};

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool IsUtf8Text(const std::string& s) {
  // Plain ASCII gives false: it reads the same in both encodings and needs no conversion. One
  // broken sequence makes the whole text count as not UTF-8.
  bool high = false;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    high = true;
    // C0, C1 and the bytes from F5 up start no valid sequence and give length 0, as does a stray
    // continuation byte. A sequence cut off by the end of the text fails as well.
    const size_t len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return high;
}

void Importer::Run(const std::string& name, const std::string& raw, int depth) {
  file = name;
  // A file in UTF-8 holds its texts as UTF-8; any other is taken as code page 437.
  const std::string bytes = IsUtf8Text(raw) ? Utf8ToCp437(raw) : raw;
  // The bytes are converted before they are split, so lengths count one byte per screen cell; a
  // line-drawing glyph takes three bytes in UTF-8.
  for (const Statement& st : SplitStatements(bytes)) {
    file = name;
    StatementOf(st, depth);
  }
}

}  // namespace

bool ReadSourceFile(const std::string& path, std::string& bytes, std::string& problem) {
  // Cleared so that an EACCES left by an earlier call is not reported for this file.
  errno = 0;
  switch (ReadPlainFile(path, kXbaseSourceLimit + 1, bytes)) {
    case PlainRead::CannotOpen: problem = errno == EACCES ? "Permission denied" : "File not found"; return false;
    case PlainRead::Failed: problem = "Could not read file"; return false;
    case PlainRead::Ok: break;
  }
  // One byte more than the limit was asked for, so a file that is too large shows itself here
  // without being read to its end.
  if (bytes.size() > kXbaseSourceLimit) {
    problem = "larger than 8 MiB";
    return false;
  }
  return true;
}

void ImportXbaseSource(const std::string& name, const std::string& bytes,
                       XbaseIncludeReader readInclude, DesignModel& design, XbaseImport& result) {
  // Whatever the result and the design held before is dropped, so neither adds to an earlier
  // import.
  result = XbaseImport{};
  ResetDesignModel(design);
  const auto importer = std::make_unique<Importer>(design, result, readInclude);
  importer->Run(name, bytes, 0);
  // Done after the whole source, when `gets` no longer holds the GETs that were erased on the way.
  for (int slot : importer->gets) AppendGet(design, slot);
  // Counts the objects in the finished design; those placed and later erased are not included.
  for (const ScreenObject& o : design.Objects) result.objects += o.InUse;
}

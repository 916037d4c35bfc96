// The field editor. Positions p are 1-based picture positions; the edit text
// T holds one character per position (past its end everything counts as blank).
#include "dialogs/fieldedit.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/keys.h"
#include "dialogs/strings.h"

bool OverwriteMode = true;
KeyCode LastExitKey = 0;

namespace {
const ExitKey kExitKeys[] = {
    {key::Esc, key::Esc, ExitMove::Cancel},
    {key::CtrlE, key::CtrlE, ExitMove::Previous},
    {key::BackTab, key::BackTab, ExitMove::Previous},
    {key::Up, key::Up, ExitMove::Previous},
    {key::Tab, key::Tab, ExitMove::Next},
    {key::Enter, key::Enter, ExitMove::Next},
    {key::CtrlX, key::CtrlX, ExitMove::Next},
    {key::Down, key::Down, ExitMove::Next},
    {key::CtrlHome, key::CtrlHome, ExitMove::First},
    {key::CtrlEnd, key::CtrlEnd, ExitMove::Last},
    {key::CtrlC, key::CtrlC, ExitMove::End},
    {key::CtrlW, key::CtrlW, ExitMove::End},
    {key::PgUp, key::PgUp, ExitMove::End},
    {key::PgDn, key::PgDn, ExitMove::End},
    {key::F1, key::F10, ExitMove::End},
    {key::ShiftF1, key::AltF1 + 9, ExitMove::End},  // Shift-, Ctrl- and Alt-F1..F10
};
}  // namespace

const ExitKey* FindExitKey(KeyCode k) {
  for (const ExitKey& e : kExitKeys)
    if (k >= e.first && k <= e.last) return &e;
  return nullptr;
}

void InitFieldEditor() { OverwriteMode = true; }

namespace {

bool IsTemplate(char ch) {
  return ch == '!' || ch == '#' || ch == '9' || ch == 'A' || ch == 'L' || ch == 'X' || ch == 'Y';
}
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }

// What a template position shows of a value's character.
char Shown(char tmpl, char ch) {
  switch (tmpl) {
    case '!':
      return Upper(ch);
    case '#':
      return IsDigit(ch) || ch == ' ' || ch == '-' || ch == '.' ? ch : ' ';
    case '9':
      return IsDigit(ch) || ch == ' ' ? ch : ' ';
    case 'A':
      return IsLetter(ch) || ch == ' ' || ch == '-' || ch == '.' ? ch : ' ';
    case 'L':
      return Upper(ch) == 'T' || Upper(ch) == 'F' ? Upper(ch) : ' ';
    case 'Y':
      return Upper(ch) == 'Y' || Upper(ch) == 'N' ? Upper(ch) : ' ';
    default:
      return ch;
  }
}

// What typing ch (32..127) stores on a template position of a string field; 0 = refused.
char Accepted(char tmpl, char ch) {
  switch (tmpl) {
    case '!':
    case 'X':
      return tmpl == '!' ? Upper(ch) : ch;
    case '#':
      return IsDigit(ch) || ch == '+' || ch == '-' || ch == '.' ? ch : 0;
    case '9':
      return IsDigit(ch) || ch == ' ' ? ch : 0;
    case 'A':
      return IsLetter(ch) || ch == ' ' || ch == ',' || ch == '-' || ch == '.' ? ch : 0;
    case 'L':
      return Upper(ch) == 'T' || Upper(ch) == 'F' ? Upper(ch) : 0;
    case 'Y':
      return Upper(ch) == 'Y' || Upper(ch) == 'N' ? Upper(ch) : 0;
    default:
      return 0;
  }
}

// Numbers are read and written in the C locale, so "." is the point whatever
// the user's locale is. Not through <charconv>: its double conversions
// alone would bring in libm, and with it 300 KiB resident in every session.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t());
  return c;
}

// The value in fixed notation with 15 decimals, never "-0".
std::string FixedText(double value) {
  if (value == 0) value = 0;
  char buf[400];
  const locale_t user = uselocale(CLocale());
  const int n = std::snprintf(buf, sizeof buf, "%.15f", value);
  uselocale(user);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buf) return "0.000000000000000";
  return std::string(buf, static_cast<size_t>(n));
}

// The value through a numeric picture ("#", "9", "." and literals). The edit
// format lets a "9" position show the minus sign as well.
std::string FormatNumber(double value, const std::string& pic, bool editFormat) {
  const std::string text = FixedText(value);
  const size_t dp = text.find('.');
  const std::string ip = text.substr(0, dp);
  const std::string fp = dp == std::string::npos ? "" : text.substr(dp + 1);
  std::string out = pic;
  const size_t point = pic.find('.');
  size_t k = 0;
  for (size_t i = point == std::string::npos ? pic.size() : point; i-- > 0;) {
    const char t = pic[i];
    if (t != '#' && t != '9') continue;
    if (k < ip.size()) {
      char ch = ip[ip.size() - 1 - k++];
      if (t == '9' && (ch == '+' || ch == '.' || (ch == '-' && !editFormat))) ch = ' ';
      out[i] = ch;
    } else {
      out[i] = ' ';
    }
  }
  if (point != std::string::npos) {
    k = 0;
    for (size_t i = point + 1; i < pic.size(); ++i)
      if (pic[i] == '#' || pic[i] == '9') out[i] = k < fp.size() ? fp[k++] : ' ';
  }
  return out;
}

// The number an edit text holds under its picture; 0 when it holds none.
double NumberOf(std::string t, const std::string& pic) {
  if (!t.empty() && t.back() == '.') t += '0';
  std::string num;
  for (size_t i = 0; i < t.size() && i < pic.size(); ++i) {
    const char p = pic[i], ch = t[i];
    if (p == '#') {
      if (IsDigit(ch) || ch == '-' || ch == '.') num += ch;
    } else if (p == '9') {
      if (IsDigit(ch)) num += ch;
    } else if (p == '.') {
      num += '.';
    }
  }
  if (!num.empty() && num.back() == '.') num.pop_back();
  double v = 0;
  if (!ReadNumber(num, v)) return 0;
  return v == 0 ? 0 : v;
}

// One field visit.
struct Visit {
  std::string pic;   // the whole picture
  std::string mask;  // blanks at template positions, literals kept; cut to L
  bool numeric = false;
  int F = 1, L = 0;  // first and last template position; L 0: nothing to edit
  std::string T;     // the edit text
  int U = 0;         // used length
  int c = 1;         // cursor position
  int col0 = 1, row0 = 1;  // console cell of position 1
  uint8_t attr = 0;        // attribute of echoed characters
  int shown = 0;           // cells of a field that scrolls sideways; 0: it does not
  int off = 0;             // positions scrolled out on the left
};

char PicAt(const Visit& v, int p) {
  return p >= 1 && p <= static_cast<int>(v.pic.size()) ? v.pic[p - 1] : ' ';
}
bool TemplateAt(const Visit& v, int p) { return IsTemplate(PicAt(v, p)); }
char TextAt(const Visit& v, int p) {
  return p >= 1 && p <= static_cast<int>(v.T.size()) ? v.T[p - 1] : ' ';
}
int Len(const std::string& s) { return static_cast<int>(s.size()); }

// Pads T to n positions: blanks on template positions, literals on their own.
void PadTo(Visit& v, int n) {
  while (Len(v.T) < n) {
    const int p = Len(v.T) + 1;
    v.T += TemplateAt(v, p) ? ' ' : PicAt(v, p);
  }
}

// Puts ch into T at p, so that it lands where the cursor shows it.
void PutAt(Visit& v, int p, char ch) {
  PadTo(v, p - 1);
  if (Len(v.T) < p)
    v.T += ch;
  else
    v.T[p - 1] = ch;
}

void DrawText(const Visit& v, int from, const std::string& text) {
  if (v.shown == 0) {
    PutTextAt(v.col0 + from - 1, v.row0, v.attr, text);
    return;
  }
  // Only the shown positions are on the screen; the rest would land on the box.
  const int first = std::max(from, v.off + 1);
  const int last = std::min(from + Len(text) - 1, v.off + v.shown);
  if (first > last)
    return;
  PutTextAt(v.col0 + first - v.off - 1, v.row0, v.attr,
            text.substr(static_cast<size_t>(first - from), static_cast<size_t>(last - first + 1)));
}
// Redraws positions from..to from T.
void DrawRange(const Visit& v, int from, int to) {
  std::string s;
  for (int p = from; p <= to; ++p) s += TextAt(v, p);
  DrawText(v, from, s);
}
void PlaceCursor(const Visit& v) { GotoCell(v.col0 + v.c - v.off - 1, v.row0); }

// A scrolling field keeps the cursor in view.
void FollowCursor(Visit& v) {
  if (v.shown == 0) return;
  if (v.c > v.off + v.shown) v.off = v.c - v.shown;
  if (v.c <= v.off) v.off = v.c - 1;
  DrawRange(v, v.off + 1, v.off + v.shown);
}

// A scrolling field holds what is typed or refuses it: the last position
// never takes a character in place of the one there.
bool RefusesMore(const Visit& v) {
  if (v.shown == 0 || Len(TrimRight(v.T)) < v.L) return false;
  return !OverwriteMode || v.c == v.L;
}

void DrawModeIndicator() { PutCharsAt(70, 25, OverwriteMode ? "<overwt>" : "<insert>"); }

int TemplateLeft(const Visit& v, int c) {
  for (int p = c - 1; p >= 1; --p)
    if (TemplateAt(v, p)) return p;
  return c;
}
int TemplateRight(const Visit& v, int c) {
  for (int p = c + 1; p <= v.L; ++p)
    if (TemplateAt(v, p)) return p;
  return c;
}
// The first literal among from..to, 0 for none.
int LiteralBetween(const Visit& v, int from, int to) {
  for (int p = from; p <= to; ++p)
    if (!TemplateAt(v, p)) return p;
  return 0;
}

void Left(Visit& v) { v.c = TemplateLeft(v, v.c); }

void Right(Visit& v) {
  if (v.c < v.L && (v.c <= v.U || Len(v.T) < v.L - 1)) v.c = TemplateRight(v, v.c);
}

void WordLeft(Visit& v) {
  if (v.c <= 1) return;
  do --v.c;
  while (v.c > 1 && TextAt(v, v.c - 1) != ' ');
}

void WordRight(Visit& v) {
  if (v.c > v.U) return;
  while (v.c <= v.U && v.c < v.L) {
    ++v.c;
    if ((TextAt(v, v.c - 1) == ' ' && TextAt(v, v.c) != ' ') || v.c == v.U + 1 || v.c == v.L)
      break;
  }
}

// Deletes the character under the cursor. Up to a literal the rest moves left
// and a blank comes in before the literal; without one the text gets shorter.
// A literal under the cursor stays: shifting text over it would show a
// character there that the field does not keep.
void Delete(Visit& v) {
  if (v.c > v.U || !TemplateAt(v, v.c)) return;
  const int j = v.c < v.L ? LiteralBetween(v, v.c + 1, v.L - 1) : 0;
  if (j) {
    for (int p = v.c; p <= j - 1 && p <= Len(v.T); ++p)
      v.T[p - 1] = p == j - 1 ? ' ' : TextAt(v, p + 1);
    DrawRange(v, v.c, j - 1);
    return;
  }
  const int oldU = v.U;
  if (v.c <= Len(v.T)) v.T.erase(static_cast<size_t>(v.c - 1), 1);
  if (Len(v.T) > v.U - 1) v.T.resize(static_cast<size_t>(v.U - 1));
  --v.U;
  DrawRange(v, v.c, std::min(oldU, v.L));
}

void Backspace(Visit& v) {
  if (v.T.empty()) return;
  if (!(v.c == v.L && Len(v.T) >= v.L && TextAt(v, v.c) != ' ')) Left(v);
  Delete(v);
}

void DeleteWord(Visit& v) {
  while (v.c <= v.U && TemplateAt(v, v.c)) {
    const char gone = TextAt(v, v.c);
    Delete(v);
    if (gone == ' ') break;
  }
}

// Ctrl-Y: from the cursor to the end of the field the text becomes the mask.
void ClearToEnd(Visit& v) {
  if (v.c > v.U) return;
  PadTo(v, v.c - 1);
  const std::string rest = v.mask.substr(static_cast<size_t>(v.c - 1));
  v.T = v.T.substr(0, static_cast<size_t>(v.c - 1)) + rest;
  v.U = Len(v.T);
  DrawText(v, v.c, rest);
}

void Store(Visit& v, char ch) {
  if (OverwriteMode) {
    PutAt(v, v.c, ch);
    if (Len(v.T) > v.L) v.T.resize(static_cast<size_t>(v.L));
    if (v.c == v.U + 1)
      ++v.U;
    else
      v.U = std::max(v.U, Len(v.T));
    v.U = std::min(v.U, v.L);
    DrawText(v, v.c, std::string(1, ch));
    if (v.c < v.L) v.c = TemplateRight(v, v.c);
    return;
  }
  // Insert: the characters up to the next literal (or the end) move right;
  // the one pushed against the literal or past the end is lost.
  const int j = LiteralBetween(v, v.c + 1, v.L - 1);
  PadTo(v, v.c - 1);
  v.T.insert(static_cast<size_t>(v.c - 1), 1, ch);
  if (j && Len(v.T) >= j) v.T.erase(static_cast<size_t>(j - 1), 1);
  if (Len(v.T) > v.L) v.T.resize(static_cast<size_t>(v.L));
  // Typed past the end, the blanks before it count as entered too; otherwise
  // Del and Backspace would not reach the character or would drop it unseen.
  v.U = std::max(v.U, v.c - 1) + 1;
  DrawRange(v, v.c, j ? j - 1 : std::min(v.L, std::max(v.U, Len(v.T))));
  if (v.c < v.L) ++v.c;
}

// A literal met while placing a typed character: it is written and passed.
void PassLiteral(Visit& v, char lit) {
  PutAt(v, v.c, lit);
  DrawText(v, v.c, std::string(1, lit));
  if (!OverwriteMode || v.c == v.U + 1) ++v.U;
  ++v.c;
}

// "." typed on a "#": the integer part goes before the picture's point and
// the cursor after it.
void AlignPoint(Visit& v) {
  const size_t point = v.pic.find('.');
  const double whole = std::trunc(NumberOf(v.T, v.pic));
  std::string r = FormatNumber(whole, v.pic, true);
  for (size_t i = point + 1; i < r.size(); ++i)
    if (IsTemplate(v.pic[i])) r[i] = ' ';
  DrawText(v, 1, r);
  const int P = static_cast<int>(point) + 1;
  v.T = r.substr(0, static_cast<size_t>(P));
  v.U = P;
  v.c = std::min(P + 1, v.L);
}

// Types one printable character; true when the key is to end the visit as Enter.
bool Type(Visit& v, char ch, int firstKeys) {
  if (firstKeys == 1 && !v.T.empty()) {
    v.T = v.mask;
    v.U = 0;
    v.c = v.F;
    DrawText(v, 1, v.mask);
  }
  while (v.c <= v.L) {
    const char t = PicAt(v, v.c);
    if (!v.numeric) {
      if (IsTemplate(t)) {
        if (RefusesMore(v))
          Beep();
        else if (char s = Accepted(t, ch))
          Store(v, s);
        return false;
      }
    } else if (t == '#') {
      if (IsDigit(ch) || ch == '-') {
        Store(v, ch);
      } else if (ch == '.') {
        if (v.pic.find('.') == std::string::npos) return true;
        AlignPoint(v);
      }
      return false;
    } else if (t == '9') {
      if (IsDigit(ch) || ch == ' ') Store(v, ch);
      return false;
    } else if (t == '.' || t == ',') {
      PassLiteral(v, t);
      if (ch == '.' && t == '.') return false;
      continue;
    }
    if (Len(v.T) > v.L) return false;
    PassLiteral(v, t);
  }
  // Only a template character that a numeric field cannot type gets here.
  v.c = std::min(v.c, v.L);
  return false;
}

void DrawNumber(int row, int col, double value, int width, int decimals, const std::string& pic,
                bool blankWhenZero) {
  ShowNumberField(row, col, value, width, decimals,
                  value == 0 && blankWhenZero ? "@Z" + pic : pic);
}

}  // namespace

bool ReadNumber(const std::string& text, double& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digits = 0, points = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (IsDigit(text[k]))
      ++digits;
    else if (text[k] == '.' && points == 0)
      ++points;
    else
      return false;
  }
  if (digits == 0) return false;
  char* end = nullptr;
  errno = 0;
  const double v = strtod_l(text.c_str(), &end, CLocale());
  if (errno == ERANGE || end != text.c_str() + text.size()) return false;
  value = v;
  return true;
}

std::string FitPicture(const std::string& picture, int width) {
  std::string pic = picture;
  if (Len(pic) > width) pic.resize(static_cast<size_t>(width));
  if (pic.empty()) pic = RepeatChar('X', width);
  return pic;
}

std::string StringPicture(const std::string& picture, int width) {
  if (picture.size() >= 2 && picture[0] == '@' && (picture[1] == '!' || picture[1] == 'A'))
    return FitPicture(RepeatChar(picture[1], width), width);
  return FitPicture(picture, width);
}

void ShowStringField(int row, int col, const std::string& value, int width,
                     const std::string& picture) {
  const std::string pic = StringPicture(picture, std::clamp(width, 0, 255));
  std::string text = pic;
  for (size_t p = 0; p < pic.size(); ++p)
    if (IsTemplate(pic[p])) text[p] = p < value.size() ? Shown(pic[p], value[p]) : ' ';
  CursorOff();
  SayAt(row, col, text);
}

void ShowNumberField(int row, int col, double value, int width, int decimals,
                     const std::string& picture) {
  width = std::clamp(width, 0, 255);
  std::string text;
  if (picture.compare(0, 2, "@Z") == 0 && value == 0) {
    text = Spaces(width);
  } else {
    std::string pic = picture;
    if (!pic.empty() && pic[0] == '@') pic.erase(0, 2);
    if (pic.empty()) pic = DefaultNumberPicture(width, decimals);
    text = FormatNumber(value, pic, false);
  }
  CursorOff();
  SayAt(row, col, text);
}

std::string DefaultNumberPicture(int width, int decimals) {
  std::string pic = RepeatChar('#', width);
  if (decimals > 0 && width - decimals >= 1) pic[static_cast<size_t>(width - decimals - 1)] = '.';
  return pic;
}

KeyCode EditField(FieldVar var, const std::string& picture, char kind, int width, int decimals,
                  uint8_t editAttr, uint8_t getAttr, bool& carry, bool cursorAtEnd,
                  bool clearOnFirstKey, bool blankWhenZero, int shown) {
  std::string strDummy;
  double numDummy = 0;
  Visit v;
  v.numeric = kind == 'N';
  if (v.numeric && !var.num) var.num = &numDummy;
  if (!v.numeric && !var.str) var.str = &strDummy;
  const bool scrolls = !v.numeric && shown > 0 && shown < width;
  width = std::clamp(width, 0, scrolls ? kLongestField : 255);
  if (scrolls) v.shown = shown;
  const int cells = scrolls ? shown : width;

  // The picture as the field is drawn (READ hands it over in this form already).
  v.pic = v.numeric ? picture : StringPicture(picture, width);
  if (v.pic.empty()) v.pic = RepeatChar('#', width);
  for (int p = 1; p <= Len(v.pic); ++p)
    if (TemplateAt(v, p)) {
      if (v.L == 0) v.F = p;
      v.L = p;
    }
  v.mask = v.pic.substr(0, static_cast<size_t>(v.L));
  for (char& ch : v.mask)
    if (IsTemplate(ch)) ch = ' ';

  // 1. Entry.
  WhereCell(v.col0, v.row0);
  const int row = v.row0 - 1, col = v.col0 - 1;
  DrawModeIndicator();
  std::string start;
  if (!v.numeric)
    start = *var.str;
  else if (*var.num == 0 && blankWhenZero)
    start = Spaces(Len(v.pic));
  else
    start = FormatNumber(*var.num, v.pic, true);
  if (start.size() < v.pic.size()) start.resize(v.pic.size(), ' ');
  for (int p = 1; p <= Len(v.pic); ++p)
    if (!TemplateAt(v, p)) start[static_cast<size_t>(p - 1)] = v.pic[static_cast<size_t>(p - 1)];
  start.resize(static_cast<size_t>(v.L));
  v.T = TrimRight(start);
  v.U = Len(v.T);
  auto startCursor = [&] {
    v.c = carry ? v.U + 1 : v.F;
    v.c = std::max(1, std::min(v.c, v.L));
  };
  startCursor();
  int firstKeys = clearOnFirstKey ? 0 : 1;
  int homeCount = 0;

  v.attr = editAttr ? editAttr : getAttr;
  const uint8_t keepSay = SayAttr;
  auto showValue = [&](uint8_t attr) {
    SayAttr = attr;
    if (v.numeric)
      DrawNumber(row, col, *var.num, width, decimals, v.pic, blankWhenZero);
    else
      ShowStringField(row, col, *var.str, cells, v.pic.substr(0, static_cast<size_t>(cells)));
    SayAttr = keepSay;
  };
  showValue(v.attr);
  FollowCursor(v);
  PlaceCursor(v);

  // 2. The key loop.
  KeyCode k = 0;
  for (;;) {
    CursorOn();
    k = WaitKeyCode();
    if (k != key::Home) homeCount = 0;
    if (firstKeys < 2) ++firstKeys;
    const bool editable = v.L > 0;
    switch (k) {
      case key::Backspace:
        if (editable) Backspace(v);
        break;
      case key::Left:
      case key::CtrlS:
        Left(v);
        break;
      case key::Right:
      case key::CtrlD:
        Right(v);
        break;
      case key::CtrlLeft:
      case key::CtrlA:
        WordLeft(v);
        break;
      case key::CtrlRight:
      case key::CtrlF:
        WordRight(v);
        break;
      case key::Home:
        if (++homeCount == 2) {
          homeCount = 0;
          v.c = v.F;
          WordRight(v);
        } else {
          v.c = v.F;
          v.T = TrimRight(v.T);
        }
        break;
      case key::End:
        v.T = TrimRight(v.T);
        v.c = std::max(1, std::min(Len(v.T) + 1, v.L));
        break;
      case key::Del:
      case key::CtrlG:
        if (editable) Delete(v);
        break;
      case key::Ins:
      case key::CtrlV:
        OverwriteMode = !OverwriteMode;
        DrawModeIndicator();
        break;
      case key::CtrlT:
        if (editable) DeleteWord(v);
        break;
      case key::CtrlY:
        if (editable) ClearToEnd(v);
        break;
      case key::CtrlU:
        v.T = TrimRight(start);
        v.U = Len(v.T);
        startCursor();
        firstKeys = clearOnFirstKey ? 0 : 1;
        DrawText(v, 1, start);
        break;
      default:
        // A key that moves to another field hands on where this one's cursor goes.
        if (const ExitKey* e = FindExitKey(k))
          if (e->move == ExitMove::Previous || e->move == ExitMove::Next) carry = cursorAtEnd;
        if (uint8_t ch = 0; TypedChar(k, ch) && editable && Type(v, static_cast<char>(ch), firstKeys))
          k = key::Enter;
        break;
    }
    FollowCursor(v);
    PlaceCursor(v);
    if (FindExitKey(k)) break;
  }

  // 3. Exit: the text goes back into the variable whatever the key.
  LastExitKey = k;
  if (v.numeric) {
    *var.num = NumberOf(v.T, v.pic);
  } else if (TrimRight(*var.str).size() > v.pic.size() && TrimRight(v.T) == TrimRight(start)) {
    // A value longer than its field (from a file, say) that this visit did
    // not change keeps the part the field cannot show.
  } else {
    std::string s = v.T.substr(0, std::min(v.T.size(), v.pic.size()));
    // A long field comes back padded to what it shows, not to all it can hold.
    const size_t padTo = scrolls ? std::max(TrimRight(s).size(), static_cast<size_t>(shown)) : v.pic.size();
    if (scrolls) s = TrimRight(s);
    for (size_t p = s.size(); p < padTo; ++p) s += IsTemplate(v.pic[p]) ? ' ' : v.pic[p];
    *var.str = s;
  }
  v.off = 0;
  showValue(getAttr);
  PutTextAt(70, 25, 7, Spaces(8));
  return k;
}

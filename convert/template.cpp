#include "convert/template.h"

#include <algorithm>
#include <cstring>

#include "console/colors.h"
#include "dialogs/strings.h"

namespace {
// Collects one line at a time from a stream of bytes (next() gives EOF at the end).
template <class NextByte>
bool SplitLines(NextByte next, TemplateLines& lines) {
  for (auto& l : lines.line) l.clear();
  for (int n = 1; n <= kTemplateLineCount; ++n) {
    int c = next();
    if (c == EOF) break;
    std::string& s = lines.line[n];
    size_t rawLength = 0;
    int last = 0;
    for (; c != EOF && c != '\n'; c = next()) {
      if (rawLength++ < static_cast<size_t>(kTemplateLineCap)) s += static_cast<char>(c);
      last = c;
    }
    // Files written on DOS end their lines with CR LF.
    if (last == '\r' && rawLength <= static_cast<size_t>(kTemplateLineCap)) s.pop_back();
    for (char& ch : s)
      if (ch == '\t') ch = ' ';
  }
  return true;
}

std::string Number(int value) { return IntText(value, 2); }

// The bytes a string form cannot hold as they are: the template's comment
// mark, the second "<" of a pair (so that no placeholder can appear in the
// result), and control and non-ASCII bytes.
bool NeedsCode(const std::string& value, size_t i) {
  const unsigned char b = static_cast<unsigned char>(value[i]);
  return b == '|' || b < 32 || b >= 127 || (b == '<' && i > 0 && value[i - 1] == '<');
}

std::string Octal(unsigned char b) {
  const char digits[] = {'\\', static_cast<char>('0' + (b >> 6)), static_cast<char>('0' + ((b >> 3) & 7)),
                         static_cast<char>('0' + (b & 7)), 0};
  return digits;
}

std::string Hex(unsigned char b) {
  static const char* const kHex = "0123456789ABCDEF";
  return {kHex[b >> 4], kHex[b & 15]};
}

// Languages that join a literal from pieces: the quote closes the literal,
// a coded byte run follows, then the literal opens again. Inside a run of
// coded bytes the literal stays closed; when the value ends in one, the
// template's closing quote still finds a literal to close.
struct Pieces {
  const char* close;   // closes the literal before coded bytes
  const char* reopen;  // opens it after them
  std::string (*code)(unsigned char b);
  const char* endInCode;  // after a final run of coded bytes
  char alsoCoded = 0;     // a byte the target reads as more than itself
};

std::string Joined(const std::string& value, const Pieces& p, char quote, const char* doubled) {
  std::string out;
  bool coding = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(value[i]);
    if (NeedsCode(value, i) || (p.alsoCoded && b == static_cast<unsigned char>(p.alsoCoded))) {
      if (!coding) out += p.close;
      out += p.code(b);
      coding = true;
      continue;
    }
    if (coding) out += p.reopen;
    coding = false;
    if (b == static_cast<unsigned char>(quote))
      out += doubled;
    else
      out += static_cast<char>(b);
  }
  if (coding) out += p.endInCode;
  return out;
}
}  // namespace

bool EscapeValue(const std::string& value, const std::string& form, std::string& out) {
  out.clear();
  if (form == "c" || form == "py") {
    const bool c = form == "c";
    for (size_t i = 0; i < value.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(value[i]);
      if (NeedsCode(value, i))
        out += c ? Octal(b) : "\\x" + Hex(b);
      else if (b == '"' || b == '\\' || (c && b == '?'))  // "?" would start a trigraph
        out += {'\\', static_cast<char>(b)};
      else
        out += static_cast<char>(b);
    }
    return true;
  }
  if (form == "pas") {
    static const Pieces p{"'", "'", [](unsigned char b) { return "#" + std::to_string(b); }, "'"};
    out = Joined(value, p, '\'', "''");
    return true;
  }
  if (form == "cob") {
    // A free-format line holds 512 bytes: every join starts a line of its own.
    static const Pieces p{"\"\r\n & X\"", "\"\r\n & \"", [](unsigned char b) { return Hex(b); },
                          ""};
    out = Joined(value, p, '"', "\"\"");
    return true;
  }
  if (form == "dbase") {
    // "&" before a name would be text substitution: the variable's value.
    static const Pieces p{"\"", "+\"",
                          [](unsigned char b) { return "+CHR(" + std::to_string(b) + ")"; }, "+\"",
                          '&'};
    out = Joined(value, p, '"', "\"+CHR(34)+\"");
    return true;
  }
  IdLanguage language;
  if (IdentifierForm(form, language)) {
    out = PlainIdentifier(value, language);
    return true;
  }
  return false;
}


int SayTypeLine(char t) {
  switch (t) {
    case 'C': return 12;
    case 'S': return 13;
    case 'D': return 14;
    case 'B': return 15;
    case 'I': return 16;
    case 'N': return 17;
    case 'R': return 18;
    case 'L': return 19;
  }
  return 0;
}

int GetTypeLine(char t) {
  const int say = SayTypeLine(t);
  return say ? say + 14 : 0;
}

// Line by line rather than byte by byte; ReadTemplateLines, which reads a
// stream, must come to the same lines (the fuzzer holds the two together).
TemplateLines SplitTemplateText(const std::string& text) {
  TemplateLines lines;
  const size_t cap = static_cast<size_t>(kTemplateLineCap);
  size_t at = 0;
  for (int n = 1; n <= kTemplateLineCount && at < text.size(); ++n) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const size_t raw = end - at;
    std::string& s = lines.line[n];
    s.assign(text, at, std::min(raw, cap));
    // Files written on DOS end their lines with CR LF.
    if (raw > 0 && raw <= cap && s.back() == '\r') s.pop_back();
    std::replace(s.begin(), s.end(), '\t', ' ');
    at = end + 1;
  }
  return lines;
}

bool ReadTemplateLines(std::FILE* file, TemplateLines& lines, size_t limit, bool& tooLong) {
  size_t taken = 0;
  bool atLimit = false;
  tooLong = false;
  SplitLines(
      [&]() -> int {
        if (atLimit) return EOF;
        const int c = std::getc(file);
        if (c != EOF && taken++ == limit) {
          atLimit = tooLong = true;
          return EOF;
        }
        return c;
      },
      lines);
  return !std::ferror(file);
}

bool IsTemplate(const TemplateLines& lines) {
  return TrimRight(lines.line[tl::EndMarker]) == "END-OF-FILE";
}

ColorForm TemplateColorForm(const TemplateLines& lines) {
  const std::string& first = lines.line[tl::ColorForm];
  if (first.empty()) return ColorForm::Numbers;
  if (first[0] == 'P') return ColorForm::Names;
  if (first[0] == 'D') return ColorForm::Letters;
  return ColorForm::Numbers;
}

std::string ColorText(int colour, ColorForm form) {
  switch (form) {
    case ColorForm::Names: return ColorName(colour);
    case ColorForm::Letters: return ColorLetters(colour);
    case ColorForm::Numbers: break;
  }
  return Number(colour);
}

namespace {
void Replace(std::string& line, const std::string& placeholder, const std::string& value,
             bool capped) {
  const size_t at = placeholder.empty() ? std::string::npos : line.find(placeholder);
  if (at != std::string::npos) {
    line.replace(at, placeholder.size(), value);
    if (capped && line.size() > static_cast<size_t>(kTemplateLineCap)) line.resize(kTemplateLineCap);
  }
  const size_t bar = line.find('|');
  if (bar != std::string::npos) line.erase(bar);
  // Trimmed in place: this runs for every placeholder of every line.
  const size_t kept = line.find_last_not_of(' ');
  line.erase(kept == std::string::npos ? 0 : kept + 1);
}

// Replaces the escaped forms in the part before the first "|"; true when
// there was one. It runs before the plain steps, which cannot find a
// placeholder in its results.
bool FillEscaped(std::string& line, const std::string& var, const std::string& v1,
                 const std::string& v2, const DesignIdentifiers* ids) {
  const std::pair<const char*, const std::string*> names[] = {
      {"<<var:", &var}, {"<<v1:", &v1}, {"<<v2:", &v2}};
  bool any = false;
  std::string escaped;
  size_t bar = line.find('|');
  for (size_t at = line.find("<<"); at < bar; at = line.find("<<", at)) {
    bool replaced = false;
    for (const auto& [name, value] : names) {
      const size_t nameLength = std::strlen(name);
      if (line.compare(at, nameLength, name) != 0) continue;
      const size_t from = at + nameLength, end = line.find(">>", from);
      if (end == std::string::npos) continue;
      const std::string form = line.substr(from, end - from);
      IdLanguage language;
      const bool id = IdentifierForm(form, language);
      // A text keeps its trailing blanks inside the target's quotes; a name
      // has none.
      const std::string trimmed = id ? TrimRight(*value) : std::string();
      if (ids && value == &var && id && ids->byName[static_cast<int>(language)].count(trimmed))
        escaped = ids->byName[static_cast<int>(language)].at(trimmed);
      else if (!EscapeValue(id ? trimmed : *value, form, escaped))
        continue;
      line.replace(at, end + 2 - at, escaped);
      at += escaped.size();
      bar = line.find('|', at);
      any = replaced = true;
      break;
    }
    if (!replaced) ++at;
  }
  return any;
}
}  // namespace

void ReplacePlaceholder(std::string& line, const std::string& placeholder,
                        const std::string& value) {
  Replace(line, placeholder, value, true);
}

void FillTemplateLines(const DesignStateT& screen, TemplateLines& work, int first, int last,
                       const ScreenObject* object, int width, int decimals,
                       const std::string& value, const DesignIdentifiers* ids) {
  ScreenObject wholeScreen;
  if (!object) {
    wholeScreen.Top = 1;
    wholeScreen.Bottom = 25;
    wholeScreen.Left = 1;
    wholeScreen.Right = 80;
    wholeScreen.Foreground = screen.ScreenForeground;
    wholeScreen.Background = screen.ScreenBackground;
    object = &wholeScreen;
  }
  const ColorForm form = TemplateColorForm(work);
  const int rowOffset = screen.StartRow - screen.HomeRow - 1;
  const int colOffset = screen.StartCol - screen.HomeCol - 1;
  const size_t comma = value.find(',');
  const std::string v1 = comma == std::string::npos ? std::string() : value.substr(0, comma);
  const std::string v2 = TrimRight(comma == std::string::npos ? value : value.substr(comma + 1));
  const std::pair<const char*, std::string> steps[] = {
      {"<<gfore>>", ColorText(screen.ScreenForeground, form)},
      {"<<gback>>", ColorText(screen.ScreenBackground, form)},
      {"<<fore>>", ColorText(object->Foreground, form)},
      {"<<back>>", ColorText(object->Background, form)},
      {"<<r1>>", Number(object->Top + rowOffset)},
      {"<<r2>>", Number(object->Bottom + rowOffset)},
      {"<<c1>>", Number(object->Left + colOffset)},
      {"<<c2>>", Number(object->Right + colOffset)},
      {"<<var>>", TrimRight(value)},
      {"<<v1>>", v1},
      {"<<v2>>", v2},
      {"<<width>>", Number(width)},
      {"<<dec>>", Number(decimals)},
  };
  if (first < 1) first = 1;
  if (last > kTemplateLineCount) last = kTemplateLineCount;
  for (int n = first; n <= last; ++n) {
    const bool escaped = FillEscaped(work.line[n], value, v1, v2, ids);
    for (const auto& [placeholder, text] : steps) Replace(work.line[n], placeholder, text, !escaped);
  }
}

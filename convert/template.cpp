#include "convert/template.h"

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
}  // namespace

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

TemplateLines SplitTemplateText(const std::string& text) {
  TemplateLines lines;
  size_t i = 0;
  SplitLines([&]() -> int { return i < text.size() ? static_cast<unsigned char>(text[i++]) : EOF; },
             lines);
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

void ReplacePlaceholder(std::string& line, const std::string& placeholder,
                        const std::string& value) {
  const size_t at = placeholder.empty() ? std::string::npos : line.find(placeholder);
  if (at != std::string::npos) {
    line.replace(at, placeholder.size(), value);
    if (line.size() > static_cast<size_t>(kTemplateLineCap)) line.resize(kTemplateLineCap);
  }
  const size_t bar = line.find('|');
  if (bar != std::string::npos) line.erase(bar);
  line = TrimRight(line);
}

void FillTemplateLines(const DesignStateT& screen, TemplateLines& work, int first, int last,
                       const ScreenObject* object, int width, int decimals,
                       const std::string& value) {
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
  for (int n = first; n <= last; ++n)
    for (const auto& [placeholder, text] : steps) ReplacePlaceholder(work.line[n], placeholder, text);
}

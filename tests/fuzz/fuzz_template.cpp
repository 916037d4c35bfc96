// Template reading and substitution against any bytes. The input is a
// template's text; what follows its first NUL byte gives the strings and
// numbers of the objects it is applied to. Reading must agree between text
// and file, every filled line must keep its limits, and a conversion must
// stay within its size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "design/model.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_template: %s %s\n", what, detail.c_str());
  std::abort();
}

// A line using an escaped form is not cut at 255 (a literal cut short would
// not compile); it must still stay bounded: each of at most 255 / 9 escaped
// forms codes a value of at most 255 bytes in at most 20 bytes a byte, and the
// thirteen plain steps add a value each.
constexpr size_t kEscapedLineMost = 255 + 255 / 9 * 255 * 20 + 13 * 255;

bool UsesEscapedForm(const std::string& pristine) {
  for (const char* form : {"<<var:", "<<v1:", "<<v2:"})
    if (pristine.find(form) != std::string::npos) return true;
  return false;
}

void CheckFilled(const std::string& line, const std::string& pristine) {
  const size_t most = UsesEscapedForm(pristine) ? kEscapedLineMost : kTemplateLineCap;
  if (line.size() > most) Fail("line over its limit:", std::to_string(line.size()));
  if (line.find('|') != std::string::npos) Fail("a bar survived:", line);
  if (!line.empty() && line.back() == ' ') Fail("trailing blank:", line);
}

struct Params {
  std::vector<std::string> parts;
  std::string Part(size_t i, size_t cap) const {
    return i < parts.size() ? parts[i].substr(0, cap) : std::string();
  }
  uint8_t Byte(size_t i, int mod) const {
    const std::string& p = i < parts.size() ? parts[i] : parts.empty() ? std::string() : parts[0];
    return static_cast<uint8_t>(p.empty() ? 0 : static_cast<uint8_t>(p[0]) % mod);
  }
};

void Place(ScreenObject& o, int row, int left, int width) {
  o.InUse = true;
  o.Top = o.Bottom = static_cast<uint8_t>(row);
  o.Left = static_cast<uint8_t>(left);
  o.Right = static_cast<uint8_t>(left + width - 1);
}

DesignModel design;

// Only slots 1..5 are ever used, so only they (and the grid) start afresh.
void BuildDesign(const Params& p) {
  for (int slot = 1; slot <= 5; ++slot) design.Objects[slot] = ScreenObject{};
  for (auto& row : design.Occupancy)
    for (auto& c : row) c = 0;
  design.State = DesignStateT{};
  design.Order = GetOrderT{};
  DesignStateT& st = design.State;
  st.ScreenForeground = p.Byte(6, 100);
  st.ScreenBackground = p.Byte(7, 100);
  st.HomeRow = p.Byte(8, 26), st.HomeCol = p.Byte(9, 81);
  st.StartRow = p.Byte(10, 100), st.StartCol = p.Byte(11, 100);
  const char types[] = "BCDILNRS";
  ScreenObject& box = design.Objects[1];
  box = ScreenObject{};
  box.InUse = true, box.Kind = 'B', box.Top = 1, box.Bottom = 10, box.Left = 1, box.Right = 80;
  box.DoubleFrame = p.Byte(12, 2);
  box.Foreground = p.Byte(13, 100);
  ScreenObject& say = design.Objects[2];
  say = ScreenObject{};
  say.Kind = 'S', say.SayKind = 'S', say.Text = p.Part(0, kTextCap - 1);  // clear of the box frame at column 80
  if (say.Text.empty()) say.Text = "x";
  Place(say, 2, 2, static_cast<int>(say.Text.size()));
  ScreenObject& var = design.Objects[3];
  var = ScreenObject{};
  var.Kind = 'S', var.SayKind = 'V', var.DataType = types[p.Byte(14, 8)];
  var.VarName = p.Part(1, kVarNameCap), var.Picture = p.Part(2, kPictureCap);
  var.DisplayLength = 10, var.Decimals = p.Byte(15, 100);
  Place(var, 3, 2, 10);
  for (int slot = 4; slot <= 5; ++slot) {
    ScreenObject& g = design.Objects[slot];
    g = ScreenObject{};
    g.Kind = 'G', g.DataType = types[p.Byte(slot == 4 ? 16 : 17, 8)];
    g.VarName = p.Part(1, kVarNameCap), g.Picture = p.Part(2, kPictureCap);
    g.Range = p.Part(3, kRangeCap), g.Prefield = p.Part(4, kPrefieldCap);
    g.Valid = p.Part(5, kValidCap);
    g.DisplayLength = 5, g.Decimals = 2;
    Place(g, 20 - slot, 30, 5);
  }
  for (int slot = 1; slot <= 5; ++slot) RegisterObject(design, slot);
  AppendGet(design, 5);
  AppendGet(design, 4);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string text = input.substr(0, nul);
  Params p;
  if (nul != std::string::npos) {
    size_t at = nul + 1;
    for (;;) {
      const size_t next = input.find('\0', at);
      p.parts.push_back(input.substr(at, next == std::string::npos ? std::string::npos : next - at));
      if (next == std::string::npos) break;
      at = next + 1;
    }
  }

  const TemplateLines lines = SplitTemplateText(text);
  for (int n = 1; n <= kTemplateLineCount; ++n) {
    const std::string& l = lines.line[n];
    if (l.size() > static_cast<size_t>(kTemplateLineCap)) Fail("read line over 255");
    if (l.find_first_of("\t\n") != std::string::npos) Fail("tab or line feed kept");
  }
  if (std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb")) {
    TemplateLines fromFile;
    if (!text.empty()) {
      bool tooLong = false;
      if (!ReadTemplateLines(f, fromFile, SIZE_MAX, tooLong) || tooLong) Fail("file read failed");
      for (int n = 1; n <= kTemplateLineCount; ++n)
        if (fromFile.line[n] != lines.line[n]) Fail("file and text disagree on line", std::to_string(n));
    }
    std::fclose(f);
  }

  BuildDesign(p);
  // A few lines chosen by the input, not all 44: the conversion fills most
  // of them anyway, and each input stays cheap.
  TemplateLines work = lines;
  const int first = 1 + p.Byte(19, kTemplateLineCount);
  FillTemplateLines(design.State, work, first, first + 3, &design.Objects[4], 200, 99,
                    p.Part(3, 255));
  for (int n = first; n <= first + 3 && n <= kTemplateLineCount; ++n)
    CheckFilled(work.line[n], lines.line[n]);
  work = lines;
  FillTemplateLines(design.State, work, 2, 3, nullptr, 0, 0, "");
  CheckFilled(work.line[2], lines.line[2]);
  CheckFilled(work.line[3], lines.line[3]);

  // One conversion per input; the order it takes comes from the input too.
  const std::string out = ConvertToBytes(design, lines, p.Byte(18, 2) != 0);
  // header 2 lines, a box 4, each SAY at most 4, each GET at most 8
  bool escaped = false;
  for (const std::string& l : lines.line) escaped = escaped || UsesEscapedForm(l);
  const size_t most = (2 + 4 + 4 + 4 + 8 + 8) * ((escaped ? kEscapedLineMost : kTemplateLineCap) + 2);
  if (out.size() > most) Fail("output too long");
  return 0;
}

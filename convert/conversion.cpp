/*
 * Writes a design as program source by filling template lines and appending them to one string.
 * ConvertToBytes drives the work: the header, then boxes, SAYs and GETs, each kind in the order
 * ScanScreen met them on the grid, though GETs may follow the design's own order first. Filling
 * changes the working lines in place, so an object starts again from the pristine copy. The
 * output, the identifiers and the last colours of each kind carry over between objects.
 * ConvertToBytes reports no failure, so LoadTemplate and ConversionProblem have to be consulted
 * before it.
 */
#include "convert/conversion.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "dialogs/strings.h"
#include "toolkit/plainfile.h"

namespace {
// The colours last written for one kind of object. Both start at 0, so a first object of colours 0
// and 0 gets no colour lines.
struct ColorMemory {
  uint8_t fg = 0, bg = 0;
};

// Filled by position in ConvertToBytes, so the order of the fields matters. The three references
// must outlive the object.
struct Output {
  const DesignStateT& screen;
  const TemplateLines& pristine;
  std::string& out;
  TemplateLines work;
  // One memory per kind: a box that changes colour does not alter what the next SAY or GET is
  // compared with.
  ColorMemory boxes, says, gets;
  DesignIdentifiers ids;

  void Fresh() { work = pristine; }

  // The prefix rules: "#" skips the line, a backslash ends the output line
  // after it, anything else continues the current output line.
  void Write(int n) {
    const std::string& l = work.line[n];
    // An empty line adds nothing, not even a line break; a lone backslash is what gives a blank
    // output line.
    if (l.empty() || l[0] == '#') return;
    if (l[0] == '\\') {
      out.append(l, 1, std::string::npos);
      out += "\r\n";
      return;
    }
    out += l;
  }

  // Writes firstLine and the line after it when either colour differs from the memory. The memory
  // itself is left alone; the caller updates it through Remember.
  void ColorChange(const ScreenObject& o, const ColorMemory& memory, int firstLine) {
    if (o.Foreground == memory.fg && o.Background == memory.bg) return;
    FillTemplateLines(screen, work, firstLine, firstLine + 1, &o, 0, 0, "");
    Write(firstLine);
    Write(firstLine + 1);
  }

  static void Remember(const ScreenObject& o, ColorMemory& memory) {
    memory.fg = o.Foreground;
    memory.bg = o.Background;
  }

  // The first and second line of a pair, by whether the field has text.
  void WritePair(int withLine, const ScreenObject& o, const std::string& field) {
    // Both lines are filled but one is written: the first when the field has text, the next when
    // it is empty. A field of blanks counts as text.
    FillTemplateLines(screen, work, withLine, withLine + 1, &o, 0, 0, field);
    Write(field.empty() ? withLine + 1 : withLine);
  }

  void Box(const ScreenObject& o) {
    // Tested on the pristine line before anything is written, so a skipped box leaves no colour
    // lines and does not touch the memory.
    if (pristine.line[tl::Box].starts_with('#')) return;
    Fresh();
    ColorChange(o, boxes, tl::BoxColor1);
    FillTemplateLines(screen, work, tl::Box, tl::BoxSingle, &o, 0, 0, "");
    Write(tl::Box);
    Write(o.DoubleFrame ? tl::BoxDouble : tl::BoxSingle);
    Remember(o, boxes);
  }

  void Say(const ScreenObject& o) {
    const bool literal = o.SayKind == 'S';
    if (!literal && o.SayKind != 'V') return;
    const int typeLine = literal ? tl::SayText : SayTypeLine(o.DataType);
    // A data type without a template line gives 0, and the object is left out altogether.
    if (typeLine == 0 || pristine.line[typeLine].starts_with('#')) return;
    Fresh();
    ColorChange(o, says, tl::SayColor1);
    if (literal) {
      // A literal text has no display length of its own: its width is its length.
      // A text kept longer than its cells (after "Objects overlap", "New size is
      // too long" or Esc) shows only what they hold; the program writes no more.
      const int cells = o.Right >= o.Left ? o.Right - o.Left + 1 : 0;
      // Left 10 and Right 14 give 5 cells, so "Customer" goes out as "Custo". With Right below
      // Left, cells is 0 and the text stays whole.
      const std::string shown =
          cells > 0 && o.Text.size() > static_cast<size_t>(cells) ? o.Text.substr(0, static_cast<size_t>(cells)) : o.Text;
      FillTemplateLines(screen, work, typeLine, typeLine, &o, static_cast<int>(shown.size()), 0, shown);
      Write(typeLine);
    } else {
      int pair = tl::SayPicture;
      // A reference into work, so removing the "&" and filling the line both show in what Write
      // sends out. The "&" only selects the alternative picture pair.
      std::string& line = work.line[typeLine];
      if (line.starts_with('&')) {
        line.erase(0, 1);
        pair = tl::SayAltPicture;
      }
      FillTemplateLines(screen, work, typeLine, typeLine, &o, o.DisplayLength, o.Decimals, o.VarName,
                        &ids);
      // A "#" can still come to the front here, as when the template line began "&#". The type and
      // picture lines are then dropped, but the colour lines are already out, which is why
      // Remember runs in either case.
      if (!line.starts_with('#')) {
        Write(typeLine);
        WritePair(pair, o, o.Picture);
      }
    }
    Remember(o, says);
  }

  void Get(const ScreenObject& o) {
    const int typeLine = GetTypeLine(o.DataType);
    if (typeLine == 0 || pristine.line[typeLine].starts_with('#')) return;
    Fresh();
    ColorChange(o, gets, tl::GetColor1);
    FillTemplateLines(screen, work, typeLine, typeLine, &o, o.DisplayLength, o.Decimals, o.VarName,
                      &ids);
    int pair = tl::GetPicture;
    std::string& line = work.line[typeLine];
    if (line.starts_with('&')) {
      line.erase(0, 1);
      pair = tl::GetAltPicture;
    }
    // As for a SAY, a "#" uncovered behind the "&" drops the type line together with its picture,
    // range, prefield and valid lines.
    if (!line.starts_with('#')) {
      Write(typeLine);
      WritePair(pair, o, o.Picture);
      WritePair(tl::Range, o, o.Range);
      WritePair(tl::Prefield, o, o.Prefield);
      WritePair(tl::Valid, o, o.Valid);
    }
    Remember(o, gets);
  }
};

// The objects in use, kind by kind, in the order a row-by-row scan of the
// grid meets each at its first cell; one pass serves all three kinds.
struct ScreenScan {
  std::vector<int> boxes, says, gets;
};

// Lists slot numbers, not objects. An object that holds no cell of the grid is not found here,
// even when it is in use.
ScreenScan ScanScreen(const DesignModel& d) {
  ScreenScan scan;
  bool met[kMaxObjects + 1] = {};
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const int slot = d.Occupancy[row][col];
      // The range test must come before met is indexed; met then keeps an object of many cells
      // from being listed again.
      if (slot < 1 || slot > kMaxObjects || met[slot]) continue;
      met[slot] = true;
      const ScreenObject& o = d.Objects[slot];
      if (!o.InUse) continue;
      if (o.Kind == 'B') scan.boxes.push_back(slot);
      else if (o.Kind == 'S') scan.says.push_back(slot);
      else if (o.Kind == 'G') scan.gets.push_back(slot);
    }
  return scan;
}

// The objects whose VarName reaches the output: GETs and variable SAYs.
bool Named(const ScreenObject& o) {
  return o.InUse && (o.Kind == 'G' || (o.Kind == 'S' && o.SayKind == 'V'));
}

std::vector<std::string> DesignNames(const DesignModel& d) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= kMaxObjects; ++slot)
    if (Named(d.Objects[slot])) names.push_back(d.Objects[slot].VarName);
  return names;
}

// The template asks for a name as an identifier on the type line of the object.
bool WantsIdentifier(const TemplateLines& t, const ScreenObject& o) {
  const int line = o.Kind == 'G' ? GetTypeLine(o.DataType) : SayTypeLine(o.DataType);
  if (line == 0 || t.line[line].starts_with('#')) return false;
  const std::string& text = t.line[line];
  // Only markers before the bar count. Without a bar, find gives npos, the largest value, so the
  // whole line is searched; a failed search for the marker also gives npos and ends the loop.
  const size_t bar = text.find('|');
  for (size_t at = text.find("<<var:id"); at < bar; at = text.find("<<var:id", at + 1)) {
    const size_t end = text.find(">>", at);
    IdLanguage language;
    // The 6 skips "<<var:". For "<<var:id>>" at 0, end is 8 and the text tested is the 2
    // characters "id".
    if (end != std::string::npos && IdentifierForm(text.substr(at + 6, end - at - 6), language))
      return true;
  }
  return false;
}
}  // namespace

// Stops at the first such object in slot order, so one name is reported at a time.
std::string ConversionProblem(const DesignModel& design, const TemplateLines& pristine) {
  for (int slot = 1; slot <= kMaxObjects; ++slot) {
    const ScreenObject& o = design.Objects[slot];
    if (Named(o) && NoIdentifierFor(o.VarName) && WantsIdentifier(pristine, o))
      return "\"" + TrimRight(o.VarName) + "\" cannot be an identifier";
  }
  return "";
}

TemplateLoad LoadTemplate(const std::string& path, TemplateLines& lines) {
  // Cleared so that an EACCES left by an earlier call is not taken for a refusal of this file.
  errno = 0;
  const int fd = OpenPlainFile(path);
  if (fd < 0) return errno == EACCES ? TemplateLoad::Denied : TemplateLoad::NotFound;
  std::FILE* f = ::fdopen(fd, "rb");
  // Until fdopen succeeds the descriptor is ours to close; afterwards fclose closes it with the
  // stream.
  if (!f) {
    ::close(fd);
    return TemplateLoad::NotFound;
  }
  bool tooLong = false;
  const bool read = ReadTemplateLines(f, lines, kTemplateReadLimit, tooLong);
  std::fclose(f);
  // A failed or overlong read is ruled out before IsTemplate judges the lines. Callers should use
  // lines only after Loaded.
  if (!read) return TemplateLoad::NotFound;
  if (tooLong) return TemplateLoad::TooLarge;
  return IsTemplate(lines) ? TemplateLoad::Loaded : TemplateLoad::NotTemplate;
}

std::string ConvertToBytes(const DesignModel& design, const TemplateLines& pristine,
                           bool screenOrder) {
  std::string out;
  // The work lines start as a copy of the pristine ones, so the header needs no Fresh. Identifiers
  // are assigned once, from all the names together.
  Output o{design.State, pristine, out, pristine, {}, {}, {}, AssignIdentifiers(DesignNames(design))};
  FillTemplateLines(o.screen, o.work, tl::Header1, tl::Header2, nullptr, 0, 0, "");
  o.Write(tl::Header1);
  o.Write(tl::Header2);

  const ScreenScan scan = ScanScreen(design);
  for (int slot : scan.boxes) o.Box(design.Objects[slot]);
  for (int slot : scan.says) o.Say(design.Objects[slot]);

  bool written[kMaxObjects + 1] = {};
  std::vector<int> order;
  if (!screenOrder) {
    // Positions start at 1 and NextPosition is one past the last. Entries that are out of range,
    // repeated, unused or not a GET are passed over.
    for (int p = 1; p < design.Order.NextPosition && p <= kMaxObjects; ++p) {
      const int slot = design.Order.Entries[p];
      if (slot < 1 || slot > kMaxObjects || written[slot]) continue;
      const ScreenObject& g = design.Objects[slot];
      if (!g.InUse || g.Kind != 'G') continue;
      written[slot] = true;
      order.push_back(slot);
    }
  }
  // With order 7, 3 and scan 3, 5, 7 the GETs come out as 7, 3, 5. In screen order nothing is
  // marked as written, so the scan is taken as it is.
  for (int slot : scan.gets)
    if (!written[slot]) order.push_back(slot);
  for (int slot : order) o.Get(design.Objects[slot]);
  return out;
}


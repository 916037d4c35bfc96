/*
 * Leads the user from a design to a source file: the order question, the template, an optional
 * preview, then the outfile. Both commands go through AskOrderAndTemplate, which also checks the
 * names, because ConvertToBytes has no way to report a problem. The source is built whole in
 * memory before an outfile is asked for, so leaving at an earlier step writes nothing. The design
 * is read from the shared TheDesign.
 */
#include "convert/convert.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "convert/templatepath.h"
#include "dialogs/boxes.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "toolkit/filenames.h"
#include "toolkit/plainfile.h"
#include "toolkit/toolkit.h"

namespace fs = std::filesystem;

bool WantsTemplatePicker(const std::string& name) {
  return HasWildcard(name) || EndsWithSeparator(name);
}

std::string TemplatePickerMask(const std::string& name) {
  std::string mask = name;
  if (!HasWildcard(mask)) mask += "*.tem";
  if (mask.find('*') != std::string::npos && !HasExtension(mask)) mask += ".tem";
  return mask;
}

// An empty name stays empty, since AskForTemplate takes that as the user leaving.
std::string WithTemplateExtension(const std::string& name) {
  if (name.empty() || HasExtension(name)) return name;
  return name + ".tem";
}

namespace {
// "Enter template:" until a template loads: a wrong name is said and asked
// for again, offered for mending. A bare wildcard name lists the templates
// of the template folders too. False (nothing said) on Esc, an empty name or
// Esc in the picker.
bool AskForTemplate(TemplateLines& pristine) {
  std::string offered;
  for (;;) {
    std::string name = NormalizeTypedName(offered.empty() ? InputFileName("Enter template:")
                                                          : InputFileName("Enter template:", offered));
    if (WantsTemplatePicker(name)) {
      SetPickColors(3, 1, 14, 0);
      SetPickWindow(33, 10, 47, 15, 2, "Files");
      const std::string mask = TemplatePickerMask(name);
      const std::string picked = TrimRight(PickFileAmong(mask, TemplateFolders()));
      // An empty pick has two meanings: with kNoFilesMatched the mask is offered again, otherwise
      // the empty name falls through to the return of false below.
      if (picked.empty() && ToolkitErrorCode == kNoFilesMatched) {
        MessageBox(-1, -1, "No files found");
        offered = name;
        continue;
      }
      name = picked;
    }
    name = WithTemplateExtension(name);
    if (name.empty()) return false;
    const std::string found = FindTemplate(name);
    // The breaks leave only the switch, so after a message the loop goes on and asks again.
    switch (LoadTemplate(found, pristine)) {
      case TemplateLoad::NotFound:
      case TemplateLoad::Denied: MessageBox(-1, -1, WithCause("File not found", ReadCause(found))); break;
      case TemplateLoad::NotTemplate:
      case TemplateLoad::TooLarge: MessageBox(-1, -1, "Not a template file"); break;
      case TemplateLoad::Loaded: return true;
    }
    // The extension is already on, so "invoice" comes back for mending as "invoice.tem".
    offered = name;
  }
}

// "Enter outfile:", the overwrite question and the write.
void WriteSource(const std::string& bytes) {
  const std::string outName = NormalizeTypedName(InputFileName("Enter outfile:"));
  if (outName.empty()) return;
  // With an error code passed, is_directory returns false on failure instead of throwing; such a
  // name goes on to the write, which reports its own error.
  std::error_code ec;
  // A directory is no file to overwrite: refused at once, as saving does.
  if (fs::is_directory(outName, ec)) {
    Notice(WithCause("Invalid Filename", "Not a regular file"));
    return;
  }
  // Any answer but Y, Esc included, keeps the existing file and ends without a message.
  if (Exists(outName) &&
      AskKey(true, -1, -1, "File Exists - Overwrite") != 'Y')
    return;

  std::string error;
  switch (WriteFileReplacing(outName, bytes, error)) {
    case WriteOutcome::CannotCreate: MessageBox(-1, -1, WithCause("Invalid Filename", error)); break;
    case WriteOutcome::Failed: MessageBox(-1, -1, error); break;
    case WriteOutcome::Written: break;
  }
}

// The order question and the template; false when the user left.
bool AskOrderAndTemplate(bool& screenOrder, TemplateLines& pristine) {
  const uint8_t order = AskKey(true, -1, -1, "Use Screen Coordinates to determine output order");
  if (order == key::Esc) return false;
  // Esc has been dealt with, so every other key but Y means the GET order.
  screenOrder = order == 'Y';
  if (!AskForTemplate(pristine)) return false;
  // A design the template cannot write (a name no identifier can stand for).
  const std::string problem = ConversionProblem(TheDesign, pristine);
  // The check needs the loaded template, as only some templates ask for identifiers. A problem
  // ends the command rather than asking for another template.
  if (!problem.empty()) {
    MessageBox(-1, -1, problem);
    return false;
  }
  return true;
}
}  // namespace

// Splits at "\n" and drops each "\r". "a\r\nb\r\n" gives "a" and "b", as the empty piece after the
// last break is removed; empty input still gives one empty line.
std::vector<std::string> SourceLines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (char c : bytes) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back() += c;
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// Shows the source in a scrolling frame and returns true for Enter, false for Esc. Nothing is
// written here.
bool PreviewSource(const std::string& bytes) {
  const std::vector<std::string> lines = SourceLines(bytes);
  // The frame of the help pages, a row shorter so that it stays whole in a
  // window of 24 rows.
  constexpr int kTop = 0, kBottom = 23, kLeft = 1, kRight = 79;
  // The frame takes a cell on each side, leaving 22 rows of 77 columns.
  constexpr int kRows = kBottom - kTop - 1, kCols = kRight - kLeft - 1;
  const int count = static_cast<int>(lines.size());
  // The highest first line that still fills the frame: 78 for 100 lines, 0 when all of them fit.
  const int lastFirst = std::max(0, count - kRows);
  size_t widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  // Scrolled right no further than the longest line's last ten characters.
  const int lastShift = std::max(0, static_cast<int>(widest) - 10);
  int first = 0, shift = 0;
  SavedScreen saved;
  OpenHelpFrame(saved, kTop, kLeft, kBottom, kRight);
  CursorOff();
  SayAt(kBottom, 9, " Enter writes it to a file, Esc closes; arrows, PgUp, PgDn scroll ");
  bool write = false;
  for (;;) {
    for (int r = 0; r < kRows; ++r) {
      const int n = first + r;
      // The shift is checked against this line's length because substr throws when it starts past
      // the end; a shorter line shows as blank.
      std::string text = n < count && shift < static_cast<int>(lines[static_cast<size_t>(n)].size())
                             ? lines[static_cast<size_t>(n)].substr(static_cast<size_t>(shift))
                             : "";
      // Pads or cuts to the full width, so nothing of the previous text stays behind.
      text.resize(kCols, ' ');
      SayAt(kTop + 1 + r, kLeft + 1, text);
    }
    std::string where = " Source: lines " + std::to_string(std::min(count, first + 1)) + "-" +
                        std::to_string(std::min(count, first + kRows)) + " of " + std::to_string(count);
    if (shift) where += ", from column " + std::to_string(shift + 1);
    where += " ";
    // The border is redrawn first because the position text can get shorter, which would leave its
    // old end on the frame.
    SayAt(kTop, kLeft + 1, std::string(kCols, kSingleFrame[1]));
    SayAt(kTop, kLeft + 2, where);
    KeyCode k = 0;
    MouseEvent ev;
    // False means a mouse event: the wheel moves three lines within the limits, and other events
    // only cause a redraw.
    if (!WaitKeyOrMouse(k, ev)) {
      if (ev.kind == MouseEvent::WheelUp) first = std::max(0, first - 3);
      if (ev.kind == MouseEvent::WheelDown) first = std::min(lastFirst, first + 3);
      continue;
    }
    // Enter and Esc are handled outside the switch, where a break leaves the loop.
    if (k == key::Enter) {
      write = true;
      break;
    }
    if (k == key::Esc) break;
    switch (k) {
      case key::Up: first = std::max(0, first - 1); break;
      case key::Down: first = std::min(lastFirst, first + 1); break;
      case key::PgUp: first = std::max(0, first - kRows); break;
      case key::PgDn: first = std::min(lastFirst, first + kRows); break;
      case key::Home: first = 0, shift = 0; break;
      case key::End: first = lastFirst; break;
      case key::Left: shift = std::max(0, shift - 10); break;
      // The limit is rounded down to a ten so that Left comes back to exactly 0. A longest line of
      // 95 gives lastShift 85, so the shift stops at 80.
      case key::Right: shift = std::min(shift + 10, lastShift / 10 * 10); break;
      default: break;
    }
  }
  CloseHelpFrame(saved);
  CursorOff();
  return write;
}

void ConvertDesign() {
  bool screenOrder = false;
  TemplateLines pristine;
  if (!AskOrderAndTemplate(screenOrder, pristine)) return;
  WriteSource(ConvertToBytes(TheDesign, pristine, screenOrder));
}

void PreviewConversion() {
  bool screenOrder = false;
  TemplateLines pristine;
  if (!AskOrderAndTemplate(screenOrder, pristine)) return;
  // Converted once, so the bytes written are the ones that were previewed.
  const std::string bytes = ConvertToBytes(TheDesign, pristine, screenOrder);
  if (PreviewSource(bytes)) WriteSource(bytes);
}

// Puts the cursor back at the design position however the conversion ended, as the dialogs may
// have moved it.
void ConvertCommand() {
  ConvertDesign();
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

void PreviewCommand() {
  PreviewConversion();
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

#include "app/cli.h"

#include <cstdint>

#include "console/charset.h"
#include "console/console.h"
#include "console/cp437.h"
#include "convert/convert.h"
#include "design/editor.h"
#include "design/model.h"
#include "design/render.h"
#include "files/screencodec.h"
#include "toolkit/plainfile.h"

namespace {
const char kUsage[] =
    "Usage: talvor                      design a screen in this terminal\n"
    "       talvor convert SCREEN TEMPLATE OUTPUT [--screen-order]\n"
    "                                   write SCREEN as source through TEMPLATE\n"
    "                                   (OUTPUT - is standard output)\n"
    "       talvor show SCREEN [--color=always|never|auto]\n"
    "                                   print the design as it looks\n"
    "       talvor --help | --version\n"
    "\n"
    "In the editor F1 lists the keys; Alt-Q quits. See talvor(1).\n";

CliResult Usage(const std::string& problem) {
  CliResult r;
  r.exitCode = 2;
  r.err = "talvor: " + problem + " (try 'talvor --help')\n";
  return r;
}

CliResult Failure(const std::string& file, const std::string& message) {
  CliResult r;
  r.exitCode = 1;
  r.err = "talvor: " + file + ": " + message + "\n";
  return r;
}

// The screen file into the model, with the load command's words on failure.
bool LoadDesign(const std::string& path, CliResult& r) {
  InitSubsystems();
  std::string bytes;
  if (ReadPlainFile(path, SIZE_MAX, bytes) != PlainRead::Ok) {
    r = Failure(path, "File not found");
    return false;
  }
  ScreenFileReport report;
  switch (DecodeScreenFile(bytes, TheDesign, report)) {
    case ScreenFileStatus::NotScreenFile: r = Failure(path, "This is not a screen file"); return false;
    case ScreenFileStatus::Damaged: r = Failure(path, "This screen file is damaged"); return false;
    case ScreenFileStatus::Loaded: break;
  }
  if (report.leftOut > 0)
    r.err += "talvor: " + path + ": Some objects could not be placed and were left out\n";
  return true;
}

CliResult Convert(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool screenOrder = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--screen-order")
      screenOrder = true;
    else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "-")
      return Usage("convert: unknown option '" + args[i] + "'");
    else
      files.push_back(args[i]);
  }
  if (files.size() != 3) return Usage("convert needs SCREEN TEMPLATE OUTPUT");
  CliResult r;
  if (!LoadDesign(files[0], r)) return r;
  TemplateLines lines;
  switch (LoadTemplate(files[1], lines)) {
    case TemplateLoad::NotFound: return Failure(files[1], "File not found");
    case TemplateLoad::NotTemplate: return Failure(files[1], "Not a template file");
    case TemplateLoad::Loaded: break;
  }
  const std::string bytes = ConvertToBytes(TheDesign, lines, screenOrder);
  if (files[2] == "-") {
    r.out = bytes;
    return r;
  }
  std::string error;
  switch (WriteFileReplacing(files[2], bytes, error)) {
    case WriteOutcome::Written: return r;
    case WriteOutcome::CannotCreate: return Failure(files[2], error.empty() ? "Invalid Filename" : error);
    case WriteOutcome::Failed: return Failure(files[2], error);
  }
  return r;
}

CliResult Show(const std::vector<std::string>& args, bool stdoutIsTerminal) {
  std::string screen;
  bool colour = stdoutIsTerminal;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--color=always" || a == "--color")
      colour = true;
    else if (a == "--color=never")
      colour = false;
    else if (a == "--color=auto")
      colour = stdoutIsTerminal;
    else if (a.size() > 1 && a[0] == '-')
      return Usage("show: unknown option '" + a + "'");
    else if (screen.empty())
      screen = a;
    else
      return Usage("show takes one SCREEN");
  }
  if (screen.empty()) return Usage("show needs SCREEN");
  CliResult r;
  if (!LoadDesign(screen, r)) return r;
  r.out = ShowDesign(colour);
  return r;
}

// CGA colour order to ANSI colour order: blue and red change places.
int Ansi(int cga) { return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2); }
}  // namespace

std::string ShowDesign(bool colour) {
  RedrawDesign();
  GotoCell(Design.CursorCol, Design.CursorRow);
  InvertCell();  // the marker is the editor's, not the design's
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    int last = kScreenCols;
    if (!colour)
      while (last > 0 && CellAt(last, row).ch == ' ') --last;
    int attr = -1;
    for (int col = 1; col <= last; ++col) {
      const Cell c = CellAt(col, row);
      if (colour && c.attr != attr) {
        attr = c.attr;
        const int fg = attr & 15, bg = (attr >> 4) & 7;
        out += "\x1b[0;" + std::to_string((fg & 8 ? 90 : 30) + Ansi(fg & 7)) + ";" +
               std::to_string(40 + Ansi(bg)) + (attr & 0x80 ? ";5" : "") + "m";
      }
      out += Cp437ToUtf8(c.ch);
    }
    if (colour) out += "\x1b[0m";
    out += "\n";
  }
  return out;
}

CliResult RunCommandLine(const std::vector<std::string>& args, bool stdoutIsTerminal) {
  CliResult r;
  if (args.empty()) {
    r.interactive = true;
    return r;
  }
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    if (args.size() > 1) return Usage("--help takes no arguments");
    r.out = kUsage + CharacterSetNote(ProbeCharacterSet()) + "\n";
    return r;
  }
  if (first == "--version") {
    if (args.size() > 1) return Usage("--version takes no arguments");
    r.out = "talvor 2.0\n";
    return r;
  }
  if (first == "convert") return Convert(args);
  if (first == "show") return Show(args, stdoutIsTerminal);
  if (first[0] == '-') return Usage("unknown option '" + first + "'");
  return Usage("unknown command '" + first + "'");
}

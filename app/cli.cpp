/*
 * Turns the words of the command line into a CliResult: text for both output streams, an exit
 * code, or the flag that has main start the editor. RunCommandLine picks the subcommand by the
 * first word; the subcommand parses the rest, loads or imports a design of its own and makes the
 * output bytes, which go into the result or to a file. Errors travel as returned values: Usage for
 * a wrong command line, Failure for trouble with a named file. Warnings gather in the result's err
 * on the way, so a later step that builds a new result has to carry them over.
 */
#include "app/cli.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "console/charset.h"
#include "console/colors.h"
#include "console/console.h"
#include "console/cp437.h"
#include "convert/conversion.h"
#include "convert/templatepath.h"
#include "design/model.h"
#include "design/paint.h"
#include "design/picture.h"
#include "design/version.h"
#include "files/safewrite.h"
#include "files/screencodec.h"
#include "files/screentext.h"
#include "files/xbasesource.h"
#include "dialogs/strings.h"
#include "toolkit/filenames.h"
#include "toolkit/plainfile.h"

namespace {
const char kUsage[] =
    "Usage: talvor                      design a screen in this terminal\n"
    "       talvor convert SCREEN TEMPLATE OUTPUT [--screen-order]\n"
    "                                   write SCREEN as source through TEMPLATE\n"
    "                                   (OUTPUT - is standard output)\n"
    "       talvor show SCREEN [--color=always|never|auto] [--format=FORMAT]\n"
    "                                   print the design as it looks; FORMAT\n"
    "                                   ansi, text, svg or html\n"
    "       talvor dump SCREEN [OUTPUT|-]\n"
    "                                   write SCREEN as text (standard output\n"
    "                                   without OUTPUT)\n"
    "       talvor import SOURCE OUTPUT\n"
    "                                   write a screen file from that text or\n"
    "                                   from xBase source (@ ... SAY/GET/TO)\n"
    "       talvor --help | --version\n"
    "\n"
    "In the editor F1 lists the keys; Alt-Q quits. See talvor(1).\n";

// Exit code 2 is for a wrong command line, found before a file is read or written. Words the user
// typed are put through PrintableName by the callers, not here.
CliResult Usage(const std::string& problem) {
  CliResult r;
  r.exitCode = 2;
  r.err = "talvor: " + problem + " (try 'talvor --help')\n";
  return r;
}

// The cause where there is one, else "File not found".
std::string NotReadable(const std::string& path) {
  const std::string cause = ReadCause(path);
  return cause.empty() ? "File not found" : cause;
}

// Builds a new result, so warnings gathered earlier are not in it; WriteOutput and Import put
// theirs in front of its err.
CliResult Failure(const std::string& file, const std::string& message) {
  CliResult r;
  r.exitCode = 1;
  r.err = "talvor: " + PrintableName(file) + ": " + message + "\n";
  return r;
}

// An option is a word starting with "-" (standard output "-" aside) before "--".
bool IsOption(const std::string& a) { return a.size() > 1 && a[0] == '-'; }

// The screen file into `design`, with the load command's words on failure.
// What the codec can never use is not read: a larger file is refused.
bool LoadDesign(const std::string& path, DesignModel& design, CliResult& r, int* version = nullptr) {
  std::string bytes;
  // A value left in errno by an earlier call must not pass for the cause of this read's failure.
  errno = 0;
  // Asks for one byte more than is allowed, which tells a file of exactly the limit from a larger
  // one without reading all of it: with a limit of 100, 100 bytes pass and a 101st byte gets the
  // file refused below.
  switch (ReadPlainFile(path, kScreenFileMaxSize + 1, bytes)) {
    case PlainRead::CannotOpen:
      r = Failure(path, NotReadable(path));
      return false;
    case PlainRead::Failed: r = Failure(path, "Could not read file"); return false;
    case PlainRead::Ok: break;
  }
  if (bytes.size() > kScreenFileMaxSize) {
    r = Failure(path, "Too large for a screen file");
    return false;
  }
  ScreenFileReport report;
  switch (DecodeScreenFile(bytes, design, report)) {
    case ScreenFileStatus::NotScreenFile: r = Failure(path, "This is not a screen file"); return false;
    case ScreenFileStatus::Damaged: r = Failure(path, "This screen file is damaged"); return false;
    case ScreenFileStatus::Loaded: break;
  }
  // Written on success only, so after a failure the caller's own default still stands.
  if (version) *version = report.version;
  // Left-out objects are a warning, not a failure: the load succeeds with exit code 0, and the
  // text waits in r until the caller returns it.
  if (report.leftOut > 0)
    r.err += "talvor: " + PrintableName(path) + ": Some objects could not be placed and were left out\n";
  return true;
}

// Checks run from cheap to costly: the words, the design, the template, then whether the two go
// together. OUTPUT is touched only once the whole source is in memory.
CliResult Convert(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool screenOrder = false, optionsEnded = false;
  // Starts at 1 because args[0] is the subcommand. The first "--" is swallowed; after it even
  // "--screen-order" or a second "--" counts as a file name. A lone "-" is no option and lands in
  // files.
  for (size_t i = 1; i < args.size(); ++i) {
    if (!optionsEnded && args[i] == "--")
      optionsEnded = true;
    else if (!optionsEnded && args[i] == "--screen-order")
      screenOrder = true;
    else if (!optionsEnded && IsOption(args[i]))
      return Usage("convert: unknown option '" + PrintableName(args[i]) + "'");
    else
      files.push_back(args[i]);
  }
  if (files.size() != 3) return Usage("convert needs SCREEN TEMPLATE OUTPUT");
  CliResult r;
  const auto design = std::make_unique<DesignModel>();
  if (!LoadDesign(files[0], *design, r)) return r;
  TemplateLines lines;
  // Looked for as Alt-T does: here, then in the template folders, with ".tem"
  // tried after the name as given.
  std::string tem = FindTemplate(files[1]);
  // The suffix is taken only when that file exists: for "form", form.tem is used if form is
  // missing and form.tem is there. Otherwise tem stays as it was, and the error is about the name
  // as given.
  if (!Exists(tem) && !HasExtension(files[1]) && Exists(FindTemplate(files[1] + ".tem")))
    tem = FindTemplate(files[1] + ".tem");
  // Messages name the template as typed, while the cause is looked up at the path the search ended
  // with.
  switch (LoadTemplate(tem, lines)) {
    case TemplateLoad::NotFound: return Failure(files[1], NotReadable(tem));
    case TemplateLoad::Denied: return Failure(files[1], "Permission denied");
    case TemplateLoad::NotTemplate: return Failure(files[1], "Not a template file");
    case TemplateLoad::TooLarge: return Failure(files[1], "Too large for a template");
    case TemplateLoad::Loaded: break;
  }
  // An empty string means the conversion can go ahead; otherwise the problem is reported under
  // SCREEN's name.
  const std::string problem = ConversionProblem(*design, lines);
  if (!problem.empty()) return Failure(files[0], problem);
  const std::string bytes = ConvertToBytes(*design, lines, screenOrder);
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
  std::string screen, format;
  // Starts as --color=auto would set it. Later options overwrite earlier ones, so the last --color
  // on the line wins.
  bool colour = stdoutIsTerminal, optionsEnded = false, haveScreen = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsEnded && a == "--")
      optionsEnded = true;
    else if (!optionsEnded && a.rfind("--format=", 0) == 0) {
      // 9 is the length of "--format=". A bare "--format=" gives an empty string, which the check
      // refuses, so an empty format further down can only mean that the option was not given.
      format = a.substr(9);
      if (format != "ansi" && format != "text" && format != "svg" && format != "html")
        return Usage("show: --format is ansi, text, svg or html");
    }
    else if (!optionsEnded && (a == "--color=always" || a == "--color"))
      colour = true;
    else if (!optionsEnded && a == "--color=never")
      colour = false;
    else if (!optionsEnded && a == "--color=auto")
      colour = stdoutIsTerminal;
    else if (!optionsEnded && IsOption(a))
      return Usage("show: unknown option '" + PrintableName(a) + "'");
    else if (!haveScreen)
      screen = a, haveScreen = true;
    else
      return Usage("show takes one SCREEN");
  }
  // A separate flag and not screen.empty(), since an empty word is still a SCREEN that was given.
  if (!haveScreen) return Usage("show needs SCREEN");
  CliResult r;
  const auto design = std::make_unique<DesignModel>();
  if (!LoadDesign(screen, *design, r)) return r;
  // A given format outranks --color: ansi has colours even into a pipe, text has none, and svg and
  // html do not look at colour. Only without a format does colour decide.
  if (format == "svg")
    r.out = DesignSvg(*design);
  else if (format == "html")
    r.out = DesignHtml(*design, PrintableName(screen));
  else
    r.out = ShowDesign(*design, format.empty() ? colour : format == "ansi");
  return r;
}

// The bytes to OUTPUT, or to standard output for "-".
CliResult WriteOutput(const std::string& output, const std::string& bytes, CliResult r) {
  // r arrives by value with the warnings and exit code of the steps before. Success hands it back;
  // a failed write returns a new result with exit code 1 and r's warnings ahead of the error.
  if (output == "-") {
    r.out = bytes;
    return r;
  }
  std::string error;
  switch (WriteFileReplacing(output, bytes, error)) {
    case WriteOutcome::Written: return r;
    case WriteOutcome::CannotCreate: {
      CliResult f = Failure(output, error.empty() ? "Invalid Filename" : error);
      f.err = r.err + f.err;
      return f;
    }
    case WriteOutcome::Failed: {
      CliResult f = Failure(output, error);
      f.err = r.err + f.err;
      return f;
    }
  }
  return r;
}

// Positional arguments after the subcommand, "--" ending the options.
bool Positional(const std::vector<std::string>& args, std::vector<std::string>& files,
                CliResult& r) {
  // For subcommands without options of their own: a word that looks like one before "--" is an
  // error under the subcommand's name, as in "dump: unknown option '-x'". r is changed only then.
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (!optionsEnded && args[i] == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && IsOption(args[i])) {
      r = Usage(args[0] + ": unknown option '" + PrintableName(args[i]) + "'");
      return false;
    } else {
      files.push_back(args[i]);
    }
  }
  return true;
}

CliResult Dump(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  CliResult r;
  if (!Positional(args, files, r)) return r;
  if (files.empty() || files.size() > 2) return Usage("dump needs SCREEN and at most one OUTPUT");
  const auto design = std::make_unique<DesignModel>();
  // The version is the file's own, so the text writes the same file back.
  int version = 2;
  if (!LoadDesign(files[0], *design, r, &version)) return r;
  // A missing OUTPUT becomes "-", so WriteOutput has a single rule for standard output. r brings
  // along any warning from the load.
  return WriteOutput(files.size() == 2 ? files[1] : "-", DesignToScreenText(*design, version), r);
}

// Whether two names lead to one file (writing the output would destroy the source).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // Compares device and inode, so two spellings of a path or a link to the file are recognised
  // too. If either name cannot be looked up the answer is false, which is the usual case of an
  // OUTPUT that does not exist yet.
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Exit codes: 0 when the source went over whole, 1 when OUTPUT could not be written, 2 for a wrong
// command line or a source that gave no screen file, 3 when the file was written but things were
// left out.
CliResult Import(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  CliResult r;
  if (!Positional(args, files, r)) return r;
  if (files.size() != 2) return Usage("import needs SOURCE and OUTPUT");
  const std::string& source = files[0];
  // Holds r by reference, so notes added after this point still come out ahead of the error.
  auto fail = [&](const std::string& where, const std::string& message) {
    CliResult f = Failure(where, message + "; nothing written");
    f.exitCode = 2;
    f.err = r.err + f.err;
    return f;
  };
  if (files[1] == "-") return Usage("import writes a screen file: OUTPUT cannot be -");
  if (SameFile(source, files[1])) return fail(files[1], "OUTPUT is SOURCE itself");
  std::string bytes;
  errno = 0;
  switch (ReadPlainFile(source, kXbaseSourceLimit + 1, bytes)) {
    case PlainRead::CannotOpen:
      return fail(source, NotReadable(source));
    case PlainRead::Failed: return fail(source, "Could not read file");
    case PlainRead::Ok: break;
  }
  if (bytes.size() > kXbaseSourceLimit) return fail(source, "Too large for a screen's source");
  // Any version but 0 marks a finished screen file. Asked before the text forms, so such a file
  // gets this hint and not a complaint about its source.
  if (ScreenFileVersion(bytes) != 0)
    return fail(source, "This is a screen file already; copy it, or 'talvor dump' it to text");
  const auto design = std::make_unique<DesignModel>();
  // Stays 2 for xBase source, whose import is not given the version.
  int version = 2;
  if (IsScreenText(bytes)) {
    ScreenTextError error;
    if (!ScreenTextToDesign(bytes, *design, version, error))
      return fail(error.line > 0 ? source + ":" + std::to_string(error.line) : source,
                  error.message);
  } else {
    XbaseImport result;
    ImportXbaseSource(source, bytes, ReadSourceFile, *design, result);
    // The notes go into r before the outcome is known, so they are shown with a failure as well.
    // Their words are in code page 437 and are turned into UTF-8 for the output.
    for (const XbaseNote& n : result.skipped)
      r.err += PrintableName(n.file) + ":" + std::to_string(n.line) + ": " + Cp437StringToUtf8(n.what) + "\n";
    if (result.objects == 0)
      return fail(source, result.skipped.empty()
                              ? "No screen commands found (neither TALVOR's text form nor xBase "
                                "source with @ ... SAY, GET or TO)"
                              : "None of its screen commands could be placed");
    // Sums up a partial import, for example "5 objects read, 1 thing left out". Exit code 3 lets a
    // script tell it from a full one although the file is written.
    if (!result.skipped.empty()) {
      const size_t n = result.skipped.size();
      r.err += "talvor: " + PrintableName(source) + ": " + std::to_string(result.objects) +
               (result.objects == 1 ? " object" : " objects") + " read, " + std::to_string(n) + (n == 1 ? " thing" : " things") +
               " left out\n";
      r.exitCode = 3;
    }
  }
  std::string out;
  if (!EncodeScreenFile(*design, version, out)) return fail(source, "Could not write file");
  const int skippedCode = r.exitCode;
  CliResult w = WriteOutput(files[1], out, r);
  // A failed write keeps its 1, which outranks the 3 for things left out.
  if (w.exitCode == 0) w.exitCode = skippedCode;
  return w;
}

}  // namespace

// Paints into the console's cell screen and reads the cells back with CellAt, so whatever that
// screen held is lost. InitConsole has to come before the painting, and the painting before the
// first CellAt; columns and rows count from 1.
std::string ShowDesign(const DesignModel& design, bool colour) {
  InitConsole();
  PaintDesign(design);  // without the marker: that is the editor's, not the design's
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    // Without colour the blanks at the end of a row are cut, and an empty row is just a newline.
    // With colour the full width is written, because the background of a blank is part of the
    // picture.
    int last = kScreenCols;
    if (!colour)
      while (last > 0 && CellAt(last, row).ch == ' ') --last;
    // Begins anew on each row, since the row before ended with a reset: the first cell has to
    // write its colours again. After that only a change of attribute costs a sequence.
    int attr = -1;
    for (int col = 1; col <= last; ++col) {
      const Cell c = CellAt(col, row);
      if (colour && c.attr != attr) {
        attr = c.attr;
        // The low four bits are the foreground, 8 among them meaning bright; the next three are
        // the background and the top bit is blinking. 0x1E gives foreground 14 and background 1,
        // so 90 + AnsiColour(6) and 40 + AnsiColour(1); 0x9E adds ";5". The leading 0 in the
        // sequence clears blinking left from the cell before.
        const int fg = attr & 15, bg = (attr >> 4) & 7;
        out += "\x1b[0;" + std::to_string((fg & 8 ? 90 : 30) + AnsiColour(fg & 7)) + ";" +
               std::to_string(40 + AnsiColour(bg)) + (attr & 0x80 ? ";5" : "") + "m";
      }
      out += Cp437ToUtf8(c.ch);
    }
    // Resets ahead of the newline, so the last background does not run on past the row.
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
  // The known words are compared first and IsOption is asked last, as --help and --version would
  // pass for options too. A lone "-" ends up as an unknown command.
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    if (args.size() > 1) return Usage("--help takes no arguments");
    r.out = kUsage + CharacterSetNote(ProbeCharacterSet()) + "\n";
    return r;
  }
  if (first == "--version") {
    if (args.size() > 1) return Usage("--version takes no arguments");
    r.out = "talvor " + std::string(kVersion) + "\n";
    return r;
  }
  if (first == "convert") return Convert(args);
  if (first == "show") return Show(args, stdoutIsTerminal);
  if (first == "dump") return Dump(args);
  if (first == "import") return Import(args);
  if (IsOption(first)) return Usage("unknown option '" + PrintableName(first) + "'");
  return Usage("unknown command '" + PrintableName(first) + "'");
}

#include "files/screenfile.h"

#include <sys/stat.h>

#include <cstdint>
#include <memory>

#include "console/console.h"
#include "design/history.h"
#include "design/model.h"
#include "design/render.h"
#include "dialogs/boxes.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "files/safewrite.h"
#include "files/screencodec.h"
#include "files/screentext.h"
#include "files/xbasesource.h"
#include "toolkit/filenames.h"
#include "toolkit/plainfile.h"
#include "toolkit/toolkit.h"

namespace {
// ---- files -------------------------------------------------------------------

bool IsDirectory(const std::string& path) {
  struct stat st;
  // A failed stat, as for a name that does not exist yet, counts as no directory, so new files
  // pass.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string PickerMask(const std::string& typed) {
  std::string mask = TrimRight(typed);
  // "AB*" becomes "AB*.dat", while "AB*.*" and a plain "AB" stay as typed.
  if (mask.find('*') != std::string::npos && !HasExtension(SlashSeparators(mask))) mask += ".dat";
  return mask;
}

void UseLoadedDesign(const DesignModel& loaded) {
  // A copy, so the caller may free its own design afterwards.
  TheDesign = loaded;
  RedrawDesign();
}

namespace {
// A line of a message box: no more than fits the screen.
std::string Fit(const std::string& s) { return s.size() > 72 ? s.substr(0, 69) + "..." : s; }

// The text form or xBase source into `loaded`; false, with the message shown,
// when nothing of it could be read.
bool ImportedDesign(const std::string& path, const std::string& bytes, DesignModel& loaded) {
  if (IsScreenText(bytes)) {
    int version = 0;
    ScreenTextError error;
    if (ScreenTextToDesign(bytes, loaded, version, error)) return true;
    MessageLines({"This screen text cannot be read:",
                  Fit((error.line ? "line " + std::to_string(error.line) + ": " : "") + error.message)});
    return false;
  }
  XbaseImport result;
  ImportXbaseSource(path, bytes, ReadSourceFile, loaded, result);
  if (result.objects == 0) {
    Notice("This is not a screen file");
    return false;
  }
  if (!result.skipped.empty()) {
    const XbaseNote& first = result.skipped.front();
    const size_t n = result.skipped.size();
    MessageLines({"Read from xBase source: " + std::to_string(result.objects) +
                      (result.objects == 1 ? " object, " : " objects, ") +
                      std::to_string(n) + (n == 1 ? " thing" : " things") + " left out",
                  Fit((first.file == path ? "line " : ShownName(first.file) + ":") + std::to_string(first.line) +
                      ": " + first.what),
                  "talvor import SOURCE OUTPUT lists them all"});
  }
  return true;
}
}  // namespace

void LoadScreenFile() {
  if (!SaveChangesFirst()) return;
  std::string name = InputFileName("Enter filename:");
  CursorOff();
  if (HasWildcard(name)) {
    SetPickColors(3, 1, 14, 0);
    SetPickWindow(33, 10, 47, 15, 2, "Files");
    name = PickFile(PickerMask(name));
    CursorOff();
    if (name.empty() && ToolkitErrorCode == kNoFilesMatched) Notice("No files found");
  }
  const std::string path = NormalizeTypedName(name);
  if (path.empty()) return;

  // The design stays as it is until the file has been read and decoded whole.
  std::string bytes;
  // As much as a screen's source may hold; the codec never looks past the
  // largest screen file.
  switch (ReadPlainFile(path, kXbaseSourceLimit + 1, bytes)) {
    case PlainRead::CannotOpen: Notice(WithCause("File not found", ReadCause(path))); return;
    case PlainRead::Failed: Notice("Could not read file"); return;
    case PlainRead::Ok: break;
  }
  const auto loaded = std::make_unique<DesignModel>();
  if (ScreenFileVersion(bytes) == 0) {
    if (bytes.size() > kXbaseSourceLimit) {
      Notice("This is not a screen file");
      return;
    }
    if (ImportedDesign(path, bytes, *loaded)) {
      UseLoadedDesign(*loaded);
      // Nothing saved holds it yet, and the source is no file to save over.
      const auto blank = std::make_unique<DesignModel>();
      MarkDesignSaved(*blank, "", 0);
    }
    return;
  }
  ScreenFileReport report;
  switch (DecodeScreenFile(bytes, *loaded, report)) {
    case ScreenFileStatus::NotScreenFile: Notice("This is not a screen file"); return;
    case ScreenFileStatus::Damaged: Notice("This screen file is damaged"); return;
    case ScreenFileStatus::Loaded: break;
  }
  if (report.version == 1) Notice("This is a version 1 file, to save as version 1 use Alt-X");
  UseLoadedDesign(*loaded);
  MarkDesignSaved(*loaded, path, report.version);
  if (report.leftOut > 0) Notice("Some objects could not be placed and were left out");
}

namespace {
// The design into `path` as a screen file of `version`; false, with the
// reason shown, when it could not be written.
bool WriteDesign(const std::string& path, int version) {
  std::string bytes;
  if (!EncodeScreenFile(TheDesign, version, bytes)) {
    Notice("Could not write file");
    return false;
  }
  std::string error;
  switch (WriteFileReplacing(path, bytes, error)) {
    case WriteOutcome::CannotCreate: Notice(WithCause("Invalid Filename", error)); return false;
    case WriteOutcome::Failed: Notice("Could not write file"); return false;
    case WriteOutcome::Written: break;
  }
  // Saved is what the file gives back: a version 1 file keeps no GET order
  // and no coordinates, so a design that has them still holds unsaved work.
  ScreenFileReport report;
  const auto held = std::make_unique<DesignModel>();
  if (DecodeScreenFile(bytes, *held, report) == ScreenFileStatus::Loaded)
    MarkDesignSaved(*held, path, version);
  return true;
}

// Alt-F and Alt-X: the name asked for; true once the file is written.
bool SaveAs(int version) {
  const std::string name = InputFileName("Enter Filename:");
  CursorOff();
  const std::string path = NormalizeTypedName(name);
  if (path.empty()) return false;
  if (IsDirectory(path)) {
    Notice(WithCause("Invalid Filename", "Not a regular file"));
    return false;
  }
  if (Exists(path)) {
    const uint8_t answer = AskKey(true, -1, -1, "File Exists - Overwrite");
    CursorOff();
    if (answer != 'Y') return false;
  }
  return WriteDesign(path, version);
}

// To the design's own file in its own version, or as Alt-F when it has none.
bool SaveToDesignFile() {
  if (DesignFile().empty()) return SaveAs(2);
  return WriteDesign(DesignFile(), DesignFileVersion() == 1 ? 1 : 2);
}
}  // namespace

void SaveScreenFile(int version) { SaveAs(version); }

void SaveNow() {
  if (SaveToDesignFile()) Notice("Saved to " + ShownName(DesignFile()));
}

bool SaveChangesFirst() {
  if (!DesignChanged()) return true;
  const uint8_t answer = AskKey(true, -1, -1, "Save the changes first?");
  CursorOff();
  if (answer == 'N') return true;
  return answer == 'Y' && SaveToDesignFile();
}

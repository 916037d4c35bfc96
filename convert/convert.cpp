#include "convert/convert.h"

#include <filesystem>

#include "console/console.h"
#include "console/keys.h"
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

std::string WithTemplateExtension(const std::string& name) {
  if (name.empty() || HasExtension(name)) return name;
  return name + ".tem";
}

void ConvertDesign() {
  const uint8_t order = AskKey(true, -1, -1, "Use Screen Coordinates to determine output order");
  if (order == key::Esc) return;

  std::string name = NormalizeTypedName(InputFileName("Enter template:"));
  if (WantsTemplatePicker(name)) {
    SetPickColors(3, 1, 14, 0);
    SetPickWindow(33, 10, 47, 15, 2, "Files");
    name = TrimRight(PickFile(TemplatePickerMask(name)));
  }
  name = WithTemplateExtension(name);
  if (name.empty()) return;

  TemplateLines pristine;
  switch (LoadTemplate(name, pristine)) {
    case TemplateLoad::NotFound:
    case TemplateLoad::Denied: MessageBox(-1, -1, WithCause("File not found", ReadCause(name))); return;
    case TemplateLoad::NotTemplate:
    case TemplateLoad::TooLarge: MessageBox(-1, -1, "Not a template file"); return;
    case TemplateLoad::Loaded: break;
  }

  const std::string problem = ConversionProblem(TheDesign, pristine);
  if (!problem.empty()) {
    MessageBox(-1, -1, problem);
    return;
  }

  const std::string outName = NormalizeTypedName(InputFileName("Enter outfile:"));
  if (outName.empty()) return;
  std::error_code ec;
  // A directory is no file to overwrite: refused at once, as saving does.
  if (fs::is_directory(outName, ec)) {
    Notice(WithCause("Invalid Filename", "Not a regular file"));
    return;
  }
  if (Exists(outName) &&
      AskKey(true, -1, -1, "File Exists - Overwrite") != 'Y')
    return;

  std::string error;
  switch (WriteFileReplacing(outName, ConvertToBytes(TheDesign, pristine, order == 'Y'), error)) {
    case WriteOutcome::CannotCreate: MessageBox(-1, -1, WithCause("Invalid Filename", error)); break;
    case WriteOutcome::Failed: MessageBox(-1, -1, error); break;
    case WriteOutcome::Written: break;
  }
}

void ConvertCommand() {
  ConvertDesign();
  CursorOff();
  GotoCell(Design.CursorCol, Design.CursorRow);
}

// Alt-T: the conversion of convert/conversion.h behind its dialogs.
#pragma once
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "files/safewrite.h"
#include "toolkit/filenames.h"

// Template and output names as typed go through NormalizeTypedName first.
// The picker is wanted for a template name with "*" or "?" or ending in a
// separator; its mask gets "*.tem" or ".tem" as needed. A name whose file
// part has no "." gets ".tem".
bool WantsTemplatePicker(const std::string& name);
std::string TemplatePickerMask(const std::string& name);
std::string WithTemplateExtension(const std::string& name);

// Alt-T: asks for the GET order, the template (again after a wrong name) and
// the output file, then writes. A template is looked for as FindTemplate does.
void ConvertDesign();
// Shift-F5: the same, with the source shown in a scrollable box before the
// output file is asked for; Esc there writes nothing.
void PreviewConversion();
void PreviewCommand();
// The box: Enter (true) goes on to write, Esc (false) does not.
bool PreviewSource(const std::string& bytes);
// The source's lines, without their line ends.
std::vector<std::string> SourceLines(const std::string& bytes);
// ConvertDesign for the key table: afterwards the editor's resting state again.
void ConvertCommand();

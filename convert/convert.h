// Alt-T: the conversion of convert/conversion.h behind its dialogs.
#pragma once
#include <string>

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

// Alt-T: asks for the GET order, the template and the output file, then writes.
void ConvertDesign();
// ConvertDesign for the key table: afterwards the editor's resting state again.
void ConvertCommand();

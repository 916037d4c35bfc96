// The conversion: the design written through a template as program source.
// The dialogs (Alt-T) sit on top of parts that need no screen, so the same
// conversion can run without the editor.
#pragma once
#include <string>

#include "convert/template.h"
#include "files/safewrite.h"
#include "toolkit/filenames.h"

enum class TemplateLoad { Loaded, NotFound, NotTemplate };
// Reads the template's 44 lines. NotFound when the file cannot be opened or
// read or is no plain file (a directory, a pipe, a device), NotTemplate when
// its 44th line is wrong.
TemplateLoad LoadTemplate(const std::string& path, TemplateLines& lines);

// The design through the pristine template: the header, every box, every SAY,
// every GET. GETs come in screen order, or else in the GET order (any GET the
// GET order misses follows in screen order; none is written twice).
std::string ConvertToBytes(const TemplateLines& pristine, bool screenOrder);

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

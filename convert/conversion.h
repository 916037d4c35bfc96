// The conversion: a design written through a template as program source. No
// screen and no dialog; Alt-T (convert/convert.h) and the command line use it.
#pragma once
#include <string>

#include "convert/template.h"
#include "design/model.h"

enum class TemplateLoad { Loaded, NotFound, NotTemplate };
// Reads the template's 44 lines. NotFound when the file cannot be opened or
// read or is no plain file (a directory, a pipe, a device), NotTemplate when
// its 44th line is wrong.
TemplateLoad LoadTemplate(const std::string& path, TemplateLines& lines);

// The design through the pristine template: the header, every box, every SAY,
// every GET. GETs come in screen order, or else in the GET order (any GET the
// GET order misses follows in screen order; none is written twice).
std::string ConvertToBytes(const DesignModel& design, const TemplateLines& pristine,
                           bool screenOrder);

// The conversion: a design written through a template as program source. No
// screen and no dialog; Alt-T (convert/convert.h) and the command line use it.
#pragma once
#include <cstddef>
#include <string>

#include "convert/template.h"
#include "design/model.h"

enum class TemplateLoad { Loaded, NotFound, Denied, NotTemplate, TooLarge };
// The 44 lines must end within this many bytes: room for 44 lines of 255
// characters many times over, and a bound on what a file of no line ends
// (a sparse one, say) costs to read.
constexpr size_t kTemplateReadLimit = 64 * 1024;
// Reads the template's 44 lines. NotFound when the file cannot be opened or
// read or is no plain file (a directory, a pipe, a device), Denied when
// opening it is not permitted, NotTemplate when its 44th line is wrong,
// TooLarge when its 44 lines go on past kTemplateReadLimit.
TemplateLoad LoadTemplate(const std::string& path, TemplateLines& lines);

// The design through the pristine template: the header, every box, every SAY,
// every GET. GETs come in screen order, or else in the GET order (any GET the
// GET order misses follows in screen order; none is written twice).
// Why the design cannot go through the template, or "": a GET or variable
// SAY whose name holds nothing an identifier could be made of, where the
// template asks for the name as an identifier.
std::string ConversionProblem(const DesignModel& design, const TemplateLines& pristine);

std::string ConvertToBytes(const DesignModel& design, const TemplateLines& pristine,
                           bool screenOrder);

// Templates: 44 numbered lines, each with a fixed role, whose placeholders
// are filled with the values of the design and of the object being written.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include "convert/identifiers.h"
#include "design/model.h"

constexpr int kTemplateLineCount = 44;
constexpr int kTemplateLineCap = 255;

// Line numbers with a role of their own.
namespace tl {
constexpr int ColorForm = 1, Header1 = 2, Header2 = 3;
constexpr int BoxColor1 = 4, BoxColor2 = 5, Box = 6, BoxDouble = 7, BoxSingle = 8;
constexpr int SayColor1 = 9, SayColor2 = 10, SayText = 11;
constexpr int SayPicture = 20, SayNoPicture = 21, SayAltPicture = 22, SayAltNoPicture = 23;
constexpr int GetColor1 = 24, GetColor2 = 25;
constexpr int GetPicture = 34, GetNoPicture = 35, GetAltPicture = 36, GetAltNoPicture = 37;
constexpr int Range = 38, NoRange = 39, Prefield = 40, NoPrefield = 41, Valid = 42, NoValid = 43;
constexpr int EndMarker = 44;
}  // namespace tl

struct TemplateLines {
  std::string line[kTemplateLineCount + 1];  // 1..44; 0 unused
};

// The type line of a variable SAY (12..19) or of a GET (26..33) for a type
// letter; 0 for a letter without one.
int SayTypeLine(char dataType);
int GetTypeLine(char dataType);

// The first 44 lines of a template's text. A line ends at a line feed (a
// carriage return before it is dropped) and keeps at most 255 characters;
// a tab becomes one blank. Lines the text does not have are empty.
TemplateLines SplitTemplateText(const std::string& text);
// The same from an open file; reads no further than the 44th line, nor past
// `limit` bytes: `tooLong` tells whether the file went on there with lines
// still to read. False on a read error.
bool ReadTemplateLines(std::FILE* file, TemplateLines& lines, size_t limit, bool& tooLong);
// Line 44, without trailing blanks, is "END-OF-FILE".
bool IsTemplate(const TemplateLines& lines);

enum class ColorForm { Numbers, Names, Letters };
ColorForm TemplateColorForm(const TemplateLines& lines);
std::string ColorText(int colour, ColorForm form);

// Replaces the first occurrence of the placeholder by the value (the line
// never grows past 255 characters), then cuts the line at its first "|"
// and removes trailing blanks.
void ReplacePlaceholder(std::string& line, const std::string& placeholder,
                        const std::string& value);

// The escaped forms of the value placeholders, for templates that ask for
// them: <<var:F>>, <<v1:F>> and <<v2:F>>. F names the target's rules: c, py,
// pas, cob and dbase give text that stands between the target's own string
// quotes (' for pas, " for the others) and means the value; id, id-py,
// id-pas, id-cob and id-dbase give the identifier of convert/identifiers.h.
// Every occurrence is replaced, the result never holds "|" or "<<", and a
// line that uses one is not cut at 255 characters. False for an unknown form.
bool EscapeValue(const std::string& value, const std::string& form, std::string& out);

// Fills every placeholder of lines first..last for the object of a design
// whose state is `screen`. With no object (the header) the placeholders
// describe the whole screen: rows 1..25 and columns 1..80 with the home and
// start offsets, in the screen colours. With `ids`, an identifier form of
// <<var>> is the one the design's names were given there.
void FillTemplateLines(const DesignStateT& screen, TemplateLines& work, int first, int last,
                       const ScreenObject* object, int width, int decimals,
                       const std::string& value, const DesignIdentifiers* ids = nullptr);

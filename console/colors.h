// Colour numbers (CGA order) as names and as dBASE colour letters, and the
// number-to-text helper the conversion and the dialogs share.
#pragma once
#include <cstdint>
#include <string>

// Numbers outside 0..15 (the colour dialog takes up to 99) use the entry of
// the number mod 16, which is the colour the console shows for it.
std::string ColorName(int number);
std::string ColorLetters(int number);

// A console colour (CGA order, 0..15) as the terminal's colour number (ANSI
// order: blue and red change places; the bright bit stays).
int AnsiColour(int cga);

// Signed decimal text, right-aligned in `width` blanks; never cut.
std::string IntText(int value, int width);

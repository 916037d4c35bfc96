/*
 * Turns colour numbers into names, letters and terminal order, and integers into padded text; both
 * lookups go through Wrap, which keeps their table indexes in range.
 */
#include "console/colors.h"

namespace {
const char* const kNames[16] = {"Black",     "Blue",       "Green",      "Cyan",
                                "Red",       "Magenta",    "Brown",      "LightGray",
                                "Gray",      "LightBlue",  "LightGreen", "LightCyan",
                                "LightRed",  "LightMagenta", "Yellow",   "White"};
const char* const kLetters[8] = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

// In C++ -1 % 16 is -1, so 16 is added and the remainder taken again, giving 15.
int Wrap(int number) { return ((number % 16) + 16) % 16; }
}  // namespace

std::string ColorName(int number) { return kNames[Wrap(number)]; }

std::string ColorLetters(int number) {
  const int n = Wrap(number);
  std::string s = kLetters[n & 7];
  if (n >= 8) s += '+';
  return s;
}

// Swaps bits 0 and 2: 1 becomes 4, and 9 becomes 12.
int AnsiColour(int cga) { return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2) | (cga & 8); }

std::string IntText(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

/*
 * Makes runs of one character and strips blanks from one end of a string; zero or negative counts
 * give an empty string.
 */
#include "dialogs/strings.h"

std::string Spaces(int count) {
  // Longer requests are cut, unlike in RepeatChar.
  if (count > 255) count = 255;
  return count > 0 ? std::string(static_cast<size_t>(count), ' ') : std::string();
}

std::string RepeatChar(char ch, int count) {
  return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string();
}

std::string TrimRight(const std::string& s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string TrimLeft(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

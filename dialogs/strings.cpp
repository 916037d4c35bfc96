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

size_t Utf8SequenceAt(const char* s, size_t i, size_t n) {
  const auto b = static_cast<unsigned char>(s[i]);
  const size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
  if (len == 0 || i + len > n) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) ||
      (b == 0xF4 && b1 >= 0x90) || (b == 0xC2 && b1 < 0xA0))
    return 0;
  return len;
}

// Names as given may hold anything; shown raw, an escape sequence in one
// would reach the terminal. Control characters (C0, DEL, C1) and bytes that
// are no UTF-8 come out as \xNN, a backslash as \\.
std::string PrintableName(const std::string& name) {
  std::string out;
  auto hex = [&out](unsigned char b) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 15];
  };
  for (size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x20 || b == 0x7F) {
      hex(b);
      ++i;
      continue;
    }
    if (b == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const size_t len = Utf8SequenceAt(name.data(), i, name.size());
    if (len == 0) {
      hex(b);
      ++i;
      continue;
    }
    out.append(name, i, len);
    i += len;
  }
  return out;
}

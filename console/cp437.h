// Code page 437: every byte has a Unicode glyph (0x00 shows as a blank).
#pragma once
#include <cstdint>
#include <string>

extern const char32_t kCp437ToUnicode[256];
std::string Cp437ToUtf8(uint8_t ch);
std::string Cp437StringToUtf8(const std::string& cp437);
// Characters without a code page 437 byte become '?'.
std::string Utf8ToCp437(const std::string& utf8);

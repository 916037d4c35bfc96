// KeyCode values. The 8-bit codes are the keyboard's: the character for keys
// that have one, otherwise the PC scan code + 127 (scan codes of 129 and more
// stay as they are). Above them, the ranges of the wider code:
//
//   0x0000..0x00FF  keys as above: ASCII characters, control keys, scan codes
//   0x0100..0x01FF  a typed character that ASCII does not hold, as 0x100 + its
//                   code page 437 byte (é is 0x182, ☺ 0x101): a character,
//                   never a command, whatever the byte
//   0x0200..0x02FF  reserved; mouse reports take no KeyCode: they are events
//                   of their own in the input queue (console/input.h)
//   0x0300..0xFFFF  unused
#pragma once
#include <cstdint>
#include <string>

// One key as the decoder delivers it; the tables of keys are written in it.
using KeyCode = uint16_t;

constexpr KeyCode kTypedCharBase = 0x100;
constexpr KeyCode kPointerBase = 0x200;

// The code of a typed code page 437 character: printable ASCII as itself,
// every other byte in the typed-character range.
constexpr KeyCode TypedKey(uint8_t cp437) {
  return cp437 >= 0x20 && cp437 < 0x7F ? cp437 : static_cast<KeyCode>(kTypedCharBase + cp437);
}
// The code page 437 byte a key types into a text (printable ASCII, 127, or the
// typed-character range); false for a key that types nothing.
constexpr bool TypedChar(KeyCode k, uint8_t& ch) {
  if ((k >= 0x20 && k <= 0x7F) || (k >= kTypedCharBase && k < kTypedCharBase + 0x100)) {
    ch = static_cast<uint8_t>(k & 0xFF);
    return true;
  }
  return false;
}

namespace key {
constexpr uint8_t CtrlA = 1, CtrlC = 3, CtrlD = 4, CtrlE = 5, CtrlF = 6, CtrlG = 7;
constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13;
constexpr uint8_t CtrlQ = 17, CtrlS = 19, CtrlT = 20, CtrlU = 21, CtrlV = 22, CtrlW = 23, CtrlX = 24,
                  CtrlY = 25, CtrlZ = 26;
constexpr uint8_t Esc = 27;
constexpr uint8_t BackTab = 142;
constexpr uint8_t AltQ = 143, AltW = 144, AltE = 145, AltR = 146, AltT = 147, AltY = 148, AltU = 149,
                  AltI = 150, AltO = 151, AltP = 152;
constexpr uint8_t AltA = 157, AltS = 158, AltD = 159, AltF = 160, AltG = 161, AltH = 162, AltJ = 163,
                  AltK = 164, AltL = 165;
constexpr uint8_t AltZ = 171, AltX = 172, AltC = 173, AltV = 174, AltB = 175, AltN = 176, AltM = 177;
constexpr uint8_t F1 = 186, F2 = 187, F3 = 188, F4 = 189, F5 = 190, F6 = 191, F7 = 192, F8 = 193,
                  F9 = 194, F10 = 195;
constexpr uint8_t Home = 198, Up = 199, PgUp = 200, Left = 202, Right = 204, End = 206, Down = 207,
                  PgDn = 208, Ins = 209, Del = 210;
constexpr uint8_t ShiftF1 = 211;  // .. ShiftF10 = 220
constexpr uint8_t ShiftF5 = ShiftF1 + 4;
constexpr uint8_t CtrlF1 = 221;   // .. CtrlF10 = 230
constexpr uint8_t AltF1 = 231;    // .. AltF10 = 240
constexpr uint8_t CtrlLeft = 242, CtrlRight = 243, CtrlEnd = 244, CtrlHome = 246;
constexpr uint8_t CtrlPgUp = 132;
}  // namespace key

// Alt + letter (either case) or digit to its KeyCode: the PC scan code of the
// key's place on the keyboard + 127; 0 for a character without one.
constexpr uint8_t AltKeyCode(char c) {
  constexpr const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kFirstScan[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int r = 0; r < 3; ++r)
    for (int i = 0; kRows[r][i]; ++i)
      if (kRows[r][i] == c) return static_cast<uint8_t>(kFirstScan[r] + i + 127);
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(120 + (c - '1') + 127);
  if (c == '0') return 129;  // scan codes of 129 and more stay as they are
  return 0;
}

// How people write the key: "Alt-F", "Shift-F1", "Left", "Ctrl-Y", "'a'"; a
// code without a key is written as its number.
std::string KeyName(KeyCode k);

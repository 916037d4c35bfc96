/*
 * Turns a KeyCode into readable text: KeyName tries the fixed names, then control letters, quoted
 * ASCII, and the Alt and function-key ranges, and falls back to the decimal number.
 */
#include <iterator>

#include "console/keys.h"

namespace {
struct Named {
  KeyCode code;
  const char* name;
};

const Named kNames[] = {
    {key::Backspace, "Backspace"}, {key::Tab, "Tab"},         {key::Enter, "Enter"},
    {key::Esc, "Esc"},             {' ', "Space"},
    {key::BackTab, "Shift-Tab"},   {key::Home, "Home"},       {key::Up, "Up"},
    {key::PgUp, "PgUp"},           {key::Left, "Left"},       {key::Right, "Right"},
    {key::End, "End"},             {key::Down, "Down"},       {key::PgDn, "PgDn"},
    {key::Ins, "Ins"},             {key::Del, "Del"},         {key::CtrlLeft, "Ctrl-Left"},
    {key::CtrlRight, "Ctrl-Right"}, {key::CtrlEnd, "Ctrl-End"}, {245, "Ctrl-PgDn"},
    {key::CtrlHome, "Ctrl-Home"},  {key::CtrlPgUp, "Ctrl-PgUp"}, {129, "Alt-0"},
    {130, "Alt--"},                {131, "Alt-="},
};

// Alt with a key of the letter rows, by scan code from Q (16), A (30) and Z (44).
struct AltRow {
  KeyCode first;
  const char* letters;
};
const AltRow kAltRows[] = {{key::AltQ, "QWERTYUIOP"}, {key::AltA, "ASDFGHJKL"}, {key::AltZ, "ZXCVBNM"}};

struct FKeys {
  KeyCode first;
  const char* prefix;
};
const FKeys kFKeys[] = {{key::F1, "F"}, {key::ShiftF1, "Shift-F"}, {key::CtrlF1, "Ctrl-F"},
                        {key::AltF1, "Alt-F"}};

constexpr KeyCode kAlt1 = 247;  // .. Alt-9 = 255
}  // namespace

std::string KeyName(KeyCode k) {
  // These go first because Backspace (8), Tab (9) and Enter (13) also lie in 1..26 and would
  // otherwise come out as Ctrl-H, Ctrl-I and Ctrl-M.
  for (const Named& n : kNames)
    if (n.code == k) return n.name;
  if (k >= 1 && k <= 26) return std::string("Ctrl-") + static_cast<char>('A' + k - 1);
  if (k > ' ' && k < 127) return std::string("'") + static_cast<char>(k) + "'";
  // Codes rise by one along a row: 145 is AltQ (143) + 2, the third letter, so "Alt-E".
  for (const AltRow& r : kAltRows)
    for (int i = 0; r.letters[i]; ++i)
      if (k == r.first + i) return std::string("Alt-") + r.letters[i];
  // Each range holds ten keys: 213 is ShiftF1 (211) + 2, giving "Shift-F3".
  for (const FKeys& f : kFKeys)
    if (k >= f.first && k < f.first + 10) return f.prefix + std::to_string(k - f.first + 1);
  if (k >= kAlt1 && k <= kAlt1 + 8) return "Alt-" + std::to_string(k - kAlt1 + 1);
  // Typed characters beyond ASCII end here too: 0x182 gives "386".
  return std::to_string(k);
}

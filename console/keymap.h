// Terminal input to KeyCodes, as pure functions over what ncurses reports, so
// every terminal's quirks can be checked with tables of cases.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/mouse.h"
#include "console/keys.h"

// Modifier bits of the Linux console's shift state (TIOCLINUX subcode 6).
namespace keymods {
constexpr int Shift = 1, Ctrl = 4, Alt = 8;
}

// One thing ncurses handed over: a byte of typed text, or a function key.
struct TermEvent {
  int byte = -1;     // 0..255, or -1 for a function key
  std::string name;  // a function key's keyname(): "KEY_UP", "KEY_F(13)", "kLFT5"
  int mods = -1;     // the Linux console's shift state when it was read; -1 unknown
};
TermEvent ByteEvent(int byte, int mods = -1);
TermEvent NamedEvent(const std::string& name, int mods = -1);

struct KeyContext {
  // TERM is the Linux console's: its F11..F20 are Shift-F1..F10.
  bool linuxKeys = false;
  // No more input is coming for now: an unfinished UTF-8 character or escape
  // sequence at the end is junk, not a prefix.
  bool inputEnded = false;
  // The terminfo's mouse prefix (kmous): after ncurses reports it as
  // KEY_MOUSE the rest of the report follows as bytes.
  std::string mousePrefix = "\x1b[<";
};

enum class Decoded {
  Key,      // one keystroke taken from the front, its KeyCode stored
  Mouse,    // one mouse report taken from the front (DecodeInput only)
  Nothing,  // the events are used up; none made a KeyCode
  Partial,  // the front is an unfinished UTF-8 character or escape sequence
  Refused,  // a typed character that code page 437 cannot hold was taken off
};

// Takes events from the front of `pending` until one keystroke with a KeyCode
// is decoded. Events that make no KeyCode are consumed and skipped, so no
// input can wedge the queue; a typed character without a code page 437 byte
// stops the decoding with Refused, so that the caller can say so. On Partial,
// nothing of the unfinished rest is consumed: call again when more input came,
// or with inputEnded.
Decoded DecodeKey(std::deque<TermEvent>& pending, const KeyContext& ctx, KeyCode& key);
// The same, with mouse reports (SGR or the old three-byte form, raw or after
// KEY_MOUSE) decoded as well instead of skipped.
Decoded DecodeInput(std::deque<TermEvent>& pending, const KeyContext& ctx, KeyCode& key,
                    MouseEvent& mouse);

// The KeyCode of a function key by its name; 0 for a key without one.
// `mods` is the Linux console's shift state, or -1.
uint8_t FunctionKeyCode(const std::string& name, int mods, bool linuxKeys);

// The KeyCode of Alt with a character (letters in either case, digits, '-',
// '='); 0 for none.
uint8_t AltCharKeyCode(uint8_t ch);

// The code page 437 byte of a typed character beyond ASCII: 0x80..0xFF, or the
// glyph bytes 0x01..0x1F and 0x7F (☺, ♥, ⌂...); 0 for none.
uint8_t Cp437FromCodePoint(char32_t cp);

// xterm-style sequences of keys that some terminfo entries (screen-256color,
// for one) do not list, with the name a terminal that lists them reports.
// The terminal device teaches the missing ones to ncurses; the decoder also
// recognises them when they arrive byte by byte.
struct KeySequence {
  std::string seq;
  std::string name;
};
const std::vector<KeySequence>& KeySequences();
// The name of a sequence of the table; "" for one not in it.
std::string SequenceName(const std::string& seq);

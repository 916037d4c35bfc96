/*
 * Checks how terminal input, given as raw bytes or as ncurses key names, is decoded into key codes
 * and mouse reports. Bytes, Named and Join build a list of events; Decode puts it in a queue and
 * calls DecodeKey until no more keys come out, and Check compares the result with a table. The
 * context passed along says whether the Linux console's rules apply and whether all input has
 * arrived. That second flag matters most: the same lone Esc is a key when the input has ended, but
 * may be the start of a sequence when it has not.
 */
#include "console/keymap.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"

namespace {
using Events = std::vector<TermEvent>;

// Going through unsigned char keeps a byte such as 0xC3 at 195 instead of a negative number. A
// mods of -1 means the state of Shift, Ctrl and Alt is unknown, which differs from 0, none of them
// held.
Events Bytes(const std::string& s, int mods = -1) {
  Events e;
  for (unsigned char c : s) e.push_back(ByteEvent(c, mods));
  return e;
}
Events Named(const std::string& name, int mods = -1) { return {NamedEvent(name, mods)}; }
Events Join(std::initializer_list<Events> parts) {
  Events e;
  for (const Events& p : parts) e.insert(e.end(), p.begin(), p.end());
  return e;
}

// Negative, so it cannot be mistaken for one of the key codes expected in the tables.
constexpr int kRefused = -1;

// Every KeyCode the events give, with all input in; kRefused for a typed
// character that was refused.
std::vector<int> Decode(const Events& events, bool linuxKeys = false) {
  std::deque<TermEvent> q(events.begin(), events.end());
  std::vector<int> out;
  KeyCode k = 0;
  for (;;) {
    // With true for the end of input, nothing waits for more bytes: an unfinished sequence has to
    // be settled or dropped now.
    const Decoded d = DecodeKey(q, KeyContext{linuxKeys, true}, k);
    if (d == Decoded::Key) out.push_back(k);
    else if (d == Decoded::Refused) out.push_back(kRefused);
    else break;
  }
  // Catches a decoder that stops with input still queued, which in use would leave the later keys
  // stuck behind it.
  EXPECT_TRUE(q.empty()) << "events left over";
  return out;
}

struct Case {
  const char* what;
  Events events;
  std::vector<int> keys;
};

void Check(const std::vector<Case>& cases, bool linuxKeys = false) {
  for (const Case& c : cases) EXPECT_EQ(Decode(c.events, linuxKeys), c.keys) << c.what;
}
}  // namespace

// A control key arrives as its own byte, so Ctrl-Z is 26. Backspace may come as 0x7F, 0x08 or a
// terminfo name and is 8 each time. The zero byte of Ctrl-Space is taken off the queue without
// giving a key; it is built with a length because a plain literal would end at the zero and give
// no events.
TEST(KeyMap, CharacterAndControlKeys) {
  Check({
      {"letter", Bytes("a"), {'a'}},
      {"capital", Bytes("Z"), {'Z'}},
      {"digits and punctuation", Bytes("7;~"), {'7', ';', '~'}},
      {"Ctrl-A, Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z", Bytes("\x01\x03\x13\x11\x1a"), {1, 3, 19, 17, 26}},
      {"Tab and Enter", Bytes("\t\r"), {9, 13}},
      {"Backspace as DEL", Bytes("\x7f"), {8}},
      {"Ctrl-H", Bytes("\x08"), {8}},
      {"Backspace from terminfo", Named("KEY_BACKSPACE"), {8}},
      {"keypad Enter", Named("KEY_ENTER"), {13}},
      {"Ctrl-Space has no KeyCode", Bytes(std::string(1, '\0')), {}},
  });
}

// A typed character beyond ASCII is its code page 437 byte in the typed range,
// never the 8-bit code of a key (é is not Alt-minus, ß not Ctrl-F5, ☺ not
// Ctrl-A); one that code page 437 cannot hold is refused, and what follows
// it still arrives.
TEST(KeyMap, TypedCharactersBeyondAscii) {
  // The expected code is 0x100 plus the code page 437 byte: é is 0x82 there, so 0x182. Literals
  // are split, as in "\x80" "b", because a hex escape would otherwise take the b as another digit.
  Check({
      {"e acute", Bytes("é"), {0x182}},
      {"u umlaut, n tilde", Bytes("üñ"), {0x181, 0x1A4}},
      {"sharp s", Bytes("ß"), {0x1E1}},
      {"omega", Bytes("Ω"), {0x1EA}},
      {"box glyphs", Bytes("─║╬"), {0x1C4, 0x1BA, 0x1CE}},
      {"smiley and house, the glyphs of 0x01 and 0x7F", Bytes("☺⌂"), {0x101, 0x17F}},
      {"no-break space, the glyph of 0xFF", Bytes("\xc2\xa0"), {0x1FF}},
      {"euro sign", Bytes("€a"), {kRefused, 'a'}},
      {"a character of four bytes", Bytes("\xf0\x9f\x98\x80" "b"), {kRefused, 'b'}},
      {"CJK", Bytes("中"), {kRefused}},
      {"Straße", Bytes("Straße"), {'S', 't', 'r', 'a', 0x1E1, 'e'}},
  });
  // Every byte's own glyph comes back as that byte.
  for (int b = 1; b <= 0xFF; ++b) {
    // Printable ASCII is skipped because those characters arrive as their plain codes, without the
    // 0x100.
    if (b >= 0x20 && b < 0x7F) continue;
    EXPECT_EQ(Cp437FromCodePoint(kCp437ToUnicode[b]), b) << b;
    EXPECT_EQ(TypedKey(static_cast<uint8_t>(b)), 0x100 + b);
  }
}

TEST(KeyMap, EscapeAgainstAlt) {
  // An Esc joins the one event or character after it to make an Alt key. With two in a row the
  // first stands alone, so Esc Esc x gives 27 and then Alt-X. When the combination has no code,
  // both parts are dropped together: Esc ; a gives only a, and for é both of its bytes go.
  Check({
      {"Esc alone", Bytes("\x1b"), {27}},
      {"Alt-q", Bytes("\x1bq"), {key::AltQ}},
      {"Alt with a capital", Bytes("\x1bQ"), {key::AltQ}},
      {"Alt-B, Alt-M, Alt-Z", Bytes("\x1b" "b\x1bm\x1bZ"), {key::AltB, key::AltM, key::AltZ}},
      {"Alt-1, Alt-9 (scan 128), Alt-0 (scan 129)", Bytes("\x1b" "1\x1b" "9\x1b" "0"), {247, 255, 129}},
      {"Alt-minus, Alt-equals", Bytes("\x1b-\x1b="), {130, 131}},
      {"Esc twice", Bytes("\x1b\x1b"), {27, 27}},
      {"Esc, then Alt-x", Bytes("\x1b\x1bx"), {27, key::AltX}},
      {"Alt-O alone is not a sequence", Bytes("\x1bO"), {key::AltO}},
      {"Alt with a key that has no Alt code", Bytes("\x1b;a"), {'a'}},
      {"Alt with a non-ASCII character", Bytes("\x1b\xc3\xa9z"), {'z'}},
      {"Esc then a function key is Alt-F1", Join({Bytes("\x1b"), Named("KEY_F(1)")}), {key::AltF1}},
      {"Alt-Up has no KeyCode", Join({Bytes("\x1b"), Named("KEY_UP"), Bytes("a")}), {'a'}},
  });
}

TEST(KeyMap, FunctionKeysByName) {
  // The xterm names count in blocks of twelve: KEY_F(13) is Shift-F1, 25 Ctrl-F1, 37 Ctrl-Shift-F1
  // and 49 Alt-F1. KEY_F(34) is therefore the tenth of the Ctrl block, and 221 + 9 gives 230. The
  // key codes have room for ten per block, so the eleventh and twelfth give nothing.
  Check({
      {"F1, F10", Join({Named("KEY_F(1)"), Named("KEY_F(10)")}), {186, 195}},
      {"Shift-F1, Shift-F10", Join({Named("KEY_F(13)"), Named("KEY_F(22)")}), {211, 220}},
      {"Ctrl-F1, Ctrl-F10", Join({Named("KEY_F(25)"), Named("KEY_F(34)")}), {221, 230}},
      {"Alt-F1, Alt-F10", Join({Named("KEY_F(49)"), Named("KEY_F(58)")}), {231, 240}},
      {"F11, F12, Ctrl-Shift-F1 have none",
       Join({Named("KEY_F(11)"), Named("KEY_F(12)"), Named("KEY_F(37)"), Named("KEY_F(63)")}),
       {}},
      {"cursor keys",
       Join({Named("KEY_UP"), Named("KEY_DOWN"), Named("KEY_LEFT"), Named("KEY_RIGHT")}),
       {199, 207, 202, 204}},
      {"Home End PgUp PgDn Ins Del",
       Join({Named("KEY_HOME"), Named("KEY_END"), Named("KEY_PPAGE"), Named("KEY_NPAGE"), Named("KEY_IC"),
             Named("KEY_DC")}),
       {198, 206, 200, 208, 209, 210}},
      {"Back-Tab", Named("KEY_BTAB"), {142}},
      {"Ctrl-Left, Ctrl-Right, Ctrl-Home, Ctrl-End, Ctrl-PgUp",
       Join({Named("kLFT5"), Named("kRIT5"), Named("kHOM5"), Named("kEND5"), Named("kPRV5")}),
       {242, 243, 246, 244, 132}},
      {"unknown names", Join({Named("kUP5"), Named("KEY_MOUSE"), Named("KEY_F(x)"), Named("")}), {}},
  });
}

// The number after the semicolon is the modifier: 2 for Shift, 3 for Alt, 5 for Ctrl. A sequence
// without a key code must be swallowed up to its final byte, or its digits would turn up as typed
// text. One broken off by a control byte loses only what came before that byte.
TEST(KeyMap, SequencesTheTerminfoEntryLacks) {
  // As they arrive byte by byte when ncurses does not know them.
  Check({
      {"Ctrl-Left, Ctrl-Right", Bytes("\x1b[1;5D\x1b[1;5C"), {242, 243}},
      {"Ctrl-Home, Ctrl-End", Bytes("\x1b[1;5H\x1b[1;5F"), {246, 244}},
      {"Shift-F1, Shift-F5, Shift-F10", Bytes("\x1b[1;2P\x1b[15;2~\x1b[21;2~"), {211, 215, 220}},
      {"Ctrl-F4, Ctrl-F6", Bytes("\x1b[1;5S\x1b[17;5~"), {224, 226}},
      {"Alt-F2, Alt-F9", Bytes("\x1b[1;3Q\x1b[20;3~"), {232, 239}},
      {"SS3 and CSI cursor keys", Bytes("\x1bOA\x1b[B\x1bOH\x1b[4~"), {199, 207, 198, 206}},
      {"Linux console F1, F5", Bytes("\x1b[[A\x1b[[E"), {186, 190}},
      {"Back-Tab", Bytes("\x1b[Z"), {142}},
      {"an unknown sequence is skipped whole", Bytes("\x1b[200~x"), {'x'}},
      {"Alt-Up is skipped whole", Bytes("\x1b[1;3Ay"), {'y'}},
      {"a broken sequence keeps what follows", Bytes("\x1b[1\x01"), {1}},
  });
  // The table the device teaches ncurses: every entry decodes to its key.
  for (const KeySequence& s : KeySequences()) {
    uint8_t want = FunctionKeyCode(s.name, -1, false);
    // A 0 would mean that the name has no key code, and then ncurses would be taught a sequence
    // that leads nowhere.
    EXPECT_NE(want, 0) << s.name;
    EXPECT_EQ(Decode(Bytes(s.seq)), std::vector<int>{want}) << s.name;
  }
}

// Malformed UTF-8 is dropped silently; only a well-formed character that code page 437 lacks is
// reported as refused. In "\xc3" "c" the lead byte wants a continuation, c is not one, so the lead
// goes and c stays.
TEST(KeyMap, StrayBytesNeverWedgeTheInput) {
  Check({
      {"lone high byte", Bytes("\xff" "a"), {'a'}},
      {"continuation without a lead", Bytes("\x80\xbf" "b"), {'b'}},
      {"lead without continuation", Bytes("\xc3" "c"), {'c'}},
      {"lead at the very end", Bytes("d\xe2\x94"), {'d'}},
      {"surrogate", Bytes("\xed\xa0\x80" "e"), {'e'}},
      {"overlong", Bytes("\xe0\x80\xaf" "f"), {'f'}},
      {"unfinished escape sequence at the end", Bytes("g\x1b[1;5"), {'g'}},
  });
}

TEST(KeyMap, UnfinishedInputWaitsForTheRest) {
  struct Part {
    std::string first, rest;
    int key;
  } parts[] = {
      {"\xc3", "\xa9", 0x182},
      {"\xe2\x94", "\x80", 0x1C4},
      {"\x1b[1;5", "D", key::CtrlLeft},
      {"\x1b[", "A", key::Up},
  };
  for (const Part& p : parts) {
    Events first = Bytes(p.first);
    std::deque<TermEvent> q(first.begin(), first.end());
    KeyCode k = 0;
    // While more input may come, the decoder has to say Partial and leave the queue whole, because
    // the next call starts again from the first byte.
    ASSERT_EQ(DecodeKey(q, KeyContext{false, false}, k), Decoded::Partial) << p.first;
    EXPECT_EQ(q.size(), p.first.size()) << "nothing consumed";
    // The rest joins the same queue, as when a sequence is split between two reads.
    for (const TermEvent& e : Bytes(p.rest)) q.push_back(e);
    ASSERT_EQ(DecodeKey(q, KeyContext{false, false}, k), Decoded::Key);
    EXPECT_EQ(k, p.key);
    EXPECT_TRUE(q.empty());
  }
}

TEST(KeyMap, LinuxConsoleQuirks) {
  using namespace keymods;
  // The Linux console counts its shifted function keys from 11, so KEY_F(11) may be F11 itself or
  // Shift-F1, and the modifier state decides; when that is unknown it is taken as Shift-F1. Ctrl
  // on function and cursor keys is likewise read from the modifiers, as the name does not tell.
  // Alt may set the high bit instead of sending Esc: q is 0x71, and with 0x80 it is 0xF1.
  const Case linuxCases[] = {
      {"F11 with Shift is Shift-F1", Named("KEY_F(11)", Shift), {211}},
      {"F12 with Shift is Shift-F2", Named("KEY_F(12)", Shift), {212}},
      {"F11 itself has none", Named("KEY_F(11)", 0), {}},
      {"F11 with the shift state unknown", Named("KEY_F(11)"), {211}},
      {"F13 is Shift-F3", Named("KEY_F(13)", 0), {213}},
      {"F20 is Shift-F10", Named("KEY_F(20)", Shift), {220}},
      {"F21 and beyond have none", Named("KEY_F(21)", Shift), {}},
      {"F1 with Ctrl", Named("KEY_F(1)", Ctrl), {221}},
      {"F10 with Ctrl", Named("KEY_F(10)", Ctrl), {230}},
      {"F1", Named("KEY_F(1)", 0), {186}},
      {"Left and Right with Ctrl", Join({Named("KEY_LEFT", Ctrl), Named("KEY_RIGHT", Ctrl)}), {242, 243}},
      {"Home and End with Ctrl", Join({Named("KEY_HOME", Ctrl), Named("KEY_END", Ctrl)}), {246, 244}},
      {"PgUp with Ctrl", Named("KEY_PPAGE", Ctrl), {132}},
      {"Up with Ctrl is Up", Named("KEY_UP", Ctrl), {199}},
      {"Tab with Shift is Back-Tab", Bytes("\t", Shift), {142}},
      {"Tab", Bytes("\t", 0), {9}},
      {"Alt setting the high bit", Bytes("\xf1", Alt), {key::AltQ}},
      {"a high byte without Alt", Bytes("\xf1", 0), {}},
      {"Esc-prefixed Alt too", Bytes("\x1bq", Alt), {key::AltQ}},
      {"Ctrl-Z, which its terminfo calls a suspend key", Named("KEY_SUSPEND"), {26}},
      {"xterm sequences keep their xterm meaning", Bytes("\x1b[1;2P\x1b[1;5P"), {211, 221}},
  };
  Check(std::vector<Case>(std::begin(linuxCases), std::end(linuxCases)), true);
  // Elsewhere F11..F22 keep their xterm meaning.
  EXPECT_EQ(Decode(Named("KEY_F(11)", Shift)), std::vector<int>{});
  // The same name gives 213, Shift-F3, under the Linux console's rules.
  EXPECT_EQ(Decode(Named("KEY_F(13)")), std::vector<int>{211});
}

// Mouse reports among the keys: SGR and the old form as raw bytes, the rest of
// a report after ncurses took its terminfo prefix as KEY_MOUSE, and junk.
TEST(KeyMap, MouseReportsAmongTheKeys) {
  // Keys as their codes, a mouse report as -(col * 100 + row), junk as nothing.
  auto decode = [](const Events& events, const std::string& prefix, bool ended = true) {
    std::deque<TermEvent> q(events.begin(), events.end());
    KeyContext ctx{false, ended};
    ctx.mousePrefix = prefix;
    std::vector<int> out;
    KeyCode k = 0;
    MouseEvent m;
    for (;;) {
      // Unlike Decode, this loop also ends on a refused character, and it does not check for
      // leftovers.
      Decoded d = DecodeInput(q, ctx, k, m);
      if (d == Decoded::Key) out.push_back(k);
      else if (d == Decoded::Mouse) out.push_back(-(m.col * 100 + m.row));
      else break;
    }
    return out;
  };
  // Once ncurses has taken the prefix as KEY_MOUSE, only mousePrefix tells which form the rest is
  // in. In the old form " %#" is 32, 37, 35; less 32 each, that is button 0, column 5, row 3,
  // written here as -503.
  const std::string sgr = "\x1b[<", old = "\x1b[M";
  struct MouseCase {
    const char* what;
    Events events;
    std::string prefix;
    std::vector<int> out;
  } cases[] = {
      {"SGR press and release", Bytes("a\x1b[<0;12;7M\x1b[<0;12;7mb"), sgr, {'a', -1207, -1207, 'b'}},
      {"SGR after KEY_MOUSE", Join({Named("KEY_MOUSE"), Bytes("0;5;3Mx")}), sgr, {-503, 'x'}},
      {"old form after KEY_MOUSE", Join({Named("KEY_MOUSE"), Bytes(" %#y")}), old, {-503, 'y'}},
      {"old form raw", Bytes("\x1b[M %#z"), sgr, {-503, 'z'}},
      // tmux asked for SGR sends it although its terminfo names the old form.
      {"SGR raw with the old prefix", Bytes("\x1b[<2;1;1M"), old, {-101}},
      {"wheel", Bytes("\x1b[<65;40;10M"), sgr, {-4010}},
      {"junk dropped, the key after it kept", Bytes("\x1b[<0;0;3Mq"), sgr, {'q'}},
      {"KEY_MOUSE with nothing readable", Join({Named("KEY_MOUSE"), Bytes("k")}), sgr, {'k'}},
      {"cut off at the end of input", Bytes("\x1b[<0;5"), sgr, {}},
      // What is no report stays what it was.
      {"arrow", Bytes("\x1b[A"), sgr, {key::Up}},
      {"Esc alone", Bytes("\x1b"), sgr, {key::Esc}},
      {"Alt-M", Bytes("\x1bm"), sgr, {key::AltM}},
  };
  for (const MouseCase& c : cases) EXPECT_EQ(decode(c.events, c.prefix), c.out) << c.what;

  // An unfinished report waits for its rest, whichever form.
  for (const Events& first : {Bytes("\x1b[<0;5;3"), Bytes("\x1b[M "), Join({Named("KEY_MOUSE"), Bytes("0;5")})}) {
    std::deque<TermEvent> q(first.begin(), first.end());
    KeyCode k = 0;
    MouseEvent m;
    KeyContext ctx{false, false};
    // The KEY_MOUSE case needs the SGR prefix to read its rest. The raw cases carry their own, so
    // the old prefix must not get in the way of the SGR one.
    ctx.mousePrefix = first[0].byte < 0 ? sgr : old;
    EXPECT_EQ(DecodeInput(q, ctx, k, m), Decoded::Partial);
    EXPECT_EQ(q.size(), first.size());
  }
  // The key decoder alone skips reports.
  EXPECT_EQ(Decode(Bytes("\x1b[<0;5;3Mw")), std::vector<int>{'w'});
}

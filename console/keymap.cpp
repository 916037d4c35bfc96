#include "console/keymap.h"

#include <map>

#include "console/cp437.h"
#include "console/keys.h"

TermEvent ByteEvent(int byte, int mods) { return TermEvent{byte, "", mods}; }
TermEvent NamedEvent(const std::string& name, int mods) { return TermEvent{-1, name, mods}; }

namespace {
struct NamedKey {
  const char* name;
  uint8_t code;
  uint8_t ctrlCode;  // with Ctrl held on the Linux console, which sends no modifier
};

const NamedKey kNamedKeys[] = {
    {"KEY_UP", key::Up, 0},
    {"KEY_DOWN", key::Down, 0},
    {"KEY_LEFT", key::Left, key::CtrlLeft},
    {"KEY_RIGHT", key::Right, key::CtrlRight},
    {"KEY_HOME", key::Home, key::CtrlHome},
    {"KEY_END", key::End, key::CtrlEnd},
    {"KEY_PPAGE", key::PgUp, key::CtrlPgUp},
    {"KEY_NPAGE", key::PgDn, 245},
    {"KEY_IC", key::Ins, 0},
    {"KEY_DC", key::Del, 0},
    {"KEY_BTAB", key::BackTab, 0},
    {"KEY_BACKSPACE", key::Backspace, 0},
    {"KEY_ENTER", key::Enter, 0},
    {"KEY_SUSPEND", key::CtrlZ, 0},  // the Linux console's terminfo claims Ctrl-Z
    // The keypad's corners when the terminal reports them apart.
    {"KEY_A1", key::Home, 0},
    {"KEY_A3", key::PgUp, 0},
    {"KEY_C1", key::End, 0},
    {"KEY_C3", key::PgDn, 0},
    // A PC reports the grey cursor keys with Shift as the plain keys.
    {"KEY_SR", key::Up, 0},
    {"KEY_SF", key::Down, 0},
    {"KEY_SLEFT", key::Left, 0},
    {"KEY_SRIGHT", key::Right, 0},
    {"KEY_SHOME", key::Home, 0},
    {"KEY_SEND", key::End, 0},
    {"KEY_SPREVIOUS", key::PgUp, 0},
    {"KEY_SNEXT", key::PgDn, 0},
    {"KEY_SIC", key::Ins, 0},
    {"KEY_SDC", key::Del, 0},
    // xterm-style extended names; their numbers differ between terminals.
    {"kLFT5", key::CtrlLeft, 0},
    {"kRIT5", key::CtrlRight, 0},
    {"kHOM5", key::CtrlHome, 0},
    {"kEND5", key::CtrlEnd, 0},
    {"kPRV5", key::CtrlPgUp, 0},
    {"kNXT5", 245, 0},
};

// "KEY_F(n)" to n; 0 for any other name.
int FunctionNumber(const std::string& name) {
  if (name.size() < 8 || name.compare(0, 6, "KEY_F(") != 0 || name.back() != ')') return 0;
  int n = 0;
  for (size_t i = 6; i + 1 < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || n > 99) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

bool Held(int mods, int bit) { return mods >= 0 && (mods & bit) != 0; }

uint8_t FKeyCode(int n, int mods, bool linuxKeys) {
  if (linuxKeys) {
    // The Linux console sends F11..F20 for Shift-F1..F10, so F11 and F12
    // themselves are told apart only by the shift state.
    if (n >= 1 && n <= 10) return static_cast<uint8_t>((Held(mods, keymods::Ctrl) ? key::CtrlF1 : key::F1) + n - 1);
    if (n >= 11 && n <= 20) {
      if (n <= 12 && mods >= 0 && !Held(mods, keymods::Shift)) return 0;
      return static_cast<uint8_t>(key::ShiftF1 + n - 11);
    }
    return 0;
  }
  if (n >= 1 && n <= 10) return static_cast<uint8_t>(key::F1 + n - 1);
  if (n >= 13 && n <= 22) return static_cast<uint8_t>(key::ShiftF1 + n - 13);
  if (n >= 25 && n <= 34) return static_cast<uint8_t>(key::CtrlF1 + n - 25);
  if (n >= 49 && n <= 58) return static_cast<uint8_t>(key::AltF1 + n - 49);
  return 0;
}

std::vector<KeySequence> BuildSequences() {
  std::vector<KeySequence> v = {
      {"\x1b[A", "KEY_UP"},    {"\x1b[B", "KEY_DOWN"},   {"\x1b[C", "KEY_RIGHT"},
      {"\x1b[D", "KEY_LEFT"},  {"\x1bOA", "KEY_UP"},     {"\x1bOB", "KEY_DOWN"},
      {"\x1bOC", "KEY_RIGHT"}, {"\x1bOD", "KEY_LEFT"},   {"\x1b[H", "KEY_HOME"},
      {"\x1b[F", "KEY_END"},   {"\x1bOH", "KEY_HOME"},   {"\x1bOF", "KEY_END"},
      {"\x1b[1~", "KEY_HOME"}, {"\x1b[2~", "KEY_IC"},    {"\x1b[3~", "KEY_DC"},
      {"\x1b[4~", "KEY_END"},  {"\x1b[5~", "KEY_PPAGE"}, {"\x1b[6~", "KEY_NPAGE"},
      {"\x1b[7~", "KEY_HOME"}, {"\x1b[8~", "KEY_END"},   {"\x1b[Z", "KEY_BTAB"},
      {"\x1bOM", "KEY_ENTER"},
      {"\x1b[1;5D", "kLFT5"},  {"\x1b[1;5C", "kRIT5"},   {"\x1b[1;5H", "kHOM5"},
      {"\x1b[1;5F", "kEND5"},  {"\x1b[5;5~", "kPRV5"},   {"\x1b[6;5~", "kNXT5"},
      {"\x1b[1;2A", "KEY_SR"}, {"\x1b[1;2B", "KEY_SF"},  {"\x1b[1;2C", "KEY_SRIGHT"},
      {"\x1b[1;2D", "KEY_SLEFT"}, {"\x1b[1;2H", "KEY_SHOME"}, {"\x1b[1;2F", "KEY_SEND"},
  };
  auto fname = [](int n) { return "KEY_F(" + std::to_string(n) + ")"; };
  // F1..F4 end in a letter, F5..F10 in a number and '~'.
  const char letters[] = "PQRS";
  const int numbers[] = {15, 17, 18, 19, 20, 21};
  for (int i = 0; i < 4; ++i) {
    v.push_back({std::string("\x1bO") + letters[i], fname(i + 1)});
    v.push_back({"\x1b[" + std::to_string(11 + i) + "~", fname(i + 1)});
  }
  for (int i = 0; i < 5; ++i) v.push_back({std::string("\x1b[[") + char('A' + i), fname(i + 1)});
  for (int i = 0; i < 6; ++i) v.push_back({"\x1b[" + std::to_string(numbers[i]) + "~", fname(i + 5)});
  // Modifier parameter 2 Shift, 5 Ctrl, 3 Alt; their terminfo numbers F13.., F25.., F49..
  const int mod[] = {2, 5, 3}, offset[] = {12, 24, 48};
  for (int m = 0; m < 3; ++m) {
    std::string p = ";" + std::to_string(mod[m]);
    for (int i = 0; i < 4; ++i) v.push_back({"\x1b[1" + p + letters[i], fname(i + 1 + offset[m])});
    for (int i = 0; i < 6; ++i)
      v.push_back({"\x1b[" + std::to_string(numbers[i]) + p + "~", fname(i + 5 + offset[m])});
  }
  return v;
}

const std::map<std::string, std::string>& SequenceNames() {
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> m;
    for (const KeySequence& s : KeySequences()) m.emplace(s.seq, s.name);
    return m;
  }();
  return names;
}

bool IsByte(const TermEvent& e) { return e.byte >= 0; }

// Length of the UTF-8 character whose first byte is `b`; 0 when it cannot start one.
int Utf8Length(int b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

bool ContinuationOk(int lead, int index, int b) {
  if (b < 0x80 || b > 0xBF) return false;
  if (index == 1) {
    if (lead == 0xE0 && b < 0xA0) return false;  // overlong
    if (lead == 0xED && b > 0x9F) return false;  // surrogates
    if (lead == 0xF0 && b < 0x90) return false;  // overlong
    if (lead == 0xF4 && b > 0x8F) return false;  // beyond U+10FFFF
  }
  return true;
}

enum class Utf8 { Char, Invalid, Unfinished };

// The UTF-8 character at q[at..]; `len` and `cp` are set for Char.
Utf8 ReadUtf8(const std::deque<TermEvent>& q, size_t at, size_t& len, char32_t& cp) {
  int lead = q[at].byte;
  int n = Utf8Length(lead);
  if (n == 0) return Utf8::Invalid;
  cp = static_cast<char32_t>(lead & (0x7F >> n));
  for (int i = 1; i < n; ++i) {
    if (at + i >= q.size()) return Utf8::Unfinished;
    const TermEvent& e = q[at + i];
    if (!IsByte(e) || !ContinuationOk(lead, i, e.byte)) return Utf8::Invalid;
    cp = (cp << 6) | static_cast<char32_t>(e.byte & 0x3F);
  }
  len = static_cast<size_t>(n);
  return Utf8::Char;
}

// The table's names mean what they mean in xterm, whatever the terminal.
uint8_t SequenceKey(const std::string& seq, int mods) { return FunctionKeyCode(SequenceName(seq), mods, false); }

enum class Step { Done, Partial };

// A control sequence ESC '[' ... at the front; `used` covers it, or as much of
// a malformed one as belongs to it.
Step ReadCsi(const std::deque<TermEvent>& q, const KeyContext& ctx, size_t& used, KeyCode& k) {
  const int mods = q[0].mods;
  std::string seq = "\x1b[";
  size_t i = 2;
  // The Linux console's F1..F5: ESC '[' '[' letter.
  if (i < q.size() && IsByte(q[i]) && q[i].byte == '[') {
    if (i + 1 >= q.size()) {
      if (!ctx.inputEnded) return Step::Partial;
      used = q.size();
      return Step::Done;
    }
    used = i + 2;
    if (IsByte(q[i + 1])) k = SequenceKey(seq + '[' + static_cast<char>(q[i + 1].byte), mods);
    return Step::Done;
  }
  constexpr size_t kLongest = 24;
  for (; i < q.size(); ++i) {
    const TermEvent& e = q[i];
    if (!IsByte(e) || e.byte < 0x20 || e.byte > 0x7E || i > kLongest) {
      used = i;  // malformed: drop what came so far, keep the rest
      return Step::Done;
    }
    seq += static_cast<char>(e.byte);
    if (e.byte >= 0x40) {
      used = i + 1;
      k = SequenceKey(seq, mods);
      return Step::Done;
    }
  }
  if (!ctx.inputEnded) return Step::Partial;
  used = q.size();
  return Step::Done;
}

// Esc, or Alt with whatever came right after it.
Step ReadEscape(const std::deque<TermEvent>& q, const KeyContext& ctx, size_t& used, KeyCode& k) {
  if (q.size() == 1) {
    used = 1;
    k = key::Esc;
    return Step::Done;
  }
  const TermEvent& next = q[1];
  if (!IsByte(next)) {
    used = 2;
    uint8_t f = FunctionKeyCode(next.name, next.mods, ctx.linuxKeys);
    if (f >= key::F1 && f <= key::F10) k = static_cast<uint8_t>(f - key::F1 + key::AltF1);
    return Step::Done;
  }
  const int b = next.byte;
  if (b == 27) {  // Esc twice: the first one alone
    used = 1;
    k = key::Esc;
    return Step::Done;
  }
  if (b == '[') return ReadCsi(q, ctx, used, k);
  if (b == 'O' && q.size() > 2 && IsByte(q[2]) && q[2].byte >= 0x40 && q[2].byte <= 0x7E) {
    used = 3;
    k = SequenceKey(std::string("\x1bO") + static_cast<char>(q[2].byte), q[0].mods);
    return Step::Done;
  }
  if (b < 0x80) {
    used = 2;
    k = AltCharKeyCode(static_cast<uint8_t>(b));
    return Step::Done;
  }
  // Alt with a non-ASCII character has no KeyCode: drop the whole character.
  size_t len = 0;
  char32_t cp = 0;
  Utf8 u = ReadUtf8(q, 1, len, cp);
  if (u == Utf8::Unfinished && !ctx.inputEnded) return Step::Partial;
  used = u == Utf8::Char ? 1 + len : 2;
  return Step::Done;
}

Step DecodeOne(const std::deque<TermEvent>& q, const KeyContext& ctx, size_t& used, KeyCode& k,
               bool& refused) {
  const TermEvent& e = q[0];
  used = 1;
  k = 0;
  refused = false;
  if (!IsByte(e)) {
    k = FunctionKeyCode(e.name, e.mods, ctx.linuxKeys);
    return Step::Done;
  }
  const int b = e.byte;
  if (b == 27) return ReadEscape(q, ctx, used, k);
  if (b == 127 || b == 8) {
    k = key::Backspace;
  } else if (b == 9 && Held(e.mods, keymods::Shift)) {
    k = key::BackTab;  // the Linux console sends Tab for Shift-Tab
  } else if (b >= 1 && b < 0x80) {
    k = static_cast<uint8_t>(b);
  } else if (b >= 0x80) {
    size_t len = 0;
    char32_t cp = 0;
    Utf8 u = ReadUtf8(q, 0, len, cp);
    if (u == Utf8::Unfinished && !ctx.inputEnded) return Step::Partial;
    if (u == Utf8::Char) {
      used = len;
      const uint8_t byte = Cp437FromCodePoint(cp);
      k = byte ? TypedKey(byte) : 0;
      refused = byte == 0;
    } else if (Held(e.mods, keymods::Alt)) {
      // A console whose Alt sets the high bit instead of sending Esc.
      k = AltCharKeyCode(static_cast<uint8_t>(b & 0x7F));
    }
  }
  return Step::Done;
}
}  // namespace

std::string SequenceName(const std::string& seq) {
  auto it = SequenceNames().find(seq);
  return it == SequenceNames().end() ? std::string() : it->second;
}

const std::vector<KeySequence>& KeySequences() {
  static const std::vector<KeySequence> seqs = BuildSequences();
  return seqs;
}

uint8_t FunctionKeyCode(const std::string& name, int mods, bool linuxKeys) {
  if (int n = FunctionNumber(name)) return FKeyCode(n, mods, linuxKeys);
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return Held(mods, keymods::Ctrl) && k.ctrlCode ? k.ctrlCode : k.code;
  return 0;
}

uint8_t AltCharKeyCode(uint8_t ch) {
  if (ch == '-') return 130;
  if (ch == '=') return 131;
  if (ch >= 0x80) return 0;
  return AltKeyCode(static_cast<char>(ch));
}

uint8_t Cp437FromCodePoint(char32_t cp) {
  if (cp < 0x80) return 0;
  for (int b = 1; b <= 0xFF; ++b)
    if ((b < 0x20 || b >= 0x7F) && kCp437ToUnicode[b] == cp) return static_cast<uint8_t>(b);
  return 0;
}

namespace {
// A mouse report at the front: its events counted in `used`; `valid` false
// for junk that only has to be taken off.
MouseParse ReadMouse(const std::deque<TermEvent>& q, const KeyContext& ctx, size_t& used,
                     MouseEvent& ev, bool& valid) {
  std::string bytes;
  size_t first = 0;  // events before the bytes
  if (!IsByte(q[0])) {
    if (q[0].name != "KEY_MOUSE") return MouseParse::NotMouse;
    bytes = ctx.mousePrefix;
    first = 1;
  }
  const size_t prefix = bytes.size();
  for (size_t i = first; i < q.size() && bytes.size() < 40 && IsByte(q[i]); ++i)
    bytes += static_cast<char>(q[i].byte);
  // Esc and Esc [ alone are the key decoder's to wait for or to take.
  if (first == 0 && (bytes.size() < 3 || (bytes.compare(0, 3, "\x1b[<") != 0 &&
                                          bytes.compare(0, 3, "\x1b[M") != 0)))
    return MouseParse::NotMouse;
  size_t n = 0;
  MouseParse r = ParseMouseReport(bytes, ev, n, valid);
  if (r == MouseParse::Partial && ctx.inputEnded) {
    r = MouseParse::Event;  // cut off: junk
    n = bytes.size();
    valid = false;
  }
  if (r == MouseParse::NotMouse && first == 1) {
    r = MouseParse::Event;  // KEY_MOUSE with nothing we can read after it
    n = prefix;
    valid = false;
  }
  used = first + (n > prefix ? n - prefix : 0);
  if (used == 0) used = 1;
  return r;
}
}  // namespace

Decoded DecodeInput(std::deque<TermEvent>& pending, const KeyContext& ctx, KeyCode& key,
                    MouseEvent& mouse) {
  while (!pending.empty()) {
    size_t used = 0;
    const TermEvent& e = pending.front();
    if (!IsByte(e) || e.byte == 27) {
      bool valid = false;
      MouseParse m = ReadMouse(pending, ctx, used, mouse, valid);
      if (m == MouseParse::Partial) return Decoded::Partial;
      if (m == MouseParse::Event) {
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
        if (valid) return Decoded::Mouse;
        continue;
      }
    }
    KeyCode k = 0;
    bool refused = false;
    if (DecodeOne(pending, ctx, used, k, refused) == Step::Partial) return Decoded::Partial;
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
    if (refused) return Decoded::Refused;
    if (k) {
      key = k;
      return Decoded::Key;
    }
  }
  return Decoded::Nothing;
}

Decoded DecodeKey(std::deque<TermEvent>& pending, const KeyContext& ctx, KeyCode& key) {
  MouseEvent ignored;
  for (;;) {
    Decoded d = DecodeInput(pending, ctx, key, ignored);
    if (d != Decoded::Mouse) return d;
  }
}


// Key decoding against any input. Bytes are typed text; a 0xFE byte makes the
// next byte a function key by name (with a shift state), so both kinds mix.
// Decoding must always finish, never leave events behind once the input has
// ended, and keep an unfinished rest until it has.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "console/keymap.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_keymap: %s\n", what);
  std::abort();
}

const char* const kNames[] = {"KEY_UP", "KEY_LEFT", "KEY_HOME", "KEY_END", "KEY_F(1)", "KEY_F(11)",
                              "KEY_F(13)", "KEY_F(25)", "KEY_F(49)", "KEY_F(63)", "kLFT5", "kEND5",
                              "KEY_BTAB", "KEY_BACKSPACE", "KEY_SUSPEND", "KEY_MOUSE", "", "KEY_F("};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool linuxKeys = data[0] & 1;
  std::deque<TermEvent> q;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFE && i + 1 < size) {
      uint8_t n = data[++i];
      q.push_back(NamedEvent(kNames[n % (sizeof kNames / sizeof kNames[0])], (n & 0x80) ? (n >> 4) & 0x0D : -1));
    } else {
      q.push_back(ByteEvent(data[i], (data[0] & 2) ? (data[0] >> 4) & 0x0D : -1));
    }
  }
  // Feed it in two halves, as input arrives in parts.
  std::deque<TermEvent> rest(q.begin() + static_cast<long>(q.size() / 2), q.end());
  q.erase(q.begin() + static_cast<long>(q.size() / 2), q.end());
  KeyCode key = 0;
  for (int round = 0; round < 2; ++round) {
    const bool ended = round == 1;
    if (ended) q.insert(q.end(), rest.begin(), rest.end());
    for (size_t guard = 0;; ++guard) {
      if (guard > size + 2) Fail("decoding does not finish");
      size_t before = q.size();
      Decoded d = DecodeKey(q, KeyContext{linuxKeys, ended}, key);
      if (d == Decoded::Key) {
        if (key == 0) Fail("KeyCode 0 delivered");
        if (q.size() >= before) Fail("a key without consuming input");
        if (key >= kPointerBase) Fail("a code beyond the typed characters");
        continue;
      }
      if (d == Decoded::Refused) {
        if (q.size() >= before) Fail("a refusal without consuming input");
        continue;
      }
      if (d == Decoded::Partial) {
        if (ended) Fail("unfinished after the input ended");
        if (q.empty()) Fail("unfinished, with nothing left");
      } else if (!q.empty()) {
        Fail("events left behind");
      }
      break;
    }
  }
  if (!q.empty()) Fail("events left at the end");
  return 0;
}

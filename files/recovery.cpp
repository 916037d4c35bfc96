/*
 * Keeps an encoded copy of the unsaved design in static memory, with the names it may be written
 * under, and writes it to disk when a signal ends the run. Prepare does all the encoding,
 * allocation and path building in normal context, fills the slot that is not current and then
 * switches the index. WriteRecoveryFile only reads the current slot, so its async-signal-safe path
 * needs no heap. InstallRecovery must run first: it hooks up both halves and fills the first slot.
 */
#include "files/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "console/device.h"
#include "design/history.h"
#include "dialogs/strings.h"
#include "files/safewrite.h"
#include "files/screencodec.h"

namespace {

constexpr size_t kNameCap = 4096;

// What a signal handler writes, made ready beforehand. Two of them: the one
// being filled is never the one a handler may be reading.
struct Ready {
  // Guards the rest: while false, length and bytes may be left from an earlier round and are not
  // read.
  bool changed = false;
  int names = 0;
  char name[2][kNameCap];  // the design's file + ".save", then the working directory's
  size_t length = 0;
  char bytes[kScreenFileMaxSize];
};
Ready ready[2];
// -1 until the first Prepare, which WriteRecoveryFile takes as nothing to save.
volatile sig_atomic_t current = -1;

// Appends at `at` and leaves it on the terminator, so calls chain; text that does not fit is cut.
// Needs at < cap.
void Copy(char* to, size_t& at, size_t cap, const char* from) {
  while (*from && at + 1 < cap) to[at++] = *from++;
  to[at] = '\0';
}

void CopyNumber(char* to, size_t& at, size_t cap, unsigned v) {
  char digits[12];
  int n = 0;
  // Digits come out lowest first, 120 as 0, 2, 1, and are copied back reversed; do-while so that 0
  // still gives one digit.
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  while (n > 0 && at + 1 < cap) to[at++] = digits[--n];
  to[at] = '\0';
}

bool AddName(Ready& r, const std::string& name) {
  // Skipped rather than cut: a shortened path would name some other file.
  if (name.size() >= kNameCap) return false;
  for (int i = 0; i < r.names; ++i)
    if (name == r.name[i]) return false;
  std::memcpy(r.name[r.names], name.c_str(), name.size() + 1);
  ++r.names;
  return true;
}

void Prepare() {
  const int next = current == 0 ? 1 : 0;
  Ready& r = ready[next];
  r.changed = false;
  r.names = 0;
  std::string bytes;
  // When this fails the slot is still published, with changed false, which withdraws the copy made
  // earlier.
  if (DesignChanged() && EncodeScreenFile(CommittedDesign(), 2, bytes) &&
      bytes.size() <= sizeof r.bytes) {
    std::memcpy(r.bytes, bytes.data(), bytes.size());
    r.length = bytes.size();
    char cwd[kNameCap];
    const std::string dir = getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string(".");
    const std::string& file = DesignFile();
    // Made absolute now: file a.scr in /w gives /w/a.scr.save, whatever the working directory is
    // later.
    if (!file.empty()) AddName(r, (file[0] == '/' ? file : dir + "/" + file) + ".save");
    AddName(r, dir + "/talvor.save");
    r.changed = r.names > 0;
  }
  // Keeps the compiler from moving the slot's writes past the switch, so a handler interrupting
  // here never finds a half-filled slot.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  current = next;
}

bool WriteExclusive(const char* name, const Ready& r, bool& taken) {
  // O_EXCL fails on any existing name, even a dangling link, so the unlink below can only hit a
  // file created here.
  const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    taken = errno == EEXIST;
    return false;
  }
  bool ok = true;
  for (size_t at = 0; ok && at < r.length;) {
    const ssize_t n = write(fd, r.bytes + at, r.length - at);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) at += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (!ok) unlink(name);  // our own, half written
  return ok;
}

bool WriteSafely(const char* name, const Ready& r, bool& taken) {
  struct stat st;
  // lstat, not stat, so a dangling link also counts as taken.
  if (lstat(name, &st) == 0) {
    taken = true;
    return false;
  }
  // Any other error would hit the numbered names too; taken stays false and the caller moves on.
  if (errno != ENOENT) return false;
  std::string error;
  if (WriteFileReplacing(name, std::string(r.bytes, r.length), error, false) == WriteOutcome::Written)
    return true;
  taken = errno == EEXIST;  // someone took the name since the look above
  return false;
}

// As the command line shows names: control characters (C0, DEL, C1) and bytes
// that are no UTF-8 as \xNN, a backslash doubled. Async-signal-safe.
void CopyEscaped(char* to, size_t& at, size_t cap, const char* from) {
  static const char digits[] = "0123456789abcdef";
  auto put = [&](char c) {
    if (at + 1 < cap) to[at++] = c;
    to[at] = '\0';
  };
  auto hex = [&](unsigned char b) {
    put('\\');
    put('x');
    put(digits[b >> 4]);
    put(digits[b & 15]);
  };
  const auto* s = reinterpret_cast<const unsigned char*>(from);
  const size_t n = strlen(from);
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    if (b < 0x20 || b == 0x7F) {
      hex(b);
      ++i;
    } else if (b == '\\') {
      put('\\');
      put('\\');
      ++i;
    } else if (b < 0x80) {
      put(static_cast<char>(b));
      ++i;
    } else {
      const size_t len = Utf8SequenceAt(from, i, n);
      // Only one byte is consumed, so scanning resumes at the next: C2 9B, a C1 control, becomes
      // \xc2\x9b.
      if (len == 0) {
        hex(b);
        ++i;
        continue;
      }
      for (size_t k = 0; k < len; ++k) put(static_cast<char>(s[i + k]));
      i += len;
    }
  }
}

void OnSignalEnd(int, bool inHandler) {
  char where[kNameCap + 16];
  // A byte grows to at most four characters (\xNN); the 64 hold the message text and the
  // terminator.
  char line[4 * sizeof where + 64];
  const Recovery r = WriteRecoveryFile(inHandler, where, sizeof where);
  if (r == Recovery::NothingToSave) return;
  RecoveryLine(r, where, line, sizeof line);
  WriteErrorLine(line);
}
}  // namespace

void InstallRecovery() {
  KeepRecoveryCopy = Prepare;
  SignalEndHook = OnSignalEnd;
  Prepare();
}

void RecoveryLine(Recovery r, const char* where, char* line, size_t cap) {
  size_t at = 0;
  if (cap == 0) return;
  line[0] = '\0';
  if (r == Recovery::Written) {
    Copy(line, at, cap, "talvor: the unsaved design was written to ");
    CopyEscaped(line, at, cap, where);
  } else if (r == Recovery::Failed) {
    Copy(line, at, cap, "talvor: the unsaved design could not be written");
  }
}

Recovery WriteRecoveryFile(bool asyncSafe, char* where, size_t cap) {
  const int c = current;
  if (c < 0 || !ready[c].changed) return Recovery::NothingToSave;
  const Ready& r = ready[c];
  for (int i = 0; i < r.names; ++i) {
    // A taken /w/a.save leads to /w/a.save.1 and so on up to .999, then to the next name.
    for (unsigned n = 0; n < 1000; ++n) {
      char name[kNameCap + 16];
      size_t len = 0;
      Copy(name, len, sizeof name, r.name[i]);
      if (n > 0) {
        Copy(name, len, sizeof name, ".");
        CopyNumber(name, len, sizeof name, n);
      }
      bool taken = false;
      if (asyncSafe ? WriteExclusive(name, r, taken) : WriteSafely(name, r, taken)) {
        size_t w = 0;
        if (cap > 0) Copy(where, w, cap, name);
        return Recovery::Written;
      }
      if (!taken) break;  // that directory takes no file: try the next
    }
  }
  return Recovery::Failed;
}

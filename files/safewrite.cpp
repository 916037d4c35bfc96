#include "files/safewrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <random>

#include "console/writeall.h"
#include "dialogs/strings.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTempPrefix = ".talvor-";
constexpr const char* kOldCopy = ".talvor-old-";

WriteOutcome Failure(std::string& error, int err) {
  error = std::string("Output not written: ") + std::strerror(err);
  errno = err;  // callers may tell a taken name (EEXIST) from the rest
  return WriteOutcome::Failed;
}

WriteOutcome Refusal(std::string& error, const std::string& why) {
  error = why;
  return WriteOutcome::CannotCreate;
}

// Why a name could not be made or opened, from the errno of that call.
WriteOutcome RefusedBy(std::string& error, int err, const char* denied) {
  switch (err) {
    case EROFS: return Refusal(error, "Read-only file system");
    case EACCES:
    case EPERM: return Refusal(error, denied);
    case EISDIR:
    case ENXIO: return Refusal(error, "Not a regular file");
    default: return Refusal(error, "");
  }
}

void SyncDirectory(const fs::path& dir) {
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

std::string RandomSuffix() {
  static std::mt19937 rng(std::random_device{}());
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s(6, ' ');
  for (char& ch : s) ch = kChars[rng() % (sizeof kChars - 1)];
  return s;
}

// A visible temporary name carries our pid, so a later save can tell one left by
// a process that died (kill -9, power loss before the rename) from one in use.
std::string TempName(const fs::path& dir) {
  return (dir / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + RandomSuffix()))
      .string();
}

// FNV-1a: enough to tell the bytes a write in place meant from a cut.
uint64_t Checksum(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Numbers separated by '-' from `p` on; false unless all `n` are there.
bool ReadNumbers(const char*& p, unsigned long long* out, int n, int base) {
  for (int i = 0; i < n; ++i) {
    char* after = nullptr;
    errno = 0;
    out[i] = std::strtoull(p, &after, i == n - 1 ? base : 10);
    if (after == p || errno != 0 || *after != '-') return false;
    p = after + 1;
  }
  return true;
}

bool DeadProcess(unsigned long long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool OverwriteInPlace(int fd, const std::string& bytes);
bool ReadWhole(const std::string& path, std::string& bytes);

// A copy of old contents that a dead process left beside `target`
// (TARGET.talvor-old-PID-INODE-SIZE-SUM-x): when the file is still the one it
// was written in place (same inode) and does not hold the whole new bytes,
// the write was cut, and the old contents go back. Then the copy goes.
void SettleOldCopy(const fs::path& copy, const fs::path& target, unsigned long long inode,
                   unsigned long long size, unsigned long long sum) {
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == inode) {
    std::string now;
    if (!ReadWhole(target, now)) return;
    if (now.size() != size || Checksum(now) != sum) {
      std::string old;
      const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) return;
      const bool back = ReadWhole(copy, old) && OverwriteInPlace(fd, old);
      ::close(fd);
      if (!back) return;  // the copy stays: it is the only whole version
    }
  }
  ::unlink(copy.c_str());
}

// Removes the temporary files and old copies of our own that dead processes
// left in `dir`.
void RemoveStaleTemps(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t old = name.find(kOldCopy);
    if (name.rfind(kTempPrefix, 0) != 0 && (old == std::string::npos || old == 0)) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    if (name.rfind(kTempPrefix, 0) == 0 && name.find(kOldCopy) != 0) {
      const char* p = name.c_str() + std::strlen(kTempPrefix);
      unsigned long long pid = 0;
      if (ReadNumbers(p, &pid, 1, 10) && DeadProcess(pid)) ::unlink(it->path().c_str());
      continue;
    }
    const char* p = name.c_str() + old + std::strlen(kOldCopy);
    unsigned long long n[4];  // pid, inode, size, checksum (hex)
    if (ReadNumbers(p, n, 4, 16) && DeadProcess(n[0]))
      SettleOldCopy(it->path(), dir / name.substr(0, old), n[1], n[2], n[3]);
  }
}

// A new file in `dir` that has no name yet where the file system allows it
// (O_TMPFILE: nothing is left if we die), else under a temporary name (`temp`).
int CreateUnnamed(const fs::path& dir, mode_t mode, std::string& temp) {
  temp.clear();
#ifdef O_TMPFILE
  // Such a file is named through /proc (linkat by descriptor needs privileges).
  static const bool haveProc = ::access("/proc/self/fd", X_OK) == 0;
  if (haveProc) {
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  }
#endif
  for (int tries = 0; tries < 100; ++tries) {
    temp = TempName(dir);
    const int tfd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (tfd >= 0 || errno != EEXIST) return tfd;
  }
  return -1;
}

// Gives the file of CreateUnnamed the name `target`, replacing what is there
// only when `replace`. True: `temp` is gone. False, errno set (EEXIST: `target`
// exists and is not to be replaced): the file keeps its temporary name, if any,
// for another try or for the caller to remove.
bool Publish(int fd, std::string& temp, const fs::path& dir, const std::string& target,
             bool replace) {
  if (temp.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (!replace) return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    // linkat cannot replace a name: the file gets a temporary one for the
    // moment before the rename.
    for (int tries = 0; temp.empty(); ++tries) {
      const std::string name = TempName(dir);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        temp = name;
      else if (errno != EEXIST || tries == 100)
        return false;
    }
  }
  if (replace) {
    if (::rename(temp.c_str(), target.c_str()) != 0) return false;
  } else {
    if (::link(temp.c_str(), target.c_str()) != 0) return false;
    ::unlink(temp.c_str());
  }
  temp.clear();
  return true;
}

// The new file, complete and on disk, or -1 (errno set; nothing left behind).
int WriteUnnamed(const fs::path& dir, const std::string& bytes, mode_t mode, const struct stat* owner,
                 std::string& temp) {
  const int fd = CreateUnnamed(dir, mode, temp);
  if (fd < 0) return -1;
  if (owner && ::fchown(fd, owner->st_uid, owner->st_gid) != 0) {
    // Only the owner or root may keep the owner; the contents matter more.
  }
  if (WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0) return fd;
  const int err = errno;
  ::close(fd);
  if (!temp.empty()) ::unlink(temp.c_str());
  temp.clear();
  errno = err;
  return -1;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool OverwriteInPlace(int fd, const std::string& bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// A file with other hard links keeps its inode, so every name sees the new
// contents: a copy of the old contents is put on disk beside it first, the file
// is written in place, and the copy goes. A crash in between leaves the copy.
WriteOutcome WriteLinkedInPlace(const std::string& target, const fs::path& dir,
                                const std::string& bytes, const struct stat& st,
                                std::string& error) {
  std::string old;
  if (!ReadWhole(target, old)) return Refusal(error, "Cannot read the file to keep a copy of it");
  std::string temp;
  const int cfd = WriteUnnamed(dir, old, st.st_mode & 07777, &st, temp);
  if (cfd < 0) {
    if (errno == EACCES || errno == EROFS || errno == EPERM)
      return RefusedBy(error, errno, "Directory is not writable");
    return Failure(error, errno);
  }
  // The name tells a later save whose copy it is and what the write meant.
  char facts[96];
  std::snprintf(facts, sizeof facts, "%ld-%llu-%zu-%llx-", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(st.st_ino), bytes.size(),
                static_cast<unsigned long long>(Checksum(bytes)));
  std::string copy;
  bool named = false;
  for (int tries = 0; tries < 100 && !named; ++tries) {
    copy = target + kOldCopy + facts + RandomSuffix();
    named = Publish(cfd, temp, dir, copy, false);
    if (!named && errno != EEXIST) break;
  }
  const int copyErr = errno;
  ::close(cfd);
  if (!temp.empty()) ::unlink(temp.c_str());  // only when naming the copy failed
  if (!named) return Failure(error, copyErr);
  SyncDirectory(dir);

  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    ::unlink(copy.c_str());
    return Failure(error, err);
  }
  if (OverwriteInPlace(fd, bytes)) {
    ::close(fd);
    ::unlink(copy.c_str());
    SyncDirectory(dir);
    return WriteOutcome::Written;
  }
  const int err = errno;
  // The old contents back where they were; the copy stays if even that fails.
  const bool restored = OverwriteInPlace(fd, old);
  ::close(fd);
  if (!restored) {
    error = std::string("Output not written: ") + std::strerror(err) + "; the old contents are in " +
            PrintableName(fs::path(copy).filename().string());
    return WriteOutcome::Failed;
  }
  ::unlink(copy.c_str());
  SyncDirectory(dir);
  return Failure(error, err);
}

// The kernel's rule for protected links: in a sticky directory anyone may
// write to, a link is followed only when it is the user's own or the
// directory owner's, so no other user's link can aim a save elsewhere.
bool MayFollow(const fs::path& link) {
  struct stat ls, ds;
  if (::lstat(link.c_str(), &ls) != 0) return false;
  const fs::path parent = link.parent_path().empty() ? fs::path(".") : link.parent_path();
  if (::stat(parent.c_str(), &ds) != 0) return false;
  const bool shared = (ds.st_mode & S_ISVTX) && (ds.st_mode & S_IWOTH);
  return !shared || ls.st_uid == ::geteuid() || ls.st_uid == ds.st_uid;
}

enum class Resolved { Ok, Loop, NotFollowed };

// Where the bytes go for `path`: a chain of symbolic links is followed to its
// end, which need not exist yet (a dangling link is written through).
// NotFollowed: `target` is a link the rule above forbids.
Resolved ResolveLinks(const fs::path& path, fs::path& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return Resolved::Ok;
    if (!MayFollow(target)) return Resolved::NotFollowed;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return Resolved::Loop;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return Resolved::Loop;
}
}  // namespace

void RemoveLeftovers(const std::string& dir) { RemoveStaleTemps(dir.empty() ? "." : dir); }

WriteOutcome WriteFileReplacing(const std::string& path, const std::string& bytes,
                                std::string& error, bool mayReplace) {
  error.clear();
  if (path.empty() || path.back() == '/') return WriteOutcome::CannotCreate;
  fs::path resolved;
  switch (ResolveLinks(path, resolved)) {
    case Resolved::Ok: break;
    case Resolved::Loop: return WriteOutcome::CannotCreate;
    case Resolved::NotFollowed:
      return Refusal(error, "Link " + PrintableName(resolved.string()) + " is another user's; not followed");
  }
  const std::string target = resolved.string();
  const bool throughLink = resolved != fs::path(path);
  fs::path dir = resolved.parent_path();
  if (dir.empty()) dir = ".";

  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!mayReplace && (exists || throughLink)) {
    errno = EEXIST;
    return Failure(error, EEXIST);
  }
  // A rename would replace even a read-only file; refuse it as opening would.
  if (exists && S_ISDIR(st.st_mode)) return Refusal(error, "Not a regular file");
  if (exists && ::access(target.c_str(), W_OK) != 0) return RefusedBy(error, errno, "Permission denied");
  if (!exists && throughLink && !fs::is_directory(dir))
    return Refusal(error, "Link points into a missing directory");

  if (exists && !S_ISREG(st.st_mode)) {
    // Not blocking on a pipe nobody reads: that is a name we cannot write.
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return RefusedBy(error, errno == ENXIO || errno == EWOULDBLOCK ? ENXIO : errno, "Permission denied");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool ok = WriteAll(fd, bytes.data(), bytes.size());
    const int saved = errno;
    ::close(fd);
    return ok ? WriteOutcome::Written : Failure(error, saved);
  }
  // The file may be written but no new name made beside it.
  if (exists && ::access(dir.c_str(), W_OK) != 0) return RefusedBy(error, errno, "Directory is not writable");

  RemoveStaleTemps(dir);
  if (exists && st.st_nlink > 1) return WriteLinkedInPlace(target, dir, bytes, st, error);

  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string temp;
  const int fd = WriteUnnamed(dir, bytes, mode, exists ? &st : nullptr, temp);
  if (fd < 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS) return RefusedBy(error, err, "Directory is not writable");
    if (err == ENOENT || err == ENOTDIR) return WriteOutcome::CannotCreate;
    return Failure(error, err);
  }
  // A new name is made without a temporary one; a name taken meanwhile is replaced.
  bool ok = !exists && Publish(fd, temp, dir, target, false);
  if (!ok && mayReplace && (exists || errno == EEXIST)) ok = Publish(fd, temp, dir, target, true);
  const int saved = errno;
  ::close(fd);  // after fsync a late close error says nothing about the bytes
  if (!temp.empty()) ::unlink(temp.c_str());
  if (!ok) return Failure(error, saved);
  // Make the rename itself durable; a failure here still leaves a whole file.
  SyncDirectory(dir);
  return WriteOutcome::Written;
}

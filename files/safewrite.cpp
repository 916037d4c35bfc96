#include "files/safewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "console/writeall.h"

namespace fs = std::filesystem;

namespace {
WriteOutcome Failure(std::string& error, int err) {
  error = std::string("Output not written: ") + std::strerror(err);
  return WriteOutcome::Failed;
}
}  // namespace

WriteOutcome WriteFileReplacing(const std::string& path, const std::string& bytes,
                                std::string& error) {
  error.clear();
  if (path.empty() || path.back() == '/') return WriteOutcome::CannotCreate;
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path real = fs::canonical(target, ec);
    if (!ec) target = real;
  }
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A rename would replace even a read-only file; refuse it as opening would.
  if (exists && (S_ISDIR(st.st_mode) || ::access(target.c_str(), W_OK) != 0))
    return WriteOutcome::CannotCreate;

  if (exists && !S_ISREG(st.st_mode)) {
    // Not blocking on a pipe nobody reads: that is a name we cannot write.
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return WriteOutcome::CannotCreate;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool ok = WriteAll(fd, bytes.data(), bytes.size());
    const int saved = errno;
    ::close(fd);
    return ok ? WriteOutcome::Written : Failure(error, saved);
  }

  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string temp = (dir / ".talvor-XXXXXX").string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return WriteOutcome::CannotCreate;
  if (exists && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only the owner or root may keep the owner; the contents matter more.
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Failure(error, saved);
  }
  // Make the rename itself durable; a failure here still leaves a whole file.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return WriteOutcome::Written;
}

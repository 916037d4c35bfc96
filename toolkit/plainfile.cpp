/*
 * Opens and reads regular files only, checking the type on the open descriptor before any byte is
 * read, and separately works out a cause to show for a path that cannot be read.
 */
#include "toolkit/plainfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenPlainFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string ReadCause(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno == EACCES ? "Permission denied" : "";
  if (!S_ISREG(st.st_mode)) return "Not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return "";
  }
  return errno == EACCES || errno == EPERM ? "Permission denied" : "";
}

PlainRead ReadPlainFile(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  const int fd = OpenPlainFile(path);
  if (fd < 0) return PlainRead::CannotOpen;
  char buf[8192];
  // The limit is tested between reads, so the result may exceed it: with 10000, two full reads
  // give 16384 bytes.
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      // Bytes read before the failure stay in `bytes`.
      return PlainRead::Failed;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return PlainRead::Ok;
}

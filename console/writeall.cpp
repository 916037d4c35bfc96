/*
 * Advances data and size by what each write took; a size of 0 succeeds without a call, leaving
 * errno alone.
 */
#include "console/writeall.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // no progress: give up rather than spin
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

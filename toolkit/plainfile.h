// Files read as data must be plain files: a pipe nobody writes to, or a
// device that never ends, would hang the editor.
#pragma once
#include <cstddef>
#include <string>

// The file opened for reading, or -1 when it cannot be opened or is no plain
// file (a directory, a pipe, a device). Opening does not block, so a pipe is
// seen for what it is before anything waits on it; the descriptor returned
// blocks again.
int OpenPlainFile(const std::string& path);

enum class PlainRead { Ok, CannotOpen, Failed };
// The bytes of a plain file; reading stops once `limit` bytes are in, so
// what lies further on may be missing.
// Why `path` cannot be read as a file where "not found" would mislead: "Not a
// regular file" (a directory, a pipe, a device), "Permission denied"; ""
// when it is missing or readable.
std::string ReadCause(const std::string& path);
PlainRead ReadPlainFile(const std::string& path, size_t limit, std::string& bytes);

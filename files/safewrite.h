// Replacing a file without ever losing it: the new bytes go to a temporary
// file beside it, are flushed to disk and renamed over it, so the path holds
// either its old contents or all the new ones.
#pragma once
#include <string>

enum class WriteOutcome { Written, CannotCreate, Failed };

// CannotCreate: the path is a directory, a file we may not write, or its
// directory takes no new file. Failed: the writing went wrong (`error` says
// how) and nothing is left behind. A symbolic link is followed; a pipe or a
// device takes the bytes in place, since renaming over it would replace it.
WriteOutcome WriteFileReplacing(const std::string& path, const std::string& bytes,
                                std::string& error);

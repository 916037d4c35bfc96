// Replacing a file without ever losing it: the new bytes go to a file beside
// it that has no name yet (or a temporary `.talvor-PID-*` one, removed by a
// later save once that process is gone), are flushed to disk and renamed over
// it, so the path holds either its old contents or all the new ones.
#pragma once
#include <string>

enum class WriteOutcome { Written, CannotCreate, Failed };

// CannotCreate: the path is a directory, a file we may not write, or its
// directory takes no new file; `error` names the cause ("Directory is not
// writable", "Read-only file system", "Not a regular file", "Permission
// denied", a link not followed or into a missing directory), or is empty where
// the name itself is no good (a missing directory, a link loop). Failed: the writing went wrong
// (`error` says how) and the old contents are kept.
// Symbolic links are followed and kept, a dangling one creates its target. A
// file with other hard links is written in place, each name seeing the new
// bytes, after a copy of its old contents (NAME.talvor-old-*) is on disk; the
// copy is removed afterwards, and after a crash in between by a later save. A pipe or a
// device takes the bytes in place, since renaming over it would replace it.
// With `mayReplace` false the name must be new, and stays so to the end: a
// name taken meanwhile, even in the instant before the new file gets it, is
// left alone (Failed, errno EEXIST).
// What dead processes left in `dir`: temporary files go; an old copy goes once
// the file it belongs to holds either the whole new bytes or, when the write
// in place was cut, its old contents again. Every save runs it for its
// directory, the editor at start for the working directory.
void RemoveLeftovers(const std::string& dir);

WriteOutcome WriteFileReplacing(const std::string& path, const std::string& bytes,
                                std::string& error, bool mayReplace = true);

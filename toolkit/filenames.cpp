/*
 * Path helpers that work on the text alone, except Exists, which asks the file system.
 */
#include "toolkit/filenames.h"

#include <sys/stat.h>

#include <algorithm>

#include "dialogs/strings.h"

std::string SlashSeparators(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

std::string NormalizeTypedName(const std::string& typed) { return SlashSeparators(TrimRight(typed)); }

// A path ending in a slash has an empty file part: a/b/ gives nothing, a/b gives b.
std::string FilePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& path) { return FilePart(path).find('.') != std::string::npos; }

bool EndsWithSeparator(const std::string& path) { return !path.empty() && path.back() == '/'; }

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// lstat looks at a link itself; any failure counts as absent.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

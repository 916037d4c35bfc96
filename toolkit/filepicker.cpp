#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/cp437.h"
#include "toolkit/filenames.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

namespace {

std::vector<std::string> shownNames;

std::string ShownName(int32_t item) {
  if (item < 1 || item > static_cast<int32_t>(shownNames.size())) return "";
  return shownNames[item - 1];
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Only * and ? are wildcards here: a bracket in a name is an ordinary character.
std::string FnmatchPattern(const std::string& pattern) {
  std::string out;
  for (char c : pattern) {
    if (c == '[' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

// "" for a name without a dot; otherwise the dot and what follows the last one.
std::string Extension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
}

std::string Stem(const std::string& name) { return name.substr(0, name.size() - Extension(name).size()); }

bool SortsBefore(const std::string& a, const std::string& b) {
  const std::string la = Lower(a), lb = Lower(b);
  return la != lb ? la < lb : a < b;
}

// The directory above `dir` ("" is the working one), written as the user
// would: "a/b/" gives "a/", "a/" gives "", "" and "../" go on to "../../".
std::string ParentOf(const std::string& dir) {
  if (dir == "/") return dir;
  const std::string inner = dir.empty() ? "" : dir.substr(0, dir.size() - 1);
  const std::string last = FilePart(inner);
  if (dir.empty() || last == "..") return dir + "../";
  if (last == ".") return inner.substr(0, inner.size() - 1) + "../";
  return inner.substr(0, inner.size() - last.size());
}

struct Listing {
  std::vector<std::string> files;  // matching regular files, sorted
  std::vector<std::string> dirs;   // ".." (but at the root), then the sub-directories, sorted
};

Listing ListDirectory(const std::string& dir, const std::string& fnPattern) {
  Listing l;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir),
                                         ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (it->is_directory(typeEc)) {
      // Hidden directories stay hidden, as hidden files do.
      if (name[0] != '.') l.dirs.push_back(name);
      continue;
    }
    if (!it->is_regular_file(typeEc)) continue;
    if (fnmatch(fnPattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) l.files.push_back(name);
  }
  std::sort(l.files.begin(), l.files.end(), SortsBefore);
  std::sort(l.dirs.begin(), l.dirs.end(), SortsBefore);
  if (dir != "/") l.dirs.insert(l.dirs.begin(), "..");
  return l;
}

}  // namespace

// Directories come first, each shown with "/" after its name, but the list
// opens on the first file: Enter at once still picks a file.
std::string PickFile(const std::string& mask) {
  // Option words stand at the end, after the pattern; a directory may hold blanks.
  std::string path = mask;
  bool noExtension = false;
  for (;;) {
    size_t end = path.find_last_not_of(' ');
    path.erase(end == std::string::npos ? 0 : end + 1);
    size_t blank = path.rfind(' ');
    if (blank == std::string::npos || Lower(path.substr(blank + 1)) != "noextension") break;
    noExtension = true;
    path.erase(blank);
  }
  path.erase(0, std::min(path.size(), path.find_first_not_of(' ')));
  path = SlashSeparators(path);

  std::string pattern = FilePart(path);
  std::string dir = path.substr(0, path.size() - pattern.size());
  if (pattern.empty()) pattern = "*";
  const std::string fnPattern = FnmatchPattern(pattern);
  const std::string patternExt = Extension(pattern);

  Listing l = ListDirectory(dir, fnPattern);
  // Nothing to pick and nowhere to go down: the caller hears so at once.
  if (l.files.empty() && l.dirs.size() <= 1) {
    ToolkitErrorCode = kNoFilesMatched;
    ReportToolkitError("No files found");
    return "";
  }
  ToolkitErrorCode = 0;

  int32_t start = 0;  // 0: the first file
  for (;;) {
    shownNames.clear();
    int widest = 0;
    // Names on disk are UTF-8; the list draws code page 437 cells.
    for (const std::string& n : l.dirs) shownNames.push_back(Utf8ToCp437(n) + "/");
    for (const std::string& n : l.files) shownNames.push_back(Utf8ToCp437(noExtension ? Stem(n) : n));
    for (const std::string& n : shownNames) widest = std::max(widest, static_cast<int>(n.size()));
    const int32_t dirs = static_cast<int32_t>(l.dirs.size());
    const int32_t firstFile = l.files.empty() ? 1 : dirs + 1;
    const PickLayout at = LayOutPickWindow(CurrentPickWindow, widest + 1);
    const int32_t chosen = RunPickList(CurrentPickWindow, at, ShownName, 1,
                                       static_cast<int32_t>(shownNames.size()),
                                       start ? start : firstFile, nullptr, start ? 0 : firstFile);
    if (chosen < 1) return "";
    if (chosen <= dirs) {
      const std::string sub = l.dirs[static_cast<size_t>(chosen - 1)];
      const std::string from = FilePart(dir.empty() ? "" : dir.substr(0, dir.size() - 1));
      dir = sub == ".." ? ParentOf(dir) : dir + sub + "/";
      l = ListDirectory(dir, fnPattern);
      // Back up, the bar stands on the directory just left.
      start = 0;
      const auto it = std::find(l.dirs.begin(), l.dirs.end(), from);
      if (sub == ".." && it != l.dirs.end()) start = 1 + static_cast<int32_t>(it - l.dirs.begin());
      continue;
    }
    const std::string& name = l.files[static_cast<size_t>(chosen - dirs - 1)];
    if (!noExtension) return dir + name;
    // The pattern's extension goes back on; a wildcard extension cannot, so the
    // file's own is used then.
    const std::string ext = patternExt.empty() || HasWildcard(patternExt) ? Extension(name) : patternExt;
    return dir + Stem(name) + ext;
  }
}

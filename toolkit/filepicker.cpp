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

// Directories in a path may hold wildcards too, as the shell reads them: each
// step with one stands for every directory there that it matches (hidden ones
// only for a step that starts with a dot). "" is the working directory.
std::vector<std::string> ExpandDirectories(const std::string& dir) {
  std::vector<std::string> found = {dir.rfind('/', 0) == 0 ? "/" : ""};
  size_t pos = found[0].size();
  while (pos < dir.size()) {
    const size_t slash = dir.find('/', pos);
    const std::string step = dir.substr(pos, slash - pos);
    pos = slash == std::string::npos ? dir.size() : slash + 1;
    if (step.empty()) continue;
    std::vector<std::string> next;
    for (const std::string& base : found) {
      if (!HasWildcard(step)) {
        next.push_back(base + step + "/");
        continue;
      }
      std::vector<std::string> subs;
      std::error_code ec;
      std::filesystem::directory_iterator it(base.empty() ? "." : base, ec);
      for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_directory(typeEc)) subs.push_back(it->path().filename().string());
      }
      std::sort(subs.begin(), subs.end(), SortsBefore);
      const std::string fnStep = FnmatchPattern(step);
      for (const std::string& sub : subs)
        if (fnmatch(fnStep.c_str(), sub.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0)
          next.push_back(base + sub + "/");
    }
    found = std::move(next);
  }
  return found;
}

// One line of the list: what it shows and what choosing it gives (a
// directory to go into, or the file's path).
struct Entry {
  std::string shown, path;
  bool isDir;
};

}  // namespace

// Directories come first, each shown with "/" after its name, but the list
// opens on the first file: Enter at once still picks a file. Files from more
// than one directory (a wildcard in the directory, or `moreDirs` beside the
// working one) are all listed, a name only once: where it is found first.
std::string PickFileAmong(const std::string& mask, const std::vector<std::string>& moreDirs) {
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
  const std::string typedDir = path.substr(0, path.size() - pattern.size());
  if (pattern.empty()) pattern = "*";
  const std::string fnPattern = FnmatchPattern(pattern);
  const std::string patternExt = Extension(pattern);

  std::vector<std::string> dirs = ExpandDirectories(typedDir);
  // The working directory's own listing goes first; the others add their files.
  if (typedDir.empty())
    for (const std::string& d : moreDirs) dirs.push_back(d);

  auto entriesOf = [&](const std::vector<std::string>& from) {
    std::vector<Entry> e;
    std::vector<Entry> files;
    auto shownFile = [&](const std::string& n) { return Utf8ToCp437(noExtension ? Stem(n) : n); };
    if (from.size() == 1 || typedDir.empty()) {
      // One directory to walk in (the working one, when `moreDirs` add
      // files): its sub-directories and ".." first.
      const Listing l = ListDirectory(from[0], fnPattern);
      for (const std::string& d : l.dirs)
        e.push_back({Utf8ToCp437(d) + "/", d == ".." ? ParentOf(from[0]) : from[0] + d + "/", true});
      for (const std::string& f : l.files) files.push_back({shownFile(f), from[0] + f, false});
      for (size_t i = 1; i < from.size(); ++i)
        for (const std::string& f : ListDirectory(from[i], fnPattern).files) {
          const std::string shown = shownFile(f);
          if (std::none_of(files.begin(), files.end(), [&](const Entry& x) { return x.shown == shown; }))
            files.push_back({shown, from[i] + f, false});
        }
    } else {
      // Several directories that a wildcard matched: each to go into, and
      // their files under their paths.
      for (const std::string& d : from) e.push_back({Utf8ToCp437(d), d, true});
      for (const std::string& d : from)
        for (const std::string& f : ListDirectory(d, fnPattern).files)
          files.push_back({Utf8ToCp437(d) + shownFile(f), d + f, false});
    }
    e.insert(e.end(), files.begin(), files.end());
    return e;
  };

  std::vector<Entry> entries = entriesOf(dirs);
  const auto fileCount = [&] {
    return std::count_if(entries.begin(), entries.end(), [](const Entry& x) { return !x.isDir; });
  };
  // Nothing to pick and nowhere to go but up: the caller hears so at once.
  if (fileCount() == 0 &&
      std::count_if(entries.begin(), entries.end(), [](const Entry& x) { return x.isDir && x.shown != "../"; }) == 0) {
    ToolkitErrorCode = kNoFilesMatched;
    ReportToolkitError("No files found");
    return "";
  }
  ToolkitErrorCode = 0;

  int32_t start = 0;  // 0: the first file
  std::string here = dirs.size() == 1 || typedDir.empty() ? dirs[0] : "";
  for (;;) {
    shownNames.clear();
    int widest = 0;
    int32_t dirCount = 0;
    for (const Entry& x : entries) {
      shownNames.push_back(x.shown);
      widest = std::max(widest, static_cast<int>(x.shown.size()));
      dirCount += x.isDir ? 1 : 0;
    }
    const int32_t firstFile = fileCount() == 0 ? 1 : dirCount + 1;
    const PickLayout at = LayOutPickWindow(CurrentPickWindow, widest + 1);
    const int32_t chosen = RunPickList(CurrentPickWindow, at, ShownName, 1,
                                       static_cast<int32_t>(shownNames.size()),
                                       start ? start : firstFile, nullptr, start ? 0 : firstFile);
    if (chosen < 1) return "";
    const Entry picked = entries[static_cast<size_t>(chosen - 1)];
    if (picked.isDir) {
      const std::string from = FilePart(here.empty() ? "" : here.substr(0, here.size() - 1));
      const bool up = picked.shown == "../";
      here = picked.path;
      entries = entriesOf({here});
      // Back up, the bar stands on the directory just left.
      start = 0;
      if (up)
        for (size_t i = 0; i < entries.size(); ++i)
          if (entries[i].isDir && entries[i].shown == Utf8ToCp437(from) + "/") start = static_cast<int32_t>(i) + 1;
      continue;
    }
    if (!noExtension) return picked.path;
    // The pattern's extension goes back on; a wildcard extension cannot, so the
    // file's own is used then.
    const std::string name = FilePart(picked.path);
    const std::string ext = patternExt.empty() || HasWildcard(patternExt) ? Extension(name) : patternExt;
    return picked.path.substr(0, picked.path.size() - name.size()) + Stem(name) + ext;
  }
}

std::string PickFile(const std::string& mask) { return PickFileAmong(mask, {}); }

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

}  // namespace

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
  const std::string dir = path.substr(0, path.size() - pattern.size());
  if (pattern.empty()) pattern = "*";
  const std::string fnPattern = FnmatchPattern(pattern);
  const std::string patternExt = Extension(pattern);

  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir),
                                         ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    if (fnmatch(fnPattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  if (names.empty()) {
    ToolkitErrorCode = kNoFilesMatched;
    ReportToolkitError("No files found");
    return "";
  }
  ToolkitErrorCode = 0;

  shownNames.clear();
  int widest = 0;
  for (const std::string& n : names) {
    shownNames.push_back(noExtension ? Stem(n) : n);
    widest = std::max(widest, static_cast<int>(shownNames.back().size()));
  }
  const PickLayout at = LayOutPickWindow(CurrentPickWindow, widest + 1);
  const int32_t chosen =
      RunPickList(CurrentPickWindow, at, ShownName, 1, static_cast<int32_t>(names.size()), 1, nullptr);
  if (chosen < 1) return "";
  const std::string& name = names[chosen - 1];
  if (!noExtension) return dir + name;
  // The pattern's extension goes back on; a wildcard extension cannot, so the
  // file's own is used then.
  const std::string ext = patternExt.empty() || HasWildcard(patternExt) ? Extension(name) : patternExt;
  return dir + Stem(name) + ext;
}

/*
 * Turns a template name into the path to open, probing the disk on every call. TemplateFolders
 * gathers candidates in order of precedence, passing each through AddFolder, which drops absent
 * folders and repeats. FindTemplate takes the first folder holding the name, so an environment
 * folder overrides an installed one.
 */
#include "convert/templatepath.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef TALVOR_PREFIX
#define TALVOR_PREFIX "/usr/local"
#endif

namespace fs = std::filesystem;

namespace {
constexpr const char* kInstalled = "share/talvor/templates";

void AddFolder(std::vector<std::string>& out, std::string dir) {
  if (dir.empty()) return;
  if (dir.back() != '/') dir += '/';
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  // Compares the directories themselves, not their spelling: the path through "bin/../" and the
  // built-in prefix may be one folder, and the earlier spelling stays.
  for (const std::string& d : out) {
    std::error_code same;
    if (fs::equivalent(d, dir, same)) return;
  }
  out.push_back(dir);
}

std::string BinaryDir() {
  char buf[PATH_MAX];
  // readlink writes no closing zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return fs::path(std::string(buf, static_cast<size_t>(n))).parent_path().string();
}
}  // namespace

std::vector<std::string> TemplateFolders() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("TALVOR_TEMPLATES")) {
    std::string list = env;
    size_t start = 0;
    for (;;) {
      const size_t colon = list.find(':', start);
      // "a::b" yields an empty middle piece, which AddFolder ignores.
      AddFolder(out, list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  if (const std::string bin = BinaryDir(); !bin.empty()) AddFolder(out, bin + "/../" + kInstalled);
  AddFolder(out, std::string(TALVOR_PREFIX) + "/" + kInstalled);
  return out;
}

std::string FindTemplate(const std::string& name) {
  std::error_code ec;
  if (name.empty() || name.find('/') != std::string::npos || fs::exists(name, ec)) return name;
  for (const std::string& dir : TemplateFolders())
    if (fs::is_regular_file(dir + name, ec)) return dir + name;
  return name;
}

// The folders are layers, and the README's "Layout" entry is where their order is
// written: every #include in a folder may name only that folder or one listed before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path kSource = TALVOR_SOURCE_DIR;

// The `name/` entries of the README's Layout bullet, in their order.
std::vector<std::string> ReadmeLayers() {
  std::ifstream in(kSource / "README.md");
  std::string line, bullet;
  bool inBullet = false;
  while (std::getline(in, line)) {
    if (line.rfind("- Layout:", 0) == 0) inBullet = true;
    else if (inBullet && (line.empty() || line.rfind("- ", 0) == 0)) break;
    if (inBullet) bullet += line + "\n";
  }
  std::vector<std::string> layers;
  const std::regex entry("`([a-z0-9_]+)/`");
  for (std::sregex_iterator it(bullet.begin(), bullet.end(), entry), end; it != end; ++it)
    layers.push_back((*it)[1]);
  return layers;
}

bool IsSource(const fs::path& p) {
  static const std::vector<std::string> exts = {".h", ".hpp", ".cpp", ".cc"};
  return std::find(exts.begin(), exts.end(), p.extension().string()) != exts.end();
}

// Folders of the source tree that hold code of the program: not tests, benchmarks,
// builds, or templates (whose headers belong to the generated programs).
std::vector<std::string> CodeFolders() {
  std::vector<std::string> folders;
  for (const fs::directory_entry& d : fs::directory_iterator(kSource)) {
    const std::string name = d.path().filename().string();
    if (!d.is_directory() || name[0] == '.' || name == "tests" || name == "bench" || name == "templates" ||
        name.rfind("build", 0) == 0)
      continue;
    for (const fs::directory_entry& f : fs::recursive_directory_iterator(d.path()))
      if (f.is_regular_file() && IsSource(f.path())) {
        folders.push_back(name);
        break;
      }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// The folder an #include reaches, searched as the compiler does: first beside the
// including file (`dir`, relative to the source root), then from the root (-I).
std::string IncludedFolder(const fs::path& dir, const std::string& target) {
  const fs::path beside = (dir / target).lexically_normal();
  const fs::path p = fs::exists(kSource / beside) ? beside : fs::path(target).lexically_normal();
  return p.begin()->string();
}

// "where: includes X, but `b/` comes after `a/` in the README" for each include against the order.
std::vector<std::string> Violations(const std::vector<std::string>& layers) {
  std::vector<std::string> found;
  const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  for (size_t rank = 0; rank < layers.size(); ++rank) {
    const fs::path dir = kSource / layers[rank];
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& f : fs::recursive_directory_iterator(dir)) {
      if (!f.is_regular_file() || !IsSource(f.path())) continue;
      std::ifstream in(f.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        const std::string to = IncludedFolder(fs::relative(f.path().parent_path(), kSource), target);
        const auto at = std::find(layers.begin(), layers.end(), to);
        if (at == layers.end() || static_cast<size_t>(at - layers.begin()) <= rank) continue;
        found.push_back(fs::relative(f.path(), kSource).string() + ":" + std::to_string(n) +
                        " includes " + target + ", but " + to + "/ comes after " + layers[rank] +
                        "/ in the README's layer list");
      }
    }
  }
  return found;
}

TEST(Layers, EveryCodeFolderIsInTheReadmeOrderOnce) {
  const std::vector<std::string> layers = ReadmeLayers();
  ASSERT_GE(layers.size(), 2u) << "no layer list (\"- Layout:\" with `folder/` entries) in README.md";
  std::vector<std::string> sorted = layers;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
      << "a folder is listed twice in the README's layer list";
  for (const std::string& folder : CodeFolders())
    EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), folder))
        << folder << "/ holds code but has no place in the README's layer list";
}

TEST(Layers, NoIncludeRunsAgainstTheReadmeOrder) {
  const std::vector<std::string> layers = ReadmeLayers();
  ASSERT_FALSE(layers.empty());
  std::ostringstream all;
  const std::vector<std::string> found = Violations(layers);
  for (const std::string& v : found) all << v << "\n";
  EXPECT_TRUE(found.empty()) << all.str();
}

// Includes written beside the file, with ../, or through -I all reach the right folder.
TEST(Layers, IncludesResolveAsTheCompilerFindsThem) {
  EXPECT_EQ(IncludedFolder("commands", "design/model.h"), "design");
  EXPECT_EQ(IncludedFolder("commands", "common.h"), "commands");
  EXPECT_EQ(IncludedFolder("commands", "../files/safewrite.h"), "files");
  EXPECT_EQ(IncludedFolder("design", "./../design/model.h"), "design");
}
}  // namespace

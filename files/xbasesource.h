// Screens read back from xBase source: the @ ... SAY / GET / TO commands,
// CLEAR and SET COLOR of a dBASE-style program become a design. What cannot
// be placed is left out and reported, one line each. The rules are in
// doc/import.md.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "design/model.h"

struct XbaseNote {
  std::string file;
  int line = 0;
  std::string what;  // what and why, in one line
};

struct XbaseImport {
  int objects = 0;                 // objects in the design
  std::vector<XbaseNote> skipped;  // each thing left out, in source order
};

// Reads an included file: its bytes, or false with a reason ("not found").
// The importer itself opens no file, so a test or fuzzer can serve includes.
using XbaseIncludeReader = bool (*)(const std::string& path, std::string& bytes,
                                    std::string& problem);

constexpr int kIncludeDepth = 8;
// Sources larger than this are no screen's source.
constexpr size_t kXbaseSourceLimit = 8u << 20;

// An XbaseIncludeReader over the file system: plain files up to the limit.
bool ReadSourceFile(const std::string& path, std::string& bytes, std::string& problem);

// The source `bytes` of the file `name` into `design` (wiped first). Includes
// are looked for beside the file that names them.
void ImportXbaseSource(const std::string& name, const std::string& bytes,
                       XbaseIncludeReader readInclude, DesignModel& design, XbaseImport& result);

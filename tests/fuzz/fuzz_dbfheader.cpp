// The table-header reader against any bytes: it must never read past the end
// of what it is given, must need nothing beyond the header it claims, must
// give back only sane fields, and USE on the same bytes in a file must agree.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

namespace {
[[noreturn]] void Fail(const char* what, int a = 0, int b = 0) {
  std::fprintf(stderr, "fuzz_dbfheader: %s (%d, %d)\n", what, a, b);
  std::abort();
}

char tempDir[] = "/tmp/talvor-fuzz-dbf-XXXXXX";
std::string tempPath;

void RemoveTemp() {
  USE("", nullptr, 0);
  std::remove(tempPath.c_str());
  rmdir(tempDir);
}

std::string TempFile() {
  if (!mkdtemp(tempDir)) Fail("no temp directory");
  tempPath = std::string(tempDir) + "/t.dbf";
  std::atexit(RemoveTemp);
  return tempPath;
}

bool SameFields(const std::vector<TableField>& a, const std::vector<TableField>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].length != b[i].length ||
        a[i].decimals != b[i].decimals)
      return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = TempFile();
  static const bool ready = [] {
    InitToolkit();
    ToolkitErrorDisplay(false);
    return true;
  }();
  (void)ready;

  // Exactly sized copies, so any read beyond them is caught.
  std::vector<uint8_t> whole(data, data + size);
  TableHeader h;
  const int code = ParseTableHeader(whole.data(), whole.size(), size, h);

  if (code == kTableOk) {
    if (h.fields.empty() || h.fields.size() > kMaxTableFields) Fail("field count", static_cast<int>(h.fields.size()));
    if (h.headerLength > size) Fail("header beyond the data", h.headerLength, static_cast<int>(size));
    if (h.headerLength < 32 + 32 * h.fields.size() + 1) Fail("header too short for its fields", h.headerLength);
    for (const TableField& f : h.fields) {
      if (f.name.empty() || f.name.size() > 11 || f.name.find('\0') != std::string::npos) Fail("field name");
      if (f.type <= ' ' || f.type >= 0x7F) Fail("field type", f.type);
      if (f.length < 0 || f.length > 255 || f.decimals < 0 || f.decimals > 255) Fail("field size");
    }
  }

  // What USE reads: the main header, then the header as long as it says.
  size_t avail = size < 32 ? size : std::max<size_t>(32, std::min<size_t>(size, data[8] | data[9] << 8));
  std::vector<uint8_t> head(data, data + avail);
  TableHeader h2;
  const int code2 = ParseTableHeader(head.data(), head.size(), size, h2);
  if (code2 != code) Fail("header alone reads differently", code, code2);
  if (code == kTableOk && !SameFields(h.fields, h2.fields)) Fail("header alone gives other fields");

  // USE on the same bytes in a file.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    Fail("cannot write the temp file");
  }
  USE(path, nullptr, 0);
  if (ToolkitErrorCode != code) Fail("USE disagrees", code, ToolkitErrorCode);
  if (code == kTableOk) {
    if (FieldCount() != static_cast<int>(h.fields.size())) Fail("FieldCount", FieldCount());
    for (int n = 1; n <= FieldCount(); ++n)
      if (Field(n) != h.fields[n - 1].name || FieldType(n) != h.fields[n - 1].type ||
          FieldLen(n) != h.fields[n - 1].length || FieldDec(n) != h.fields[n - 1].decimals)
        Fail("USE field differs", n);
  } else if (FieldCount() != 0 || TableIsOpen()) {
    Fail("refused table left fields or an open file");
  }
  return 0;
}

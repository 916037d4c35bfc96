// The table-header reader against any bytes: it must never read past the end
// of what it is given, must need nothing beyond the header it claims, must
// give back only sane fields, and reading the same bytes from an open file
// (in memory: no disk per input) must agree.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/dbfheader.h"

namespace {
[[noreturn]] void Fail(const char* what, int a = 0, int b = 0) {
  std::fprintf(stderr, "fuzz_dbfheader: %s (%d, %d)\n", what, a, b);
  std::abort();
}

int MemoryFile() {
  const int fd = memfd_create("fuzz-dbf", MFD_CLOEXEC);
  if (fd < 0) Fail("no memory file");
  return fd;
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
  static const int file = MemoryFile();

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
      // A character field's length may take the decimals byte as its high byte.
      const int longest = f.type == 'C' ? 0xFFFF : 255;
      if (f.length < 0 || f.length > longest || f.decimals < 0 || f.decimals > 255 ||
          (f.type == 'C' && f.decimals != 0))
        Fail("field size", f.length, f.decimals);
    }
  }

  // The main header, then the header as long as it says.
  size_t avail = size < 32 ? size : std::max<size_t>(32, std::min<size_t>(size, data[8] | data[9] << 8));
  std::vector<uint8_t> head(data, data + avail);
  TableHeader h2;
  const int code2 = ParseTableHeader(head.data(), head.size(), size, h2);
  if (code2 != code) Fail("header alone reads differently", code, code2);
  if (code == kTableOk && !SameFields(h.fields, h2.fields)) Fail("header alone gives other fields");

  // The same bytes as an open file.
  if (ftruncate(file, 0) != 0 || (size && pwrite(file, data, size, 0) != static_cast<ssize_t>(size)))
    Fail("cannot fill the memory file");
  TableHeader h3;
  const int code3 = ReadTableHeader(file, h3);
  if (code3 != code) Fail("file reads differently", code, code3);
  if (code == kTableOk && !SameFields(h.fields, h3.fields)) Fail("file gives other fields");
  return 0;
}

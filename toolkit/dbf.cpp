#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/filenames.h"
#include "toolkit/plainfile.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

namespace {

constexpr size_t kMainHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr uint8_t kTerminator = 0x0D;

int openTable = -1;
TableHeader table;

// First bytes of the tables whose field descriptors are the 32-byte records
// read here: dBASE III and IV (with and without memo, the SQL variants),
// dBASE 5, FoxBASE, FoxPro and Visual FoxPro. 0x04 is also the first byte of
// the later layout with 48-byte descriptors; those fail the descriptor checks.
bool KnownLayout(uint8_t b) {
  switch (b) {
    case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63:
    case 0x7B: case 0x83: case 0x8B: case 0x8E: case 0xCB: case 0xF5: case 0xFB:
      return true;
    default:
      return false;
  }
}

bool VisualFoxPro(uint8_t b) { return b == 0x30 || b == 0x31 || b == 0x32; }

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Long(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool ReadAt(int fd, uint8_t* to, size_t count, off_t at) {
  while (count > 0) {
    ssize_t got = pread(fd, to, count, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    at += got;
    count -= static_cast<size_t>(got);
  }
  return true;
}

bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

int ParseTableHeader(const uint8_t* data, size_t avail, uint64_t fileSize, TableHeader& out) {
  out = TableHeader{};
  avail = static_cast<size_t>(std::min<uint64_t>(avail, fileSize));
  if (avail == 0 || !KnownLayout(data[0])) return kTableNotATable;
  if (avail < kMainHeader) return kTableTruncated;
  out.version = data[0];
  out.records = Long(data + 4);
  out.headerLength = Word(data + 8);
  out.recordLength = Word(data + 10);
  const size_t headerLength = out.headerLength;
  if (fileSize < headerLength || avail < headerLength) return kTableTruncated;

  size_t pos = kMainHeader;
  for (;;) {
    // The terminator, and every descriptor before it, lie inside the header.
    if (pos >= headerLength) return kTableBadHeaderLen;
    if (data[pos] == kTerminator) break;
    if (pos + kDescriptor > headerLength) return kTableBadHeaderLen;
    const uint8_t* d = data + pos;
    pos += kDescriptor;

    TableField f;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(d, 0, 11));
    f.name.assign(reinterpret_cast<const char*>(d), nul ? static_cast<size_t>(nul - d) : 11);
    f.name.erase(f.name.find_last_not_of(' ') + 1);
    f.type = static_cast<char>(d[11]);
    f.length = d[16];
    f.decimals = d[17];
    if (f.name.empty() || d[11] <= ' ' || d[11] >= 0x7F) return kTableBadField;
    // Visual FoxPro keeps hidden system columns (the null flags) among the fields.
    if (f.type == '0' || (VisualFoxPro(out.version) && (d[18] & 0x01))) continue;
    if (static_cast<int>(out.fields.size()) == kMaxTableFields) return kTableTooManyFields;
    out.fields.push_back(f);
  }
  if (out.fields.empty()) return kTableNoFields;
  return kTableOk;
}

std::string FindFileAnyCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string found = path[0] == '/' ? "/" : "";
  size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    const bool last = end == path.size();
    if (!part.empty()) {
      std::string step = found + part;
      if (!Exists(step)) {
        // Of several names that differ only in case, the first in byte order.
        DIR* dir = opendir(found.empty() ? "." : found.c_str());
        if (!dir) return path;
        std::string best;
        while (dirent* e = readdir(dir))
          if (SameIgnoringCase(part, e->d_name) && (best.empty() || best > e->d_name)) best = e->d_name;
        closedir(dir);
        if (best.empty()) return path;
        step = found + best;
      }
      found = step;
      if (!last) found += '/';
    }
    start = end + 1;
  }
  return found;
}

void CloseTable() {
  if (openTable >= 0) close(openTable);
  openTable = -1;
  table = TableHeader{};
}

bool TableIsOpen() { return openTable >= 0; }

void USE(const std::string& name, void* /*buffer*/, int /*size*/) {
  CloseTable();
  const std::string path = FindFileAnyCase(SlashSeparators(name));

  int code = kTableNotFound;
  // Not blocking on a pipe nobody writes to: that is no table.
  int fd = path.empty() ? -1 : OpenPlainFile(path);
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(fileSize, kMainHeader)));
    if (ReadAt(fd, head.data(), head.size(), 0)) {
      size_t want = head.size();
      if (head.size() == kMainHeader) want = static_cast<size_t>(std::min<uint64_t>(fileSize, Word(&head[8])));
      if (want > head.size()) {
        const size_t had = head.size();
        head.resize(want);
        if (!ReadAt(fd, head.data() + had, want - had, static_cast<off_t>(had))) head.resize(had);
      }
      code = ParseTableHeader(head.data(), head.size(), fileSize, table);
    }
  }
  if (code == kTableOk) {
    openTable = fd;
  } else {
    if (fd >= 0) close(fd);
    table = TableHeader{};
  }
  ToolkitErrorCode = code;
  if (code == kTableNotFound) ReportToolkitError("File not found");
  else if (code != kTableOk) ReportToolkitError("Not a dBASE table");
}

int FieldCount() { return static_cast<int>(table.fields.size()); }

namespace {
const TableField* FieldAt(int n) {
  if (n < 1 || n > FieldCount()) return nullptr;
  return &table.fields[n - 1];
}
}  // namespace

std::string Field(int n) {
  const TableField* f = FieldAt(n);
  return f ? f->name : "";
}
char FieldType(int n) {
  const TableField* f = FieldAt(n);
  return f ? f->type : ' ';
}
int FieldLen(int n) {
  const TableField* f = FieldAt(n);
  return f ? f->length : 0;
}
int FieldDec(int n) {
  const TableField* f = FieldAt(n);
  return f ? f->decimals : 0;
}

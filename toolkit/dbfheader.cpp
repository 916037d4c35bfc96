#include "toolkit/dbfheader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kMainHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr uint8_t kTerminator = 0x0D;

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
    // FoxPro and Clipper keep a character field's length above 255 in two
    // bytes, the decimals byte the high one; a character field has no decimals.
    if (f.type == 'C') {
      f.length = d[16] | d[17] << 8;
      f.decimals = 0;
    }
    if (f.name.empty() || d[11] <= ' ' || d[11] >= 0x7F) return kTableBadField;
    // Visual FoxPro keeps hidden system columns (the null flags) among the fields.
    if (f.type == '0' || (VisualFoxPro(out.version) && (d[18] & 0x01))) continue;
    if (static_cast<int>(out.fields.size()) == kMaxTableFields) return kTableTooManyFields;
    out.fields.push_back(f);
  }
  if (out.fields.empty()) return kTableNoFields;
  return kTableOk;
}

int ReadTableHeader(int fd, TableHeader& out) {
  out = TableHeader{};
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kTableNotFound;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(fileSize, kMainHeader)));
  if (!ReadAt(fd, head.data(), head.size(), 0)) return kTableNotFound;
  size_t want = head.size();
  if (head.size() == kMainHeader) want = static_cast<size_t>(std::min<uint64_t>(fileSize, Word(&head[8])));
  if (want > head.size()) {
    const size_t had = head.size();
    head.resize(want);
    if (!ReadAt(fd, head.data() + had, want - had, static_cast<off_t>(had))) head.resize(had);
  }
  return ParseTableHeader(head.data(), head.size(), fileSize, out);
}

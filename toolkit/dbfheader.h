// The header of a dBASE table: its main header and field descriptors, read
// from bytes or from an open file. No screen, no dialog; USE (toolkit.h) and
// F2 sit on top of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum TableError : int {
  kTableOk = 0,
  kTableNotFound = 1,     // cannot be opened, or is not a regular file
  kTableNotATable = 2,    // the first byte names no table layout we read
  kTableTruncated = 3,    // ends inside the header
  kTableBadHeaderLen = 4, // header length cannot hold the descriptors and terminator
  kTableBadField = 5,     // a descriptor with no name or an unprintable type
  kTableTooManyFields = 6,
  kTableNoFields = 7,
};

struct TableField {
  std::string name;  // as stored, up to 11 characters
  char type;
  int length;
  int decimals;
};

struct TableHeader {
  uint8_t version = 0;
  uint32_t records = 0;
  uint16_t headerLength = 0;
  uint16_t recordLength = 0;
  std::vector<TableField> fields;
};

constexpr int kMaxTableFields = 255;

// `data` holds the first `avail` bytes of a file of `fileSize` bytes; nothing
// beyond data[avail - 1] is read. ReadTableHeader passes the header (its first
// min(fileSize, header length) bytes); a whole file in memory works as well.
int ParseTableHeader(const uint8_t* data, size_t avail, uint64_t fileSize, TableHeader& out);

// The header of the open regular file `fd` (read with pread, the offset left
// alone): the main header, then as much as its header length says, and no more.
// kTableNotFound when it cannot be read.
int ReadTableHeader(int fd, TableHeader& out);

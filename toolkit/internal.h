// Inside the toolkit: the picker window shared by the pick list and the file
// picker, and the table-header parser behind USE (also driven by the tests and
// the fuzzer on byte buffers).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

// ---- picker window -----------------------------------------------------------
struct PickWindow {
  int left = 30, top = 8, right = 50, bottom = 18;  // 1-based frame corners
  int frame = 2;                                   // 1 single, anything else double
  std::string title;
  uint8_t listAttr = 0x13, barAttr = 0x0E;
};
extern PickWindow CurrentPickWindow;

// The window as drawn: corners on the screen with at least one inside row and
// column, widened for the title and for `contentWidth` item characters.
struct PickLayout {
  int left, top, right, bottom;
};
PickLayout LayOutPickWindow(const PickWindow& w, int contentWidth);

// The pick list in a laid-out window; `firstShown` (0: `first`) is the item on
// its top row at the start.
int32_t RunPickList(const PickWindow& w, const PickLayout& at, PickItemText itemText,
                    int32_t first, int32_t last, int32_t start, PickToggle toggle,
                    int32_t firstShown = 0);

// Shown when the toolkit's own error display is on.
void ReportToolkitError(const std::string& text);
void ResetPicker();

// ---- dBASE table header ------------------------------------------------------
enum TableError : int {
  kTableOk = 0,
  kTableNotFound = 1,     // cannot be opened, or is not a regular file
  kTableNotATable = 2,    // the first byte names no table layout we read
  kTableTruncated = 3,    // ends inside the header
  kTableBadHeaderLen = 4, // header length cannot hold the descriptors and terminator
  kTableBadField = 5,     // a descriptor with no name or an unprintable type
  kTableTooManyFields = 6,
  kTableNoFields = 7,
  kNoFilesMatched = 8,    // the file picker found nothing to list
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
// beyond data[avail - 1] is read. USE passes the header (its first
// min(fileSize, header length) bytes); a whole file in memory works as well.
int ParseTableHeader(const uint8_t* data, size_t avail, uint64_t fileSize, TableHeader& out);

// The file named, or, when no file has that exact name, one whose name differs
// only in case (each path step looked up without regard to case).
std::string FindFileAnyCase(const std::string& path);
void CloseTable();
// True while a table is open (kept open until the next USE).
bool TableIsOpen();

/*
 * Keeps at most one dBASE table open and answers questions about its fields. USE closes the
 * previous table, finds the file without regard to case and reads its header; on success the
 * descriptor stays open in openTable and the header in table. The field functions read only that
 * cached header, so after a failed USE or a CloseTable they find no fields.
 */
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>

#include "toolkit/filenames.h"
#include "toolkit/plainfile.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

namespace {

int openTable = -1;
TableHeader table;

bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// Walks the path step by step, and at each step an exact name wins over one that differs in case.
// With data/CUST.DBF on disk, Data/cust.dbf becomes data/CUST.DBF. When a step has no match, the
// path comes back as given.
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

  // Not blocking on a pipe nobody writes to: that is no table.
  const int fd = path.empty() ? -1 : OpenPlainFile(path);
  const int code = fd < 0 ? kTableNotFound : ReadTableHeader(fd, table);
  if (code == kTableOk) {
    openTable = fd;
  } else {
    if (fd >= 0) close(fd);
    // A header that fails partway may already have fields in it; emptying it keeps FieldCount at 0
    // while no table is open.
    table = TableHeader{};
  }
  ToolkitErrorCode = code;
  if (code == kTableNotFound) ReportToolkitError("File not found");
  else if (code != kTableOk) ReportToolkitError("Not a dBASE table");
}

int FieldCount() { return static_cast<int>(table.fields.size()); }

namespace {
// Fields count from 1; the pointer goes stale at the next USE or CloseTable.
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

#include "harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/keytable.h"
#include "console/cp437.h"
#include "console/device.h"
#include "design/editor.h"
#include "design/model.h"

std::vector<uint8_t> Keys(std::initializer_list<KeyArg> parts) {
  std::vector<uint8_t> v;
  for (const KeyArg& p : parts) v.insert(v.end(), p.bytes.begin(), p.bytes.end());
  return v;
}

Outcome RunCall(const std::function<void()>& body, const std::vector<uint8_t>& keys) {
  UseDevice(&MemoryDevice);
  MemoryDeviceSetScript(keys.data(), static_cast<int>(keys.size()));
  try {
    body();
  } catch (const ScriptEnded&) {
    return {Outcome::ScriptDry, -1};
  } catch (const ProgramEnded& e) {
    return {Outcome::Exited, e.code};
  }
  return {Outcome::Returned, -1};
}

Outcome RunProgram(const std::vector<uint8_t>& keys) {
  return RunCall([] { RunTalvor(); }, keys);
}

void FreshEditor() {
  UseDevice(&MemoryDevice);
  StartEditorWithoutBanner();
}

Outcome RunEditor(const std::vector<uint8_t>& keys) {
  FreshEditor();
  return RunMore(keys);
}

Outcome RunMore(const std::vector<uint8_t>& keys) {
  return RunCall([] { CommandLoop(); }, keys);
}

std::string ScreenRow(int row) { return TextAt(1, row, 80); }
uint8_t AttrAt(int col, int row) { return CellAt(col, row).attr; }
char CharAt(int col, int row) { return static_cast<char>(CellAt(col, row).ch); }

std::string ScreenDump() {
  std::string out;
  for (int r = 1; r <= 25; ++r) {
    char num[8];
    std::snprintf(num, sizeof num, "%2d|", r);
    out += num;
    for (int c = 1; c <= 80; ++c) out += Cp437ToUtf8(CellAt(c, r).ch);
    out += "|\n";
  }
  return out;
}

std::string Cp437(const std::string& utf8) { return Utf8ToCp437(utf8); }

bool ScreenIs(const SavedScreen& saved) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (!(CellAt(c, r) == saved.cells[r - 1][c - 1])) return false;
  return true;
}

int MarkerCount() {
  int n = 0;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (AttrAt(c, r) == 0x70) ++n;
  return n;
}

bool ShowsMessage(const std::string& text) { return ScreenRow(13).find(text) != std::string::npos; }

bool ShowsAnywhere(const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (ScreenRow(r).find(text) != std::string::npos) return true;
  return false;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> DirectoryNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ScopedWorkDir::ScopedWorkDir() {
  previous = std::filesystem::current_path().string();
  char tmpl[] = "/tmp/talvor-test-XXXXXX";
  if (!mkdtemp(tmpl) || chdir(tmpl) != 0) {
    std::perror("ScopedWorkDir");
    std::abort();
  }
  path = tmpl;
}

ScopedWorkDir::~ScopedWorkDir() {
  std::error_code ec;
  std::filesystem::current_path(previous, ec);
  std::filesystem::remove_all(path, ec);
}

std::string CheckModelInvariants() {
  uint16_t expect[26][81] = {};
  std::string err;
  auto fail = [&](const std::string& s) {
    if (err.empty()) err = s;
  };
  for (int s = 1; s <= kMaxObjects; ++s) {
    const ScreenObject& o = ObjectTable[s];
    if (!o.InUse) continue;
    std::string id = "slot " + std::to_string(s) + ": ";
    if (o.Kind != 'B' && o.Kind != 'S' && o.Kind != 'G') fail(id + "bad kind");
    if (o.Top < 1 || o.Bottom > 25 || o.Top > o.Bottom) fail(id + "rows off the screen");
    if (o.Left < 1 || o.Right > 80) fail(id + "columns off the screen");
    if (o.Kind != 'B' && o.Top != o.Bottom) fail(id + "SAY/GET over several rows");
    if (o.Kind == 'B' && o.Left > o.Right) fail(id + "box with Left > Right");
    if (o.Kind != 'B' && o.Right + 1 < o.Left) fail(id + "Right < Left - 1");
    auto own = [&](int r, int c) {
      if (r < 1 || r > 25 || c < 1 || c > 80) return;
      if (expect[r][c] && expect[r][c] != s)
        fail(id + "overlaps slot " + std::to_string(expect[r][c]));
      expect[r][c] = static_cast<uint16_t>(s);
    };
    if (o.Kind == 'B') {
      for (int c = o.Left; c <= o.Right; ++c) own(o.Top, c), own(o.Bottom, c);
      for (int r = o.Top; r <= o.Bottom; ++r) own(r, o.Left), own(r, o.Right);
    } else {
      for (int c = o.Left; c <= o.Right; ++c) own(o.Top, c);
    }
  }
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (OccupancyMap[r][c] != expect[r][c])
        fail("map at row " + std::to_string(r) + ", column " + std::to_string(c) + " holds " +
             std::to_string(OccupancyMap[r][c]) + ", expected " + std::to_string(expect[r][c]));
  int gets = 0;
  for (int s = 1; s <= kMaxObjects; ++s)
    if (ObjectTable[s].InUse && ObjectTable[s].Kind == 'G') ++gets;
  if (GetOrder.NextPosition < 1 || GetOrder.NextPosition > kMaxObjects + 1)
    fail("NextPosition out of range");
  else if (GetOrder.NextPosition - 1 != gets)
    fail("GetOrder lists " + std::to_string(GetOrder.NextPosition - 1) + " GETs, design has " +
         std::to_string(gets));
  for (int p = 1; p < GetOrder.NextPosition && p <= kMaxObjects; ++p) {
    int s = GetOrder.Entries[p];
    if (s < 1 || s > kMaxObjects || !ObjectTable[s].InUse || ObjectTable[s].Kind != 'G')
      fail("GetOrder position " + std::to_string(p) + " is not a GET in use");
    else if (ObjectTable[s].OrderPosition != p)
      fail("GET in slot " + std::to_string(s) + " has OrderPosition " +
           std::to_string(ObjectTable[s].OrderPosition) + " at position " + std::to_string(p));
  }
  return err;
}

int ObjectsInUse() {
  int n = 0;
  for (int s = 1; s <= kMaxObjects; ++s) n += ObjectTable[s].InUse;
  return n;
}

/*
 * Runs program code on the in-memory device with a scripted list of keys and lets tests look at
 * the outcome. KeyArg pieces are joined into a script, RunCall plays it and turns the exceptions
 * that end a run into an Outcome, and the other Run functions go through RunCall. The screen and
 * the design are global and outlive a run, so RunMore carries on from them, while FreshEditor
 * starts over. The remaining helpers read cells back, make temporary folders and build table
 * headers.
 */
#include "harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/keytable.h"
#include "console/cp437.h"
#include "console/device.h"
#include "console/mouse.h"
#include "console/keymap.h"
#include "design/editor.h"
#include "design/model.h"
#include "modelcheck.h"

// Queues the bytes as terminal events and decodes until DecodeKey reports neither a key nor a
// refusal. A refused character adds no code, so the result may be shorter than the text, or empty.
KeyArg Typed(const std::string& utf8) {
  std::deque<TermEvent> events;
  for (char c : utf8) events.push_back(ByteEvent(static_cast<unsigned char>(c)));
  std::vector<KeyCode> codes;
  KeyCode k = 0;
  for (;;) {
    const Decoded d = DecodeKey(events, KeyContext{false, true}, k);
    if (d == Decoded::Key) codes.push_back(k);
    else if (d != Decoded::Refused) break;
  }
  return KeyArg(codes);
}

std::vector<KeyCode> KeyCodes(std::initializer_list<KeyArg> parts) {
  std::vector<KeyCode> v;
  for (const KeyArg& p : parts) v.insert(v.end(), p.codes.begin(), p.codes.end());
  return v;
}

std::vector<uint8_t> Keys(std::initializer_list<KeyArg> parts) {
  std::vector<uint8_t> v;
  for (KeyCode k : KeyCodes(parts)) {
    // The cast below would keep only the low byte and play another key: 0x1A0 would become 0xA0.
    if (k > 0xFF) {
      // The harness also serves the fuzzers, which have no test framework.
      std::fprintf(stderr, "key code %d in an 8-bit script: use KeyCodes\n", k);
      std::abort();
    }
    v.push_back(static_cast<uint8_t>(k));
  }
  return v;
}

// Both ways a run is cut short arrive as exceptions thrown through body: its locals are unwound,
// but global state stays as it was at that moment. An exit code is carried for Exited only.
Outcome RunCall(const std::function<void()>& body, const KeyList& keys) {
  UseDevice(&MemoryDevice);
  MemoryDeviceSetScript(keys.codes.data(), static_cast<int>(keys.codes.size()));
  try {
    body();
  } catch (const ScriptEnded&) {
    return {Outcome::ScriptDry, -1};
  } catch (const ProgramEnded& e) {
    return {Outcome::Exited, e.code};
  }
  return {Outcome::Returned, -1};
}

Outcome RunProgram(const KeyList& keys) {
  return RunCall([] { RunTalvor(); }, keys);
}

void FreshEditor() {
  UseDevice(&MemoryDevice);
  StartEditorWithoutBanner();
}

void SetMouseScript(const std::vector<MouseAt>& mice) {
  std::vector<std::pair<int, MouseEvent>> reports;
  for (const MouseAt& m : mice) {
    MouseEvent ev;
    ev.kind = static_cast<MouseEvent::Kind>(m.kind);
    ev.button = m.button;
    ev.col = m.col;
    ev.row = m.row;
    ev.ms = m.ms;
    reports.push_back({m.beforeKey, ev});
  }
  MemoryDeviceSetMouse(std::move(reports));
}

Outcome RunMoreWithMouse(const KeyList& keys, const std::vector<MouseAt>& mice) {
  SetMouseScript(mice);
  return RunMore(keys);
}

Outcome RunEditor(const KeyList& keys) {
  FreshEditor();
  return RunMore(keys);
}

Outcome RunMore(const KeyList& keys) {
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

// Attribute 0x70 is foreground 0 on background 7. Design cells in those colours are counted too.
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

namespace {
// Every folder from the root down to `dir` may be searched by anyone.
bool OthersReach(const std::filesystem::path& dir) {
  std::filesystem::path at;
  // Each prefix is checked in turn: for /a/b/c with /a/b at mode 0700 the walk fails at /a/b,
  // however open c itself is.
  for (const auto& part : std::filesystem::absolute(dir)) {
    at /= part;
    struct stat st;
    if (stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_IXOTH)) return false;
  }
  return true;
}
}  // namespace

std::string MakeTempDir(const char* prefix) {
  const char* env = std::getenv("TMPDIR");
  const std::string base = env && *env && OthersReach(env) ? env : "/tmp";
  std::string name = base + "/" + prefix + "-XXXXXX";
  // mkdtemp fills in the X characters in place, so name then holds the real path. It creates the
  // folder with mode 0700; the chmod is what lets other users in.
  if (!mkdtemp(name.data()) || chmod(name.c_str(), 0755) != 0) {
    std::perror(name.c_str());
    std::abort();
  }
  return name;
}

#ifdef TALVOR_BINARY  // not in a fuzz target
const std::string& BinaryAnyoneCanRun() {
  struct Copy {
    // Members are initialised in the order declared, so dir has to stand before path, which is
    // built from it.
    std::string dir = MakeTempDir("talvor-bin");
    std::string path = dir + "/talvor";
    Copy() {
      std::error_code ec;
      std::filesystem::copy_file(TALVOR_BINARY, path, ec);
      if (ec || chmod(path.c_str(), 0755) != 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), ec.message().c_str());
        std::abort();
      }
    }
    ~Copy() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  // Made on the first call, shared by later ones and removed at normal exit.
  static const Copy copy;
  return copy.path;
}
#endif

ScopedWorkDir::ScopedWorkDir() {
  previous = std::filesystem::current_path().string();
  path = MakeTempDir("talvor-test");
  if (chdir(path.c_str()) != 0) {
    std::perror("ScopedWorkDir");
    std::abort();
  }
}

ScopedWorkDir::~ScopedWorkDir() {
  std::error_code ec;
  // The folder is left before it is removed, and the error_code forms keep the destructor from
  // throwing.
  std::filesystem::current_path(previous, ec);
  std::filesystem::remove_all(path, ec);
}

std::string CheckModelInvariants() { return DesignModelProblem(TheDesign); }

int ObjectsInUse() {
  int n = 0;
  for (int s = 1; s <= kMaxObjects; ++s) n += ObjectTable[s].InUse;
  return n;
}

std::string TableHeaderBytes(const std::vector<TableColumn>& columns) {
  // Two columns give 32 + 64 + 1 = 97 bytes; the last one is the 0x0D after the columns.
  const size_t headerLength = 32 + 32 * columns.size() + 1;
  std::string b(32, '\0');
  b[0] = 0x03;
  b[8] = static_cast<char>(headerLength & 0xFF);
  b[9] = static_cast<char>(headerLength >> 8);
  // Each record begins with a deletion flag of one byte, so lengths 10 and 5 make a record of 16.
  int record = 1;
  for (const TableColumn& c : columns) record += c.length;
  b[10] = static_cast<char>(record & 0xFF);
  b[11] = static_cast<char>(record >> 8);
  for (const TableColumn& c : columns) {
    std::string d(32, '\0');
    // A name of at most 10 characters keeps a zero byte before the type at offset 11.
    d.replace(0, std::strlen(c.name), c.name);
    d[11] = c.type;
    d[16] = static_cast<char>(c.length & 0xFF);
    // A character length of 300 is stored as 44 and 1, since 1 * 256 + 44 = 300.
    d[17] = static_cast<char>(c.type == 'C' ? c.length >> 8 : c.decimals);
    b += d;
  }
  return b + "\x0D\x1A";
}

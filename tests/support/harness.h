// Headless harness: runs the real program (start-up, command loop, commands)
// on the in-memory device, fed from a script of keys.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"

// One element of a key script: a KeyCode, or a text typed character by
// character (each byte one 8-bit KeyCode, as ASCII text types it).
struct KeyArg {
  std::vector<KeyCode> codes;
  KeyArg(uint8_t k) : codes{k} {}
  KeyArg(char c) : codes{static_cast<uint8_t>(c)} {}
  KeyArg(int k) : codes{static_cast<KeyCode>(k)} {}
  KeyArg(const char* text) : KeyArg(std::string(text)) {}
  KeyArg(const std::string& text) {
    for (char c : text) codes.push_back(static_cast<unsigned char>(c));
  }
  explicit KeyArg(std::vector<KeyCode> k) : codes(std::move(k)) {}
};
// UTF-8 text as a terminal sends it, through the terminal's own decoder: é
// becomes its typed-character code, a character code page 437 cannot hold
// none.
KeyArg Typed(const std::string& utf8);
// Alt-Q, Alt-N or Alt-L on a design with unsaved changes: the command and N to
// "Save the changes first? (Y/N)", so the command goes on to its own steps
// without saving.
inline KeyArg DropChanges(KeyCode command) { return KeyArg(std::vector<KeyCode>{command, 'N'}); }
// A script of 8-bit codes (a wider code aborts: use KeyCodes).
std::vector<uint8_t> Keys(std::initializer_list<KeyArg> parts);
// A script of any codes.
std::vector<KeyCode> KeyCodes(std::initializer_list<KeyArg> parts);

// What the runs take: either kind of script.
struct KeyList {
  std::vector<KeyCode> codes;
  KeyList() = default;
  KeyList(std::vector<KeyCode> k) : codes(std::move(k)) {}
  KeyList(const std::vector<uint8_t>& k) : codes(k.begin(), k.end()) {}
  KeyList(std::initializer_list<KeyCode> k) : codes(k) {}
};

struct Outcome {
  enum Kind { ScriptDry, Exited, Returned } kind;
  int exitCode = -1;
  bool exited() const { return kind == Exited; }
};

// The whole program from start-up: the first key closes the banner.
Outcome RunProgram(const KeyList& keys);
// A fresh editor as after the banner (empty design, marker at 1,1), then the
// command loop on the keys.
Outcome RunEditor(const KeyList& keys);
// The command loop on the keys, continuing from the current state.
Outcome RunMore(const KeyList& keys);
// The same with mouse reports, each coming before the key at its index.
struct MouseEvent;
struct MouseAt {
  int beforeKey;
  int kind;  // MouseEvent::Kind
  int button, col, row;
  long long ms = 0;
};
Outcome RunMoreWithMouse(const KeyList& keys, const std::vector<MouseAt>& mice);
// The mouse reports for the next run of any kind (RunCall included).
void SetMouseScript(const std::vector<MouseAt>& mice);
// Any procedure with the keys as its input.
Outcome RunCall(const std::function<void()>& body, const KeyList& keys = {});
// Fresh program state as after the banner, without running anything.
void FreshEditor();

// Screen inspection (1-based column, row).
std::string ScreenRow(int row);  // 80 characters, code page 437
uint8_t AttrAt(int col, int row);
char CharAt(int col, int row);
// The screen as UTF-8 lines, for failure messages.
std::string ScreenDump();
// Code page 437 text from UTF-8 (box glyphs etc.), for readable expectations.
std::string Cp437(const std::string& utf8);
// Every cell as in the saved screen.
bool ScreenIs(const SavedScreen& saved);
// Cells shown black on light grey, as the marker is on an empty design.
int MarkerCount();
// Whether the text stands on row 13, where a centred message box shows it,
// or anywhere on the screen.
bool ShowsMessage(const std::string& text);
bool ShowsAnywhere(const std::string& text);

// A whole file's bytes, "" when it cannot be read; a file written whole.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A dBASE table of these fields and no records. A character field's length
// above 255 goes into two bytes, the decimals byte the high one, as FoxPro
// and Clipper write it.
struct TableColumn {
  const char* name;
  char type;
  int length, decimals;
};
std::string TableHeaderBytes(const std::vector<TableColumn>& columns);
// The names in a directory, hidden ones included, sorted.
std::vector<std::string> DirectoryNames(const std::string& dir);

// A new empty directory, `prefix`-XXXXXX under $TMPDIR (or /tmp when a user
// other than the owner could not reach $TMPDIR), searchable by every user so
// that a test may run the program as another; the absolute path.
std::string MakeTempDir(const char* prefix);
// The program under test at a path every user can run it from (a checkout in
// a private folder is closed to the user a test switches to).
const std::string& BinaryAnyoneCanRun();

// A fresh temporary directory, made the working directory while the object
// lives; afterwards the old one is back and the directory is removed.
struct ScopedWorkDir {
  ScopedWorkDir();
  ~ScopedWorkDir();
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
  std::string path;  // absolute, without a trailing slash
  std::string previous;
};

// "" when the design model is consistent; otherwise what is wrong.
std::string CheckModelInvariants();
// How many slots are in use.
int ObjectsInUse();

// GET lists, READ and the one-line input box.
#pragma once
#include <climits>
#include <cstdint>
#include <string>

struct GetRecord;  // owned by the list of its level until the READ ends

extern int ListLevel;
extern bool DefaultCursorAtEnd;
extern bool DefaultClearOnFirstKey;
extern bool ValidResult;

using ValidRoutine = void (*)();

int SelectGetList(int level);
void GetString(int row, int col, std::string& var, int width, const std::string& picture);
void GetNumber(int row, int col, double& var, int width, int decimals, const std::string& picture);
// A string GET `shown` cells wide holding up to `capacity` characters; it
// scrolls sideways while edited.
void GetScrollingString(int row, int col, std::string& var, int shown, int capacity);
GetRecord* LastGet();
void SetGetRange(const std::string& low, const std::string& high);
void SetGetValid(ValidRoutine routine);
// `first`: the field the READ starts in (0, the first registered).
void ReadGets(int first = 0);
// The text entered (padded to width), or the default when the user pressed Esc.
// With a capacity above the width the field scrolls and takes that many
// characters.
std::string InputBox(bool framed, int col, int row, int width, const std::string& prompt,
                     const std::string& deflt, int capacity = 0);

// What a file-name prompt takes: a path as long as the system allows.
constexpr int kFileNameCapacity = PATH_MAX - 1;
// The framed, centred file-name prompt with a 40-cell field that scrolls. The
// answer is in the system's encoding (UTF-8), as the user typed it, not in
// the code page 437 the field holds; blanks when the user pressed Esc.
std::string InputFileName(const std::string& prompt);
// The same with `offered` (UTF-8) in the field: Enter takes it, the first
// character typed replaces it, Esc still gives blanks.
std::string InputFileName(const std::string& prompt, const std::string& offered);

// Number of GETs registered on the current level (tests).
int GetCount();
// Tests: the next registration finds no memory for its record (1) or for the
// copy of its picture (2).
extern int GetMemoryFault;
void InitGetLists();

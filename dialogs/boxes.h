// Message and confirm boxes, and the colour stack that brackets every box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SavedScreen;

extern uint8_t GetEditAttr;  // attribute of the field being edited; 0 = its own

constexpr int kColorStackDepth = 10;
extern int ColorStackDepth;

void qz_PushColors();
void qz_PopColors();

// Row first for these two; -1 lets the box centre itself on row 12.
void ShowMessage(int row, int col, const std::string& text);
void MessageBox(int row, int col, const std::string& text);
// MessageBox's look without the wait: the caller saved the screen and takes
// the key (a pick that lets its first cursor key through).
void DrawMessageBox(int row, int col, const std::string& text);
// A Notice of several lines, centred, one box; a single line is a Notice.
void MessageLines(const std::vector<std::string>& lines);
// MessageBox centred on the screen, with the cursor off again afterwards as
// the editor keeps it.
void Notice(const std::string& text);
// A message of the dialogs with the cause beside it where there is one:
// "Invalid Filename (Read-only file system)"; the message alone otherwise.
std::string WithCause(const std::string& message, const std::string& cause);
// A path as messages show it: control characters escaped (\xNN), in code page 437.
std::string ShownName(const std::string& path);
// A full-screen page in the help screen's look: the colours pushed, the
// screen saved into `saved`, a filled single frame; CloseHelpFrame gives both
// back.
void OpenHelpFrame(SavedScreen& saved, int top, int left, int bottom, int right);
void CloseHelpFrame(const SavedScreen& saved);
// Column first. Returns 'Y', 'N' or 27.
uint8_t AskKey(bool framed, int col, int row, const std::string& prompt);

void InitBoxes();

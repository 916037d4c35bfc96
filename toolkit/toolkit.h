// Our own layer for the database and screen toolkit: the file picker, the
// pick list and read access to dBASE table headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"

// Error code of the last table operation: 0 on success.
extern int ToolkitErrorCode;
void InitToolkit();
// With the display off (TALVOR's choice) a failing operation only sets the code.
void ToolkitErrorDisplay(bool on);

// ---- picker and pick list ----------------------------------------------------
void SetPickColors(int listFg, int listBg, int barFg, int barBg);
// 1-based screen corners of the framed window, frame style, title.
void SetPickWindow(int left, int top, int right, int bottom, int frame, const std::string& title);
// mask: optional directory, a wildcard pattern, optionally " NOEXTENSION".
// The directory followed by the chosen name, or "" on Esc or when nothing matched.
std::string PickFile(const std::string& mask);
// The same over the working directory and, for a mask without a directory,
// the files of `moreDirs` (each ending in "/") that match, listed after the
// working directory's, a name only once.
std::string PickFileAmong(const std::string& mask, const std::vector<std::string>& moreDirs);
// ToolkitErrorCode after a PickFile that found nothing to list.
constexpr int kNoFilesMatched = 8;
using PickItemText = std::string (*)(int32_t item);
// The chosen item number on Enter, 0 on Esc.
int32_t PickList(PickItemText itemText, int32_t first, int32_t last, int32_t start);
// The pick list in which Space calls `toggle` for the item under the bar and
// moves the bar on; the item texts show the marks. Enter gives the bar's item.
using PickToggle = void (*)(int32_t item);
// `otherKey` is offered every key the list does not use (true when it took
// the key; the items are drawn again), and `footer` stands on the bottom frame.
// A click on an item toggles it as Space does.
using PickKey = bool (*)(KeyCode k);
int32_t PickListMarking(PickItemText itemText, int32_t first, int32_t last, int32_t start,
                        PickToggle toggle, PickKey otherKey = nullptr, const std::string& footer = "");
// A pick list that keeps only the items holding every word typed (without
// regard to case, in the item's text or its detail); Backspace takes a
// character back. Under the items a rule, then `detailRows` rows with the
// detail of the item under the bar, wrapped; the typed words stand on the
// bottom frame after `footer`. The chosen item on Enter or a click, 0 on Esc.
int32_t PickListFiltered(PickItemText itemText, PickItemText detail, int32_t first, int32_t last,
                         int detailRows, const std::string& footer);

// A list to read in the pick list's window: Up, Down, PgUp, PgDn, Home and
// End scroll one longer than the window, any other key or a click closes it;
// the bottom frame says so (ViewListFooter: the words for a list of `items`
// in `rows` rows, for sizing the window).
void ViewList(PickItemText itemText, int32_t first, int32_t last);
std::string ViewListFooter(int32_t items, int32_t rows);

// ---- dBASE tables --------------------------------------------------------------
// Opens the table (closing the one open before); sets ToolkitErrorCode.
void USE(const std::string& name, void* buffer, int size);
int FieldCount();
std::string Field(int n);
char FieldType(int n);
int FieldLen(int n);
int FieldDec(int n);

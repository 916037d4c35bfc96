// The design cursor, its marker (the cell's colours swapped) and PickPoint.
#pragma once
#include <cstdint>
#include <string>

#include "console/keys.h"

void MoveMarker(int col, int row);
// A command refused: the message, then the console cursor back on the design
// cursor.
void Refuse(const char* message);
void PlaceMarker(int col, int row);
// Moves the design cursor for one of the ten cursor keys; false for any other key.
bool MoveCursorByKey(KeyCode key);
// Lets the user move the design cursor until Enter or Esc; true when Esc ended it.
bool PickPoint();
// The prompt in a message box, then PickPoint. The box stays until the first
// key or click: a cursor key there already moves the cursor and a click picks
// its cell; any other key only closes the box. A button let go that is next
// in the input (the end of the drag the command loop started the command
// with) picks its cell at once, without the prompt.
bool PromptPick(const std::string& prompt);
// PromptPick for the opposite corner of a rectangle whose first corner is the
// design cursor: an outline shows the rectangle while the corner moves.
bool PromptPickCorner(const std::string& prompt);
// The same with the rectangle's fixed corner elsewhere (a box's corner moved).
bool PromptPickCornerFrom(const std::string& prompt, int col, int row);
// One of the ten keys that move the design cursor.
bool IsCursorKey(KeyCode k);
// The outline of a rectangle over the design (the marker off while it shows),
// and the design and the marker back; the command loop's drags use them too.
void ShowOutline(int col1, int row1, int col2, int row2);
void HideOutline();

struct MouseEvent;
// The design cell of a mouse report; false when it lies outside the design.
bool MouseCell(const MouseEvent& ev, int& col, int& row);

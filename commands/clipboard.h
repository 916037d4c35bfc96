// The clipboard: objects copied or cut from one design, pasted into the same
// or another one. It belongs to the session, not to a design, so it stays
// through a load and a new screen.
#pragma once
#include <vector>

#include "design/model.h"

// What was copied last, GETs in their reading order, and the upper-left cell
// of the copied objects as they stood.
struct ClipboardT {
  std::vector<ScreenObject> objects;
  int top = 0, left = 0;
};
extern ClipboardT Clipboard;

void ClearClipboard();

// Alt-W and Ctrl-X: the selection while one stands, else the object at the
// cursor. Cut takes the objects out of the design (one undo step).
void CopyToClipboard();
void CutToClipboard();
// Ctrl-V puts the clipboard's upper-left cell on the design cursor, Alt-V
// where the objects were copied from; refused as a whole when any object would
// leave the screen, land on another object or find no free slot. The pasted
// objects become the selection.
void PasteClipboard();
void PasteClipboardInPlace();

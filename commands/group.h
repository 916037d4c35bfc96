// F3 and the commands that act on the selected objects as one group.
#pragma once

// F3: a rectangle from the design cursor to a picked corner; the objects
// lying wholly inside it become the selection.
void SelectArea();
// Esc in the command loop.
void EscCommand();

// Alt-M, Alt-R, Alt-D, Alt-K: the group while a selection stands, else the
// object at the cursor.
void MoveCommand();
void CopyCommand();
void DeleteCommand();
void ObjectColorsCommand();

void MoveGroup();
void CopyGroup();
void DeleteGroup();
void RecolourGroup();

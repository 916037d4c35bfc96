// Laying out the selected objects: their edges and columns lined up, their
// rows spaced evenly, a group centred in the box around it. Each command
// moves every object it must or, where one would overlap another object or
// leave the screen, none.
#pragma once

void AlignLeftEdges();   // F7
void AlignRightEdges();  // F8
void AlignColumns();     // F9
void SpaceRowsEvenly();  // Alt-J
void CentreInBox();      // Alt-P: the selection, or the object at the cursor

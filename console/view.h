// Which of the console's 25 rows a window of fewer rows shows.
#pragma once

// The first console row (0-based) the window shows: the cursor's row is always
// in view, the open box too where both fit, and otherwise the view stays where
// it was. A box of 0..0 is no box.
int ViewTop(int windowRows, int previousTop, int cursorRow, int boxTop, int boxBottom);

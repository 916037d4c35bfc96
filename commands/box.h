// Taking a slot for a new object, and the box command.
#pragma once

// Takes the lowest free slot and makes it CurrentSlot; with none free it says
// so and returns false (CurrentSlot is then 0).
bool AllocateSlot();
// Alt-B: a box from the design cursor to a picked opposite corner.
void CreateBox();

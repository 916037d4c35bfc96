// Choosing colours by number: the screen's, those for new objects, and one object's.
#pragma once
#include <cstdint>

// Shows the sixteen colours and a sample, and changes the pair only when the
// user confirms with Y (the result tells). Numbers up to 99 are kept as typed.
bool ColorDialog(uint8_t& foreground, uint8_t& background);
// Valid routine of the dialog's two number fields: redraws the sample word.
void ShowColorSample();

void SetScreenColors();     // Alt-A
void SetNewObjectColors();  // Alt-I
void SetObjectColors();     // Alt-K

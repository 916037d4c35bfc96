// Placing a new SAY or GET at the design cursor.
#pragma once

void PlaceSay();  // Alt-S
// Alt-G with fromImport false. The table import calls it with true after its
// own AllocateSlot, having set VarName, DisplayLength, Decimals and
// DataTypeAnswer.
void PlaceGet(bool fromImport);

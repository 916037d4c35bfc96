// Editing the definition of the SAY or GET under the design cursor.
#pragma once

void EditObject();  // Alt-E

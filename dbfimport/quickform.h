// F4: a whole form from a table, one labelled GET per field.
#pragma once

void QuickForm();

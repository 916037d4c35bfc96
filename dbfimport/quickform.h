// F4: a whole form from a table, one labelled GET per field.
#pragma once
#include <string>

void QuickForm();

// For tests: whether field n (1-based, as in FieldList) is taken, and the line
// of the marking list.
extern bool FieldMarked[];
std::string MarkedItemText(int n);

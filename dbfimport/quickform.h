// F4: a whole form from a table, one labelled GET per field.
#pragma once
#include <string>

void QuickForm();

// Whether F4 writes its labels in words rather than as the field names; Tab
// in its list switches, and the choice holds for the session.
extern bool LabelsInWords;
// A field name as a label in words: CUSTNO gives "Custno:", FIRST_NAME
// "First name:".
std::string LabelInWords(const std::string& fieldName);

// The facts about the design cursor for the status line under the design
// (windows of 26 rows or more) and for F6.
#pragma once
#include <string>

#include "design/model.h"

// "Row 5, Col 12  GET N AMOUNT width 8  customer.dat *  Insert": the
// cursor, what lies under it, the file (with * when the design has changes
// no file holds), and the typing mode of the field editor.
std::string StatusFacts(const DesignModel& d, int row, int col, const std::string& file, bool changed,
                        bool overwrite);
// The same for the one design as it stands.
std::string StatusFactsNow();
// As StatusFactsNow, a long file name shortened in its middle to keep the
// facts within `width` characters where it can.
std::string StatusFactsWithin(size_t width);
// F6: the facts in a box until a key, the design untouched.
void ShowStatusFacts();

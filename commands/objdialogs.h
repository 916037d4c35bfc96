// The SAY and GET definition forms. Both work on the record in CurrentSlot,
// set Right from the entered width and return true when the user cancelled;
// registering, drawing and placing are the callers' business.
#pragma once
#include <string>

// Answers that outlive a dialog: the form shows them again next time, and
// callers hand a type letter in through DataTypeAnswer.
extern std::string SayKindAnswer;   // "S" literal or "V" variable
extern std::string DataTypeAnswer;  // one of B C D I L N R S
extern double WidthEntry;           // display length being entered
extern double DecimalsEntry;        // decimal places being entered

bool SayDialog();
bool GetDialog();

// Valid routines of the forms' fields (they set ValidResult).
void ValidSayKind();
void ValidDataType();
void ValidSayWidth();
void ValidGetWidth();

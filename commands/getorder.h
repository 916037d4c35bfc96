// The reading order of the GETs, the home cell and the start coordinates
// that the conversion takes from the design.
#pragma once
#include <cstdint>
#include <string>

void ReorderGets();                       // Alt-O
std::string GetOrderItemText(int32_t i);  // VarName of the GET at position i
void SetHome();                           // Alt-H
void SetStartCoordinates();               // Alt-Z

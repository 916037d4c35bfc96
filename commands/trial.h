// F5: the design's GETs read as the generated program would read them.
#pragma once
#include <string>

void TrialRun();

// For tests: what the last trial left in each GET, by GET order position
// (1-based), as shown in the list of values afterwards.
std::string TrialValueText(int position);

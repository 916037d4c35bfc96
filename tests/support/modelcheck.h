// The consistency a design model must keep whatever happened to it: objects
// on the screen in the shape of their kind, the grid owned as the objects say,
// the GET order listing each GET in use once. Shared by tests and fuzzers.
#pragma once
#include <string>

#include "design/model.h"

// The first problem found, or "" for a consistent model.
std::string DesignModelProblem(const DesignModel& d);

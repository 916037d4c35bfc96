#include "toolkit/toolkit.h"

int ToolkitErrorCode = 0;
namespace {
bool errorDisplay = true;
}

void InitToolkit() {
  ToolkitErrorCode = 0;
  errorDisplay = true;
}

void ToolkitErrorDisplay(bool on) { errorDisplay = on; }

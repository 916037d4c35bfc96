/*
 * Keeps the toolkit's error state and shows failure messages only while display is on.
 */
#include "toolkit/toolkit.h"

#include "dialogs/boxes.h"
#include "toolkit/internal.h"

int ToolkitErrorCode = 0;
namespace {
bool errorDisplay = true;
}

void InitToolkit() {
  ToolkitErrorCode = 0;
  errorDisplay = true;
  ResetPicker();
  CloseTable();
}

void ToolkitErrorDisplay(bool on) { errorDisplay = on; }

void ReportToolkitError(const std::string& text) {
  // The text is dropped, and ToolkitErrorCode stays untouched either way.
  if (!errorDisplay) return;
  Notice(text);
}

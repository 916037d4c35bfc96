// Shared set-up of the dialog library tests.
#pragma once
#include "console/device.h"
#include "dialogs/boxes.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "harness.h"

// The library and the console as at program start, on the in-memory device.
inline void FreshLibrary() {
  UseDevice(&MemoryDevice);
  InitLibraryErrors();
  InitConsole();
  InitBoxes();
  InitFieldEditor();
  InitGetLists();
}

// A recognisable screen to draw dialogs over.
inline void PaintBackground() {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      PutTextAt(c, r, static_cast<uint8_t>((r * 7 + c) % 128), std::string(1, static_cast<char>('a' + (r + c) % 26)));
}

// The editor state the help and command-table tests start from.
#pragma once
#include <gtest/gtest.h>

#include "builders.h"
#include "design/model.h"
#include "design/render.h"
#include "harness.h"

// A fresh editor with a yellow-on-blue box at rows 3..8, columns 1..20 and the
// design cursor moved onto the box's left edge at row 5.
inline void EditorWithABox() {
  FreshEditor();
  build::Box(1, 3, 1, 8, 20, true, 14, 1);
  ASSERT_TRUE(RegisterObject(1));
  DrawObject(1);
  RunMore(Keys({key::Down, key::Down, key::Down, key::Down}));
  ASSERT_EQ(Design.CursorRow, 5);
  ASSERT_EQ(AttrAt(1, 5), 0xE1);  // the marker: yellow on blue swapped
}

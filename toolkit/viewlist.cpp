// A list only to read: no bar; the keys that move through a list scroll one
// that is longer than its window, and any other key or a click closes it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

std::string ViewListFooter(int32_t items, int32_t rows) {
  return items > rows ? " Arrows scroll, any other key closes " : " Any key closes ";
}

void ViewList(PickItemText itemText, int32_t first, int32_t last) {
  if (!itemText || first > last) return;
  PickWindow w = CurrentPickWindow;
  // The first layout is needed for the number of rows, which decides the footer's words. The
  // second makes room for that footer; it changes only the width, so `rows` still holds.
  PickLayout at = LayOutPickWindow(w, 0);
  const int rows = at.bottom - at.top - 1;
  w.footer = ViewListFooter(last - first + 1, rows);
  at = LayOutPickWindow(w, static_cast<int>(w.footer.size()));
  const size_t inside = static_cast<size_t>(at.right - at.left - 1);
  PickUnder under;
  OpenPickWindow(under, w, at);
  // The last `top` that fills the window: items 1 to 20 in 9 rows give 12. A list that fits gets
  // `first`, so the wheel cannot move it.
  const int32_t lastTop = std::max(first, last - rows + 1);
  int32_t top = first;
  for (;;) {
    for (int i = 0; i < rows; ++i) {
      std::string text(inside, ' ');
      if (top + i <= last) {
        text = " " + itemText(top + i);
        // Longer texts are cut at the frame without dots.
        text.resize(inside, ' ');
      }
      PutTextAt(at.left + 1, at.top + 1 + i, w.listAttr, text);
    }
    DrawScrollMarks(w, at, at.top + 1, at.bottom - 1, top > first, top < lastTop);
    KeyCode k = 0;
    MouseEvent ev;
    if (!WaitKeyOrMouse(k, ev)) {
      if (ev.kind == MouseEvent::WheelUp) top = std::max(first, top - 1);
      else if (ev.kind == MouseEvent::WheelDown) top = std::min(lastTop, top + 1);
      else if (ev.kind == MouseEvent::Release) break;
      continue;
    }
    // Tested before the scroll keys, so in a list that fits, the arrows close it too, as its
    // footer says.
    if (last - first + 1 <= rows) break;
    if (k == key::Up) top = std::max(first, top - 1);
    else if (k == key::Down) top = std::min(lastTop, top + 1);
    else if (k == key::PgUp) top = std::max(first, top - rows);
    else if (k == key::PgDn) top = std::min(lastTop, top + rows);
    else if (k == key::Home) top = first;
    else if (k == key::End) top = lastTop;
    else break;
  }
  ClosePickWindow(under);
}

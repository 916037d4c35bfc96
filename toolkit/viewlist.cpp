// A list only to read: the keys that move through a pick list move its bar,
// and any other key or a click closes it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

std::string ViewListFooter(int32_t items, int32_t rows) {
  return items > rows ? " Arrows scroll, any other key closes " : " Arrows move, any other key closes ";
}

void ViewList(PickItemText itemText, int32_t first, int32_t last) {
  if (!itemText || first > last) return;
  PickWindow w = CurrentPickWindow;
  PickLayout at = LayOutPickWindow(w, 0);
  const int rows = at.bottom - at.top - 1;
  w.footer = ViewListFooter(last - first + 1, rows);
  at = LayOutPickWindow(w, static_cast<int>(w.footer.size()));
  const size_t inside = static_cast<size_t>(at.right - at.left - 1);
  SavedScreen saved;
  SaveScreen(saved);
  const uint8_t savedAttr = TextAttr;
  CursorOff();
  DrawPickFrame(w, at);
  // The bar as in every pick list, only to read by: it moves and scrolls as
  // there, and any other key closes the list.
  int32_t bar = first, top = first;
  for (;;) {
    if (bar < top) top = bar;
    if (bar >= top + rows) top = bar - rows + 1;
    for (int i = 0; i < rows; ++i) {
      std::string text(inside, ' ');
      if (top + i <= last) {
        text = " " + itemText(top + i);
        text.resize(inside, ' ');
      }
      PutTextAt(at.left + 1, at.top + 1 + i, top + i == bar ? w.barAttr : w.listAttr, text);
    }
    const char edge = (w.frame == 1 ? kSingleFrame : kDoubleFrame)[kFrameLeft];
    PutTextAt(at.right, at.top + 1, w.listAttr, std::string(1, top > first ? '\x18' : edge));
    PutTextAt(at.right, at.bottom - 1, w.listAttr, std::string(1, top + rows <= last ? '\x19' : edge));
    GotoCell(at.left + 1, at.top + 1 + static_cast<int>(bar - top));
    KeyCode k = 0;
    MouseEvent ev;
    if (!WaitKeyOrMouse(k, ev)) {
      if (ev.kind == MouseEvent::WheelUp) bar = std::max(first, bar - 1);
      else if (ev.kind == MouseEvent::WheelDown) bar = std::min(last, bar + 1);
      else if (ev.kind == MouseEvent::Release) break;
      continue;
    }
    if (k == key::Up) bar = std::max(first, bar - 1);
    else if (k == key::Down) bar = std::min(last, bar + 1);
    else if (k == key::PgUp) bar = std::max(first, bar - rows);
    else if (k == key::PgDn) bar = std::min(last, bar + rows);
    else if (k == key::Home) bar = first;
    else if (k == key::End) bar = last;
    else break;
  }
  RestoreScreen(saved);
  TextAttr = savedAttr;
  CursorOff();
}

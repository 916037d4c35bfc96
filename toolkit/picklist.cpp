/*
 * Runs the bar-driven pick list and gives the toolkit's other lists their window. The setters
 * write to the shared `CurrentPickWindow`; a list turns it into screen corners, saves the screen,
 * draws the frame, and then redraws its rows on each pass of a key and mouse loop until an item is
 * chosen or Esc is pressed. The layout used to open the window must also serve for its rows and
 * scroll marks, and every open needs a close with the same `PickUnder`, or the covered screen and
 * colour are not put back.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

PickWindow CurrentPickWindow;

void ResetPicker() { CurrentPickWindow = PickWindow{}; }

void SetPickColors(int listFg, int listBg, int barFg, int barBg) {
  // The masks keep the foreground in 0 to 15 and the background in 0 to 7, so a background of 9
  // becomes 1.
  CurrentPickWindow.listAttr = MakeAttr(listFg & 15, listBg & 7);
  CurrentPickWindow.barAttr = MakeAttr(barFg & 15, barBg & 7);
}

void SetPickWindow(int left, int top, int right, int bottom, int frame, const std::string& title) {
  CurrentPickWindow.left = left;
  CurrentPickWindow.top = top;
  CurrentPickWindow.right = right;
  CurrentPickWindow.bottom = bottom;
  CurrentPickWindow.frame = frame;
  CurrentPickWindow.title = title;
}

PickLayout LayOutPickWindow(const PickWindow& w, int contentWidth) {
  // The corners may come in either order.
  PickLayout at{std::min(w.left, w.right), std::min(w.top, w.bottom), std::max(w.left, w.right),
                std::max(w.top, w.bottom)};
  // Left and top are limited first and stop two short of the screen's edge, so the ranges for
  // right and bottom are never empty and one inside cell always remains.
  at.left = std::clamp(at.left, 1, kScreenCols - 2);
  at.right = std::clamp(at.right, at.left + 2, kScreenCols);
  at.top = std::clamp(at.top, 1, kScreenRows - 2);
  at.bottom = std::clamp(at.bottom, at.top + 2, kScreenRows);
  // A wide title pushes only the right edge out; items that still do not fit
  // may also move the left edge in, so long file names stay readable.
  const int titleWidth = static_cast<int>(w.title.size());
  // From 30 to 50 there are 19 inside columns; a title of 25 moves the right edge to 56 if the
  // screen reaches that far.
  if (titleWidth > at.right - at.left - 1) at.right = std::min(kScreenCols, at.left + titleWidth + 1);
  if (contentWidth > at.right - at.left - 1) {
    at.right = std::min(kScreenCols, at.left + contentWidth + 1);
    // The left edge moves only when the right one has run into the screen's edge. On 80 columns,
    // content of 60 starting at 30 gives right 80 and left 19.
    at.left = std::max(1, std::min(at.left, at.right - contentWidth - 1));
  }
  return at;
}

namespace {

void DrawWindow(const PickWindow& w, const PickLayout& at) {
  const std::string& f = w.frame == 1 ? kSingleFrame : kDoubleFrame;
  const int inside = at.right - at.left - 1;
  MarkBoxRows(at.top, at.bottom);
  FillRect(at.left, at.top, at.right, at.bottom, w.listAttr);
  std::string line(1, f[0]);
  line += std::string(inside, f[1]);
  line += f[2];
  PutTextAt(at.left, at.top, w.listAttr, line);
  line = std::string(1, f[6]) + std::string(inside, f[5]) + f[4];
  PutTextAt(at.left, at.bottom, w.listAttr, line);
  for (int row = at.top + 1; row < at.bottom; ++row) {
    PutTextAt(at.left, row, w.listAttr, std::string(1, f[3]));
    PutTextAt(at.right, row, w.listAttr, std::string(1, f[7]));
  }
  if (!w.footer.empty()) {
    const std::string footer = w.footer.substr(0, inside);
    PutTextAt(at.left + 1 + (inside - static_cast<int>(footer.size())) / 2, at.bottom, w.listAttr, footer);
  }
  std::string title = w.title.substr(0, inside);
  if (title.empty()) return;
  // The title gets a blank on each side only if both fit: in 19 columns a title of 17 is padded,
  // one of 18 is not.
  if (static_cast<int>(title.size()) + 2 <= inside) title = " " + title + " ";
  const int col = at.left + 1 + (inside - static_cast<int>(title.size())) / 2;
  PutTextAt(col, at.top, w.listAttr, title);
}

std::string RowText(PickItemText itemText, int64_t item, int inside) {
  std::string text = " " + itemText(static_cast<int32_t>(item));
  // Pads a short text and cuts a long one, so each row covers exactly the inside and leaves
  // nothing of the row drawn before.
  text.resize(inside, ' ');
  return text;
}

char FirstLetter(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  // A blank text gives 0, which no type-ahead key can equal.
  return i == std::string::npos ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
}

}  // namespace

int32_t RunPickList(const PickWindow& w, const PickLayout& at, PickItemText itemText, int32_t first,
                    int32_t last, int32_t start, PickToggle toggle, int32_t firstShown) {
  if (!itemText || first > last) return 0;
  PickUnder under;
  OpenPickWindow(under, w, at);
  const int inside = at.right - at.left - 1;
  // Item numbers are held in 64 bits so that adding or taking away a page near the ends of the
  // 32-bit range cannot overflow.
  const int64_t rows = at.bottom - at.top - 1;
  const int64_t lo = first, hi = last;
  int64_t bar = std::clamp<int64_t>(start, lo, hi);
  // The highest `top` that still fills the window: items 1 to 20 in 9 rows give 12. A list shorter
  // than the window stays at its first item.
  const int64_t lastTop = std::max(lo, hi - rows + 1);
  int64_t top = firstShown ? std::clamp<int64_t>(firstShown, lo, lastTop) : lo;

  int32_t result = 0;
  for (;;) {
    // Scrolls only as far as the bar needs, which also corrects a `firstShown` that would leave
    // the starting bar out of view.
    if (bar < top) top = bar;
    if (bar >= top + rows) top = bar - rows + 1;
    for (int64_t i = 0; i < rows; ++i) {
      const int64_t item = top + i;
      const int row = at.top + 1 + static_cast<int>(i);
      if (item <= hi)
        PutTextAt(at.left + 1, row, item == bar ? w.barAttr : w.listAttr, RowText(itemText, item, inside));
      else
        PutTextAt(at.left + 1, row, w.listAttr, std::string(inside, ' '));
    }
    DrawScrollMarks(w, at, at.top + 1, at.bottom - 1, top > lo, top + rows - 1 < hi);
    GotoCell(at.left + 1, at.top + 1 + static_cast<int>(bar - top));

    KeyCode k = 0;
    MouseEvent ev;
    if (!WaitKeyOrMouse(k, ev)) {
      // The wheel moves the bar; a click on an item chooses it, or in a
      // marking list marks it, as Space does, leaving the bar on it.
      if (ev.kind == MouseEvent::WheelUp) bar = std::max(lo, bar - 1);
      else if (ev.kind == MouseEvent::WheelDown) bar = std::min(hi, bar + 1);
      else if (ev.col > at.left && ev.col < at.right && ev.row > at.top && ev.row < at.bottom &&
               top + (ev.row - at.top - 1) <= hi) {
        bar = top + (ev.row - at.top - 1);
        if (ev.kind == MouseEvent::Release && toggle) {
          toggle(static_cast<int32_t>(bar));
        } else if (ev.kind == MouseEvent::Release) {
          result = static_cast<int32_t>(bar);
          break;
        }
      }
      continue;
    }
    if (k == key::Enter) {
      result = static_cast<int32_t>(bar);
      break;
    }
    if (k == key::Esc) break;
    switch (k) {
      case key::Up: bar = std::max(lo, bar - 1); break;
      case key::Down: bar = std::min(hi, bar + 1); break;
      case key::PgUp:
        // Bar and window move by the same page, so the bar keeps its screen row until an end is
        // reached. With items 1 to 20 in 9 rows, PgDn takes bar 3, top 1 to bar 12, top 10, then
        // to bar 20, top 12.
        bar = std::max(lo, bar - rows);
        top = std::max(lo, top - rows);
        break;
      case key::PgDn:
        bar = std::min(hi, bar + rows);
        top = std::min(lastTop, top + rows);
        break;
      case key::Home: bar = lo; break;
      case key::End: bar = hi; break;
      case ' ':
        if (toggle) {
          toggle(static_cast<int32_t>(bar));
          bar = std::min(hi, bar + 1);
        }
        break;
      default:
        // The other key comes before type-ahead, so a letter it takes does not also move the bar.
        if (w.otherKey && w.otherKey(k)) break;
        if (k > ' ' && k < 127) {
          // Type-ahead: the next item after the bar whose first letter is the
          // key, without regard to case, going round to the top.
          const char want = static_cast<char>(std::tolower(k));
          for (int64_t step = 1; step <= hi - lo + 1; ++step) {
            // Counts from the item after the bar and wraps: among 1 to 5 with the bar on 4, step 2
            // gives item 1. The last step is the bar's own item, so a sole match leaves it in
            // place.
            const int64_t item = lo + (bar - lo + step) % (hi - lo + 1);
            if (FirstLetter(itemText(static_cast<int32_t>(item))) == want) {
              bar = item;
              break;
            }
          }
        }
        break;
    }
  }
  ClosePickWindow(under);
  return result;
}

int32_t PickList(PickItemText itemText, int32_t first, int32_t last, int32_t start) {
  return RunPickList(CurrentPickWindow, LayOutPickWindow(CurrentPickWindow, 0), itemText, first, last,
                     start, nullptr);
}

int32_t PickListMarking(PickItemText itemText, int32_t first, int32_t last, int32_t start,
                        PickToggle toggle, PickKey otherKey, const std::string& footer) {
  // A copy, so that the footer and the extra key do not carry over to later lists.
  PickWindow w = CurrentPickWindow;
  w.otherKey = otherKey;
  w.footer = footer;
  return RunPickList(w, LayOutPickWindow(w, static_cast<int>(footer.size())), itemText, first, last,
                     start, toggle);
}

void DrawPickFrame(const PickWindow& w, const PickLayout& at) { DrawWindow(w, at); }

void OpenPickWindow(PickUnder& under, const PickWindow& w, const PickLayout& at) {
  // The screen must be saved before the window is drawn, or closing would bring back the window
  // itself.
  SaveScreen(under.screen);
  under.attr = TextAttr;
  CursorOff();
  DrawWindow(w, at);
}

void ClosePickWindow(const PickUnder& under) {
  RestoreScreen(under.screen);
  TextAttr = under.attr;
  // The cursor is not put back to its earlier state; a caller that wants it visible has to turn it
  // on.
  CursorOff();
}

void DrawScrollMarks(const PickWindow& w, const PickLayout& at, int topRow, int bottomRow, bool above,
                     bool below) {
  const char edge = (w.frame == 1 ? kSingleFrame : kDoubleFrame)[kFrameLeft];
  PutTextAt(at.right, topRow, w.listAttr, std::string(1, above ? '\x18' : edge));
  // Written after the upper mark, so on a single row the arrow down replaces the arrow up.
  if (below) PutTextAt(at.right, bottomRow, w.listAttr, "\x19");
  else if (bottomRow > topRow) PutTextAt(at.right, bottomRow, w.listAttr, std::string(1, edge));
}

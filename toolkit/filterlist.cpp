// The pick list narrowed by typing, with the detail of the item under the bar.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/mouse.h"
#include "toolkit/internal.h"
#include "toolkit/toolkit.h"

namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every blank-separated word of the filter somewhere in the text.
bool Matches(const std::string& text, const std::string& filter) {
  // An empty or all-blank filter matches everything, since no word is ever looked for. With "ab
  // cd" the words are "ab" and "cd"; the second has no blank after it, so its end is the filter's
  // size.
  const std::string hay = Lower(text);
  size_t at = 0;
  for (;;) {
    at = filter.find_first_not_of(' ', at);
    if (at == std::string::npos) return true;
    const size_t end = std::min(filter.find(' ', at), filter.size());
    if (hay.find(Lower(filter.substr(at, end - at))) == std::string::npos) return false;
    at = end;
  }
}

// The text in lines of at most `width`, broken at blanks where it can be.
std::vector<std::string> Fold(std::string rest, size_t width) {
  std::vector<std::string> lines;
  while (!rest.empty()) {
    size_t cut = rest.size();
    if (cut > width) {
      // The search starts at `width` itself because the blank is not printed: "alpha beta gamma"
      // at width 10 breaks at the blank with index 10 and gives "alpha beta" and "gamma".
      cut = rest.rfind(' ', width);
      // A word longer than the line, or a blank only at the very start, offers no useful break, so
      // the text is cut hard at the width.
      if (cut == std::string::npos || cut == 0) cut = width;
    }
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    // The blanks at the break are dropped so that the next line starts with a word; blanks at the
    // end of the text add no line of their own.
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
  }
  return lines;
}
}  // namespace

int32_t PickListFiltered(PickItemText itemText, PickItemText detail, int32_t first, int32_t last,
                         int detailRows, const std::string& footer) {
  if (!itemText || first > last) return 0;
  const PickWindow& w = CurrentPickWindow;
  const PickLayout at = LayOutPickWindow(w, 0);
  const int inside = at.right - at.left - 1;
  // The detail may take all inside rows but two, one for an item and one for the rule. With
  // corners 8 and 18 there are 9 inside rows: 3 detail rows leave 5 for items (rows 9 to 13), the
  // rule on row 14 and the detail on 15 to 17.
  detailRows = std::clamp(detailRows, 0, std::max(0, at.bottom - at.top - 3));
  const int rows = at.bottom - at.top - 1 - (detailRows ? detailRows + 1 : 0);
  const std::string& f = w.frame == 1 ? kSingleFrame : kDoubleFrame;

  PickUnder under;
  OpenPickWindow(under, w, at);
  if (detailRows) {
    // The rule between the items and the detail joins the frame.
    const int rule = at.top + 1 + rows;
    const std::string join = w.frame == 1 ? "\xC3" : "\xCC", end = w.frame == 1 ? "\xB4" : "\xB9";
    PutTextAt(at.left, rule, w.listAttr, join + std::string(static_cast<size_t>(inside), f[kFrameTop]) + end);
  }

  std::string filter;
  std::vector<int32_t> shown;
  // `bar` and `top` are positions in `shown`, not item numbers; `result` is an item number, read
  // through `shown`.
  int bar = 0, top = 0;
  int32_t result = 0;
  auto refilter = [&] {
    // The item under the bar must be read before `shown` is cleared. `bar` is a valid position
    // here, as the loop clamps it before waiting for a key.
    const int32_t was = shown.empty() ? 0 : shown[static_cast<size_t>(bar)];
    shown.clear();
    // Each change of the filter asks for the text and detail of every item again. The blank
    // between the two keeps a typed word from matching across their join.
    for (int32_t i = first; i <= last; ++i)
      if (Matches(itemText(i) + " " + (detail ? detail(i) : std::string()), filter)) shown.push_back(i);
    // The bar stays on its item while the item stays in the list.
    const auto it = std::find(shown.begin(), shown.end(), was);
    bar = it == shown.end() ? 0 : static_cast<int>(it - shown.begin());
  };
  refilter();
  for (;;) {
    const int n = static_cast<int>(shown.size());
    // The key and wheel branches move `bar` without checking its range; this line brings it back,
    // to 0 for an empty list. The window then scrolls just far enough: with 5 rows and `top` 0, a
    // bar at 7 gives `top` 3.
    bar = std::clamp(bar, 0, std::max(0, n - 1));
    if (bar < top) top = bar;
    if (bar >= top + rows) top = bar - rows + 1;
    // When the list has shrunk, `top` moves back so that no row stays blank while items lie above:
    // 12 items in 5 rows allow at most 7.
    top = std::clamp(top, 0, std::max(0, n - rows));
    for (int i = 0; i < rows; ++i) {
      const int item = top + i;
      std::string text(static_cast<size_t>(inside), ' ');
      uint8_t attr = w.listAttr;
      if (item < n) {
        text = " " + itemText(shown[static_cast<size_t>(item)]);
        // The leading blank counts towards the width: 19 columns hold 16 characters and the three
        // dots.
        if (static_cast<int>(text.size()) > inside) text = text.substr(0, static_cast<size_t>(inside - 3)) + "...";
        text.resize(static_cast<size_t>(inside), ' ');
        if (item == bar) attr = w.barAttr;
      } else if (i == 0) {
        // Reached only when the list is empty, because `top` is otherwise below `n`.
        text = std::string(" nothing holds \"") + filter + "\"";
        text.resize(static_cast<size_t>(inside), ' ');
      }
      PutTextAt(at.left + 1, at.top + 1 + i, attr, text);
    }
    DrawScrollMarks(w, at, at.top + 1, at.top + rows, top > 0, top + rows < n);
    std::vector<std::string> lines;
    // The detail is fetched anew on each redraw; lines beyond `detailRows` are not shown, and
    // unused rows are blanked.
    if (detail && n) lines = Fold(detail(shown[static_cast<size_t>(bar)]), static_cast<size_t>(inside - 2));
    for (int i = 0; i < detailRows; ++i) {
      std::string line = " " + (i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : "");
      line.resize(static_cast<size_t>(inside), ' ');
      PutTextAt(at.left + 1, at.top + rows + 2 + i, w.listAttr, line);
    }
    std::string foot = footer + filter + "_";
    // The end of the text is kept rather than its start, so the latest characters typed stay in
    // view.
    if (static_cast<int>(foot.size()) > inside - 2) foot = foot.substr(foot.size() - static_cast<size_t>(inside - 2));
    // The whole edge is drawn first, or a filter made shorter would leave old characters behind.
    PutTextAt(at.left + 1, at.bottom, w.listAttr, std::string(static_cast<size_t>(inside), f[kFrameBottom]));
    PutTextAt(at.left + 2, at.bottom, w.listAttr, foot);
    GotoCell(at.left + 1, at.top + 1 + (bar - top));

    KeyCode k = 0;
    MouseEvent ev;
    if (!WaitKeyOrMouse(k, ev)) {
      if (ev.kind == MouseEvent::WheelUp) --bar;
      else if (ev.kind == MouseEvent::WheelDown) ++bar;
      else if (ev.col > at.left && ev.col < at.right && ev.row > at.top && ev.row <= at.top + rows &&
               top + (ev.row - at.top - 1) < n) {
        // Mouse events other than the wheel move the bar to the item they are over, but only a
        // release chooses it. With the frame's top at 8 and `top` 3, screen row 10 is position 4.
        bar = top + (ev.row - at.top - 1);
        if (ev.kind == MouseEvent::Release) {
          result = shown[static_cast<size_t>(bar)];
          break;
        }
      }
      continue;
    }
    if (k == key::Esc) break;
    if (k == key::Enter) {
      // With nothing listed there is no `shown[bar]` to return, so the list stays open.
      if (n == 0) {
        Beep();
        continue;
      }
      result = shown[static_cast<size_t>(bar)];
      break;
    }
    switch (k) {
      case key::Up: --bar; break;
      case key::Down: ++bar; break;
      case key::PgUp: bar -= rows; break;
      case key::PgDn: bar += rows; break;
      case key::Home: bar = 0; break;
      case key::End: bar = n - 1; break;
      case key::Backspace:
        if (filter.empty()) Beep();
        else filter.pop_back(), refilter();
        break;
      default: {
        uint8_t ch = 0;
        // Only codes 32 to 126 are taken, up to 40 characters; any other key beeps and leaves the
        // filter alone.
        if (TypedChar(k, ch) && ch >= ' ' && ch < 127 && static_cast<int>(filter.size()) < 40) {
          filter += static_cast<char>(ch);
          refilter();
        } else {
          Beep();
        }
      }
    }
  }
  ClosePickWindow(under);
  return result;
}

/*
 * Narrows the range of allowed tops by cursor, then box, and clamps the previous top into it.
 */
#include "console/view.h"

#include <algorithm>

#include "console/console.h"

int ViewTop(int windowRows, int previousTop, int cursorRow, int boxTop, int boxBottom) {
  if (windowRows >= kScreenRows) return 0;
  const int most = kScreenRows - windowRows;
  // The tops that keep the cursor's row (1-based) in view.
  int lo = std::clamp(cursorRow - windowRows, 0, most), hi = std::clamp(cursorRow - 1, 0, most);
  if (boxTop >= 1 && boxBottom >= boxTop && boxBottom - boxTop < windowRows) {
    // Window 24, cursor 25, box 1..24: boxLo 1 exceeds boxHi 0, so the cursor wins.
    const int boxLo = std::max(lo, boxBottom - windowRows), boxHi = std::min(hi, boxTop - 1);
    if (boxLo <= boxHi) {
      lo = boxLo;
      hi = boxHi;
    }
  }
  return std::clamp(previousTop, lo, hi);
}

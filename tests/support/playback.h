// A program's output stream played back through tmux, for comparing with
// the playback terminal of vtscreen.h and with the program's own screen.
// Header only, so that the benchmarks can use it too (with tmux.cpp).
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "tmux.h"
#include "vtscreen.h"

inline char32_t DecodeGlyph(const std::string& utf8) {
  if (utf8.empty()) return U' ';
  const unsigned char b = static_cast<unsigned char>(utf8[0]);
  const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = more ? b & (0x3F >> more) : b;
  for (int k = 1; k <= more && k < static_cast<int>(utf8.size()); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[static_cast<size_t>(k)]) & 0x3F);
  return cp;
}

// The bytes played into a pane one column wider than the program's
// 80 x 25, with a mark in that column of every row afterwards: tmux then
// reports every cell of the 80, erased ones included (it leaves out the
// colours of erased cells that end a row). The cells into `shown`; false
// with `error` when tmux did not play them.
inline bool PlayInTmux(const std::string& stream, VtScreen& shown, std::string& error) {
  char name[] = "/tmp/talvor-stream-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    error = "mkstemp failed";
    return false;
  }
  const bool written = write(fd, stream.data(), stream.size()) == static_cast<ssize_t>(stream.size());
  close(fd);
  TmuxOptions o;
  o.cols = kScreenCols + 1;
  o.rows = kScreenRows;
  o.command = std::string("stty -opost -echo; cat ") + name +
              "; printf '\\033[0m'; r=1; while [ $r -le 25 ]; do printf '\\033[%d;81H|' $r; r=$((r+1)); done; "
              "sleep 600";
  bool ok = false;
  {
    TmuxSession s(o);
    if (!written || !s.started()) {
      error = "tmux did not start: " + s.error();
    } else if (!s.WaitUntil([](const TermScreen& scr) { return scr.At(kScreenCols + 1, kScreenRows).glyph == "|"; })) {
      error = "the stream did not play out in tmux";
    } else {
      const TermScreen scr = s.Screen();
      shown = VtScreen(kScreenRows, kScreenCols);
      for (int r = 0; r < kScreenRows; ++r)
        for (int c = 0; c < kScreenCols; ++c) {
          const TermCell& x = scr.At(c + 1, r + 1);
          VtScreen::Shown& y = shown.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
          y.glyph = DecodeGlyph(x.glyph);
          y.fg = x.fg, y.bg = x.bg, y.bold = x.bold, y.blink = x.blink, y.reverse = x.reverse;
        }
      ok = true;
    }
  }
  unlink(name);
  return ok;
}

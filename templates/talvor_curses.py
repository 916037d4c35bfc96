"""Runtime for the Python programs that templates/python-curses.tem writes.

The generated program imports this module (keep it beside the program or on
PYTHONPATH) and calls screen(), box(), text(), say() and get() once per
object, in the order TALVOR wrote them. Nothing is drawn while the program
runs: when it has run to its end, an exit handler opens the screen, draws
every object, reads the GETs in their order, closes the screen and prints
"name=value" for every GET, in reading order.

Rows and columns count from 0; colours are the 16 console colours
(backgrounds taken mod 8). Texts are code page 437, one character per byte
(chr(0) .. chr(255)), and are shown in their Unicode glyphs. Cells outside
the terminal are not drawn.

V holds every value by the design's name, as text. GETs are edited as
TALVOR's own field editor edits them; see "How the programs read GETs" in
templates/README.md.
"""
import atexit
import curses
import os
import sys

__all__ = ["V", "screen", "box", "text", "say", "get"]

V = {}
_objects = []
_screen_colours = [7, 0]

_CP437_HIGH = (
    "\u2302\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4"
    "\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7"
    "\u0192\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab"
    "\u00bb\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b"
    "\u2510\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c"
    "\u2567\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590"
    "\u2580\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5"
    "\u2229\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0"
    "\u00a0")
_CP437_LOW = (
    " \u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c"
    "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc")
_FRAMES = ("\u250c\u2510\u2500\u2502\u2514\u2518", "\u2554\u2557\u2550\u2551\u255a\u255d")
_TEMPLATE = "!#9ALXY"


# ---- the objects, as the generated program names them ------------------------

def screen(fg, bg):
    _screen_colours[:] = [fg, bg]


def box(r1, c1, r2, c2, fg, bg, double):
    _objects.append(("B", r1, c1, r2, c2, fg, bg, double))


def text(r, c, fg, bg, s):
    _objects.append(("T", r, c, fg, bg, s))


def say(type_, name, r, c, fg, bg, width, dec, picture):
    V.setdefault(name, "")
    _objects.append(("S", _Field(type_, name, r, c, fg, bg, width, dec, picture)))


def get(type_, name, r, c, fg, bg, width, dec, picture, low, high, when, valid):
    V.setdefault(name, "")
    f = _Field(type_, name, r, c, fg, bg, width, dec, picture)
    f.low, f.high, f.when, f.valid = low, high, when, valid
    _objects.append(("G", f))


# ---- drawing -----------------------------------------------------------------

_W = None
_pairs = {}


def _glyph(ch):
    o = ord(ch)
    if o >= 127:
        return _CP437_HIGH[o - 127] if o < 256 else ch
    return _CP437_LOW[o] if o < 32 else ch


# A typed character beyond ASCII as its code page 437 byte (chr(0) .. chr(255)).
_TYPED = {g: chr(i) for i, g in enumerate(_CP437_LOW) if i}
_TYPED.update({g: chr(127 + i) for i, g in enumerate(_CP437_HIGH)})


def _utf8(s):
    return "".join(_glyph(ch) for ch in s).encode("utf-8")


def _attr(fg, bg):
    fg, bg = fg % 16, bg % 8
    # Console colours come in CGA order; curses numbers red and blue the other way.
    k = lambda c: ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2)
    bold = 0
    f = k(fg)
    if fg >= 8:
        if curses.COLORS >= 16:
            f += 8
        else:
            bold = curses.A_BOLD
    key = (f, bg)
    if key not in _pairs:
        _pairs[key] = len(_pairs) + 1
        curses.init_pair(_pairs[key], f, k(bg))
    return curses.color_pair(_pairs[key]) | bold


_current = [0]


def _colour(fg, bg):
    _current[0] = _attr(fg, bg)


def _put(r, c, ch):
    lines, cols = _W.getmaxyx()
    if r < 0 or c < 0 or r >= lines or c >= cols:
        return
    # The bottom-right cell is written without moving the cursor on.
    if r == lines - 1 and c == cols - 1:
        _W.insstr(r, c, _glyph(ch), _current[0])
    else:
        _W.addstr(r, c, _glyph(ch), _current[0])


def _text(r, c, s, width=None):
    if width is not None:
        s = s[:width].ljust(width)
    for i, ch in enumerate(s):
        _put(r, c + i, ch)


def _box(r1, c1, r2, c2, fg, bg, double):
    g = _FRAMES[1 if double else 0]
    _colour(fg, bg)
    # As the designer draws: a box of one row is a line, of one column too.
    for c in range(c1, c2 + 1):
        _put(r1, c, g[2])
        _put(r2, c, g[2])
    for r in range(r1 + 1, r2):
        _put(r, c1, g[3])
        _put(r, c2, g[3])
    if r1 < r2 and c1 < c2:
        _put(r1, c1, g[0]), _put(r1, c2, g[1]), _put(r2, c1, g[4]), _put(r2, c2, g[5])
    elif c1 == c2:
        _put(r1, c1, g[3]), _put(r2, c1, g[3])


# ---- fields ------------------------------------------------------------------

def _digit(ch):
    return "0" <= ch <= "9"


def _letter(ch):
    return "A" <= ch <= "Z" or "a" <= ch <= "z"


def _upper(ch):
    return ch.upper() if "a" <= ch <= "z" else ch


def _shown(t, ch):
    if t == "!":
        return _upper(ch)
    if t == "#":
        return ch if _digit(ch) or ch in " -." else " "
    if t == "9":
        return ch if _digit(ch) or ch == " " else " "
    if t == "A":
        return ch if _letter(ch) or ch in " -." else " "
    if t == "L":
        return _upper(ch) if _upper(ch) in "TF" else " "
    if t == "Y":
        return _upper(ch) if _upper(ch) in "YN" else " "
    return ch


def _accepted(t, ch):
    if t == "!":
        return _upper(ch)
    if t == "X":
        return ch
    if t == "#":
        return ch if _digit(ch) or ch in "+-." else None
    if t == "9":
        return ch if _digit(ch) or ch == " " else None
    if t == "A":
        return ch if _letter(ch) or ch in " ,-." else None
    if t == "L":
        return _upper(ch) if _upper(ch) in "TF" else None
    if t == "Y":
        return _upper(ch) if _upper(ch) in "YN" else None
    return None


def _read_number(s):
    """A sign, digits and at most one point, with a digit somewhere; else None."""
    body = s[1:] if s[:1] in ("-", "+") else s
    if not body or body.count(".") > 1 or not all(_digit(ch) or ch == "." for ch in body):
        return None
    if not any(_digit(ch) for ch in body):
        return None
    return float(s)


def _format_number(v, pic, edit):
    if v == 0:
        v = 0.0  # never "-0"
    t = "%.15f" % v
    ip, _, fp = t.partition(".")
    out = list(pic)
    point = pic.find(".")
    k = 0
    for i in range((point if point >= 0 else len(pic)) - 1, -1, -1):
        if pic[i] not in "#9":
            continue
        if k < len(ip):
            ch = ip[len(ip) - 1 - k]
            k += 1
            if pic[i] == "9" and (ch in "+." or (ch == "-" and not edit)):
                ch = " "
            out[i] = ch
        else:
            out[i] = " "
    if point >= 0:
        k = 0
        for i in range(point + 1, len(pic)):
            if pic[i] in "#9":
                out[i] = fp[k] if k < len(fp) else " "
                k += 1
    return "".join(out)


def _number_of(t, pic):
    num = ""
    for p, ch in zip(pic, t):
        if p == "#" and (_digit(ch) or ch in "-."):
            num += ch
        elif p == "9" and _digit(ch):
            num += ch
        elif p == ".":
            num += "."
    num = num.rstrip(".")
    v = _read_number(num)
    return v if v else 0.0


def _decimals(pic):
    point = pic.find(".")
    return 0 if point < 0 else sum(1 for ch in pic[point + 1:] if ch in "#9")


class _Field:
    def __init__(self, type_, name, r, c, fg, bg, width, dec, picture):
        self.type, self.name, self.r, self.c = type_, name, r, c
        self.fg, self.bg, self.width, self.dec = fg, bg, max(0, min(width, 255)), dec
        self.low = self.high = ""
        self.when = self.valid = None
        self.numeric = type_ in ("B", "I", "N", "R")
        self.atend, self.clear, self.bwz = False, True, False
        p, w = picture, self.width
        if self.numeric:
            if p.startswith("@Z"):
                self.bwz, p = True, p[2:]
            if not p:
                p = "#" * w
                if dec > 0 and w - dec >= 1:
                    p = p[:w - dec - 1] + "." + p[w - dec:]
            elif w > 0:
                p = p[:w]  # the field keeps to the cells the design gives it
            self.pic = p
            return
        if p[:2] == "@!":
            p = "!" * w
        elif p[:2] == "@A":
            p = "A" * w
        elif p[:2] in ("@E", "@K"):
            # @K: cleared by a first character, as every field is.
            self.atend = p[1] == "E"
            p = p[3:]
        p = p[:w]
        if not p:
            p = "99/99/99" if type_ == "D" and w == 8 else "L" if type_ == "L" else "X" * w
        self.pic = p

    def show(self):
        value = V[self.name]
        _colour(self.fg, self.bg)
        if self.numeric:
            v = _read_number(value.strip()) if value else None
            if not value or (self.bwz and not v):
                out = " " * len(self.pic)
            else:
                out = _format_number(v or 0.0, self.pic, False)
        else:
            out = "".join((_shown(t, value[i]) if i < len(value) else " ") if t in _TEMPLATE else t
                          for i, t in enumerate(self.pic))
        # The design gives the field its display length, whatever the picture.
        _text(self.r, self.c, "", self.width)
        _text(self.r, self.c, out)


# ---- the field editor ----------------------------------------------------------

_overwrite = [True]
NEXT, PREV, END, ESC = range(4)


class _Visit:
    """One visit of a field; positions p are 1-based, t one character a position."""

    def __init__(self, f):
        self.f = f
        self.pic = f.pic
        self.numeric = f.numeric
        self.F, self.L = 1, 0
        for p, ch in enumerate(self.pic, 1):
            if ch in _TEMPLATE:
                if self.L == 0:
                    self.F = p
                self.L = p
        self.mask = "".join(" " if ch in _TEMPLATE else ch for ch in self.pic[:self.L])

    def pic_at(self, p):
        return self.pic[p - 1] if 1 <= p <= len(self.pic) else " "

    def tmpl(self, p):
        return self.pic_at(p) in _TEMPLATE

    def text_at(self, p):
        return self.t[p - 1] if 1 <= p <= len(self.t) else " "

    def draw(self, a, b):
        for p in range(a, b + 1):
            _put(self.f.r, self.f.c + p - 1, self.text_at(p))

    def pad_to(self, n):
        while len(self.t) < n:
            p = len(self.t) + 1
            self.t.append(" " if self.tmpl(p) else self.pic_at(p))

    def put_at(self, p, ch):
        self.pad_to(p - 1)
        if len(self.t) < p:
            self.t.append(ch)
        else:
            self.t[p - 1] = ch

    def trim(self):
        while self.t and self.t[-1] == " ":
            self.t.pop()

    def left_of(self, c):
        return next((p for p in range(c - 1, 0, -1) if self.tmpl(p)), c)

    def right_of(self, c):
        return next((p for p in range(c + 1, self.L + 1) if self.tmpl(p)), c)

    def literal_between(self, a, b):
        return next((p for p in range(a, b + 1) if not self.tmpl(p)), 0)

    def delete(self):
        if self.c > self.u or not self.tmpl(self.c):
            return
        j = self.literal_between(self.c + 1, self.L - 1) if self.c < self.L else 0
        if j:
            for p in range(self.c, min(j - 1, len(self.t)) + 1):
                self.t[p - 1] = " " if p == j - 1 else self.text_at(p + 1)
            self.draw(self.c, j - 1)
            return
        old_u = self.u
        if self.c <= len(self.t):
            del self.t[self.c - 1]
        del self.t[max(self.u - 1, 0):]
        self.u -= 1
        self.draw(self.c, min(old_u, self.L))

    def store(self, ch):
        if _overwrite[0]:
            self.put_at(self.c, ch)
            del self.t[self.L:]
            if self.c == self.u + 1:
                self.u += 1
            else:
                self.u = max(self.u, len(self.t))
            self.u = min(self.u, self.L)
            self.draw(self.c, self.c)
            if self.c < self.L:
                self.c = self.right_of(self.c)
            return
        # Insert: up to the next literal (or the end) the text moves right.
        j = self.literal_between(self.c + 1, self.L - 1)
        self.pad_to(self.c - 1)
        self.t.insert(self.c - 1, ch)
        if j and len(self.t) >= j:
            del self.t[j - 1]
        del self.t[self.L:]
        self.u = max(self.u, self.c - 1) + 1
        self.draw(self.c, j - 1 if j else min(self.L, max(self.u, len(self.t))))
        if self.c < self.L:
            self.c += 1

    def pass_literal(self, lit):
        self.put_at(self.c, lit)
        self.draw(self.c, self.c)
        if not _overwrite[0] or self.c == self.u + 1:
            self.u += 1
        self.c += 1

    def align_point(self):
        point = self.pic.find(".")
        whole = float(("%.15f" % _number_of(self.t, self.pic)).partition(".")[0])
        r = list(_format_number(whole, self.pic, True))
        for i in range(point + 1, len(r)):
            if self.pic[i] in _TEMPLATE:
                r[i] = " "
        for i, ch in enumerate(r):
            _put(self.f.r, self.f.c + i, ch)
        self.t = r[:point + 1]
        self.u = point + 1
        self.c = min(point + 2, self.L)

    def type(self, ch, first_keys):
        """True when the key is to end the visit as Enter."""
        if first_keys == 1 and self.t:
            self.t = list(self.mask)
            self.u, self.c = 0, self.F
            self.draw(1, len(self.t))
        while self.c <= self.L:
            t = self.pic_at(self.c)
            if not self.numeric:
                if t in _TEMPLATE:
                    s = _accepted(t, ch)
                    if s:
                        self.store(s)
                    return False
            elif t == "#":
                if _digit(ch) or ch == "-":
                    self.store(ch)
                elif ch == ".":
                    if "." not in self.pic:
                        return True
                    self.align_point()
                return False
            elif t == "9":
                if _digit(ch) or ch == " ":
                    self.store(ch)
                return False
            elif t in ".,":
                self.pass_literal(t)
                if ch == "." and t == ".":
                    return False
                continue
            if len(self.t) > self.L:
                return False
            self.pass_literal(t)
        self.c = min(self.c, self.L)
        return False


def _edit(f, carry):
    """Edits one GET; how it was left and the carry for the next."""
    v = _Visit(f)
    value = V[f.name]
    if not f.numeric:
        start = value
    elif not value or (f.bwz and not _read_number(value.strip())):
        start = ""
    else:
        start = _format_number(_read_number(value.strip()) or 0.0, f.pic, True)
    start = list(start.ljust(len(f.pic)))
    for i, ch in enumerate(f.pic):
        if ch not in _TEMPLATE:
            start[i] = ch
    start = "".join(start[:v.L])
    v.t = list(start.rstrip(" "))
    v.u = len(v.t)

    def start_cursor():
        v.c = max(1, min(v.u + 1 if carry else v.F, v.L))

    start_cursor()
    first_keys = 0 if f.clear else 1
    f.show()
    _colour(f.fg, f.bg)
    how = None
    while how is None:
        row, col = f.r, f.c + v.c - 1
        lines, cols = _W.getmaxyx()
        if 0 <= row < lines and 0 <= col < cols:
            _W.move(row, col)
        try:
            key = _W.get_wch()
        except curses.error:
            key = None
        except KeyboardInterrupt:
            key = "\x03"
        if first_keys < 2:
            first_keys += 1
        if key is None:
            how = ESC  # the terminal is gone
        elif key in ("\r", "\n", "\t", curses.KEY_ENTER, curses.KEY_DOWN):
            carry, how = f.atend, NEXT
        elif key in (curses.KEY_UP, curses.KEY_BTAB):
            carry, how = f.atend, PREV
        elif key in (curses.KEY_NPAGE, curses.KEY_PPAGE):
            how = END
        elif key == "\x1b":
            how = ESC
        elif key == curses.KEY_LEFT:
            v.c = v.left_of(v.c)
        elif key == curses.KEY_RIGHT:
            if v.c < v.L and (v.c <= v.u or len(v.t) < v.L - 1):
                v.c = v.right_of(v.c)
        elif key == curses.KEY_HOME:
            v.c = v.F
            v.trim()
        elif key == curses.KEY_END:
            v.trim()
            v.c = max(1, min(len(v.t) + 1, v.L))
        elif key == curses.KEY_DC:
            if v.L > 0:
                v.delete()
        elif key == curses.KEY_IC:
            _overwrite[0] = not _overwrite[0]
        elif key in (curses.KEY_BACKSPACE, "\x08", "\x7f"):
            if v.L > 0 and v.t:
                if not (v.c == v.L and len(v.t) >= v.L and v.text_at(v.c) != " "):
                    v.c = v.left_of(v.c)
                v.delete()
        elif key == "\x15":  # Ctrl-U: the text the visit started with
            v.t = list(start.rstrip(" "))
            v.u = len(v.t)
            start_cursor()
            first_keys = 0 if f.clear else 1
            _text(f.r, f.c, start)
        elif isinstance(key, str) and " " <= key <= "~" and v.L > 0:
            if v.type(key, first_keys):
                how = NEXT
        elif isinstance(key, str) and ord(key) >= 0x80:
            typed = _TYPED.get(key)
            if typed is None:
                curses.beep()  # code page 437 has no such character
            elif v.L > 0 and v.type(typed, first_keys):
                how = NEXT
    # The text goes back into the value whatever the key.
    if f.numeric:
        V[f.name] = "%.*f" % (_decimals(f.pic), _number_of(v.t, f.pic))
    else:
        v.trim()
        if not (len(value.rstrip(" ")) > len(f.pic) and v.t == list(start.rstrip(" "))):
            s = v.t[:len(f.pic)]
            s += [" " if ch in _TEMPLATE else ch for ch in f.pic[len(s):]]
            V[f.name] = "".join(s).rstrip(" ")
    f.show()
    return how, carry


# ---- the READ ------------------------------------------------------------------

def _in_range(f):
    lo, hi, value = f.low.strip(" "), f.high.strip(" "), V[f.name]
    if not f.numeric:
        return (not lo or value >= lo) and (not hi or value <= hi)
    v = _read_number(value) or 0.0
    l, h = _read_number(lo), _read_number(hi)
    if (lo and l is None) or (hi and h is None):
        return False
    return (not lo or v >= l) and (not hi or v <= h)


def _date_ok(f):
    """Empty, or a day of the calendar (month, day, year; 19yy)."""
    value, parts, cur, blank, any_digit = V[f.name], [], "", False, False
    for i, t in enumerate(f.pic):
        ch = value[i] if i < len(value) else " "
        if t not in _TEMPLATE:
            if cur:
                parts.append(cur)
            cur = ""
            continue
        if _digit(ch):
            cur += ch
            any_digit = True
        else:
            blank = True
    if cur:
        parts.append(cur)
    if not any_digit:
        return True
    if blank or len(parts) != 3:
        return False
    m, d, y = (int(p) for p in parts)
    if len(parts[2]) <= 2:
        y += 1900
    if not 1 <= m <= 12 or d < 1:
        return False
    days = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]
    if m == 2 and not (y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)):
        days = 28
    return d <= days


def _test(clause, f):
    return clause is None or bool(clause(V[f.name]))


def _read(gets):
    if not gets:
        _W.get_wch()  # nothing to read: the screen stays until a key
        return
    curses.curs_set(1)
    k, step, carry = 0, 1, False
    while 0 <= k < len(gets):
        f = gets[k]
        if not _test(f.when, f):
            k += step
            if k < 0:
                k, step = 0, 1
            continue
        carry = carry or f.atend
        how, carry = _edit(f, carry)
        if how == ESC:
            return
        if not _in_range(f) or (f.type == "D" and not _date_ok(f)) or not _test(f.valid, f):
            curses.beep()
            continue
        if how == END:
            return
        step = -1 if how == PREV else 1
        k += step


def _main(w):
    global _W
    _W = w
    curses.raw()
    curses.nonl()
    w.keypad(True)
    curses.curs_set(0)
    if curses.has_colors():
        curses.start_color()
    w.bkgd(" ", _attr(*_screen_colours))
    w.erase()
    gets = []
    for o in _objects:
        if o[0] == "B":
            _box(*o[1:])
        elif o[0] == "T":
            _colour(o[3], o[4])
            _text(o[1], o[2], o[5])
        else:
            o[1].show()
            if o[0] == "G":
                gets.append(o[1])
    w.refresh()
    _read(gets)
    return gets


def _run():
    os.environ.setdefault("ESCDELAY", "25")
    gets = curses.wrapper(_main)
    # A number is a number even where the READ never came.
    for f in gets:
        if f.numeric and not V[f.name]:
            V[f.name] = "%.*f" % (_decimals(f.pic), 0.0)
    for f in gets:
        sys.stdout.buffer.write(_utf8(f.name) + b"=" + _utf8(V[f.name]) + b"\n")
    sys.stdout.flush()


atexit.register(_run)

/* Runtime for the C programs that templates/c-ncurses.tem writes.

   A generated screen is a list of macro calls at file scope, one or a few per
   object. Each call records its object in a table, at the position it has in
   the source, before main() runs; main(), defined here, then opens the
   screen, draws every object in that order, reads the GETs in their order
   and closes the screen again. The template's header has room for only two
   lines and there is no line after the last object, so the program cannot
   close a main() of its own: that is why main() lives here.

   Build:  cc screen.c -I<this directory> -lncursesw

   Needs GCC or Clang (constructor functions and __COUNTER__) and ncursesw.

   The screen as the design has it: rows and columns count from 0, colours
   are the 16 console colours (0 black .. 15 white; backgrounds 0..7, higher
   numbers are taken mod 8, foregrounds mod 16). Literal texts are code page
   437, as the designer stores them, and are shown in their Unicode glyphs.
   Cells outside the terminal are not drawn.

   Every GET and variable SAY has a C variable, char NAME[TV_VALUE_SIZE]: the
   field's text, whatever its type. NAME is the design's name made an
   identifier (customer->PHONE is customer_PHONE); the design's own name is
   what the program shows and prints. GETs are edited as the designer's own
   field editor edits them: the picture (9 # A L X Y ! and literals; @! @A @E
   @K, and @Z for numbers), the type (B I N R are numbers with the picture's
   decimals, D a date, L a logical) and the range. Define void
   tv_setup(void) to fill the variables before the screen is drawn, and void
   tv_done(int escaped) to use them after the READ; without tv_done the
   program prints "name=value" for every GET in reading order. */
#ifndef TALVOR_NCURSES_H
#define TALVOR_NCURSES_H

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ctype.h>
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define TV_VALUE_SIZE 256
#define TV_MAX_ENTRIES 1024

struct tv_entry {
  char kind; /* B box, T text, S variable SAY, G GET, W when, V valid */
  int r1, c1, r2, c2, fg, bg, frame, width, dec;
  char type;
  const char *name, *text, *picture, *low, *high;
  char *value;
  int (*test)(void);
};

/* Indexed by the __COUNTER__ value of each call: the order of the source. */
static struct tv_entry tv_table[TV_MAX_ENTRIES];
static int tv_screen_fg = 7, tv_screen_bg = 0;
/* The GET being read, for WHEN and VALID expressions. */
static const char *tv_value = "";

void tv_setup(void) __attribute__((weak));
void tv_done(int escaped) __attribute__((weak));

#define TV_CAT_(a, b) a##b
#define TV_CAT(a, b) TV_CAT_(a, b)
#define TV_ENTRY_(n, ...)                                                        \
  __attribute__((constructor)) static void TV_CAT(tv_enter_, n)(void) {          \
    if ((n) < TV_MAX_ENTRIES) tv_table[(n)] = (struct tv_entry){__VA_ARGS__};    \
  }
#define TV_ENTRY(...) TV_ENTRY_(__COUNTER__, __VA_ARGS__)

/* Header line: the screen's own colours. */
#define TV_SCREEN(fg, bg)                                            \
  __attribute__((constructor)) static void tv_screen_colours(void) { \
    tv_screen_fg = (fg), tv_screen_bg = (bg);                        \
  }

#define TV_BOX(r1_, c1_, r2_, c2_, fg_, bg_, double_)                                   \
  TV_ENTRY(.kind = 'B', .r1 = (r1_), .c1 = (c1_), .r2 = (r2_), .c2 = (c2_), .fg = (fg_), \
           .bg = (bg_), .frame = (double_))
#define TV_TEXT(r_, c_, fg_, bg_, text_) \
  TV_ENTRY(.kind = 'T', .r1 = (r_), .c1 = (c_), .fg = (fg_), .bg = (bg_), .text = (text_))
#define TV_SAY(type_, var_, name_, r_, c_, fg_, bg_, w_, d_, pic_)                        \
  static char var_[TV_VALUE_SIZE];                                                      \
  TV_ENTRY(.kind = 'S', .type = (type_), .name = (name_), .value = var_, .r1 = (r_),      \
           .c1 = (c_), .fg = (fg_), .bg = (bg_), .width = (w_), .dec = (d_), .picture = (pic_))
#define TV_GET(type_, var_, name_, r_, c_, fg_, bg_, w_, d_, pic_, lo_, hi_)              \
  static char var_[TV_VALUE_SIZE];                                                      \
  TV_ENTRY(.kind = 'G', .type = (type_), .name = (name_), .value = var_, .r1 = (r_),      \
           .c1 = (c_), .fg = (fg_), .bg = (bg_), .width = (w_), .dec = (d_),             \
           .picture = (pic_), .low = (lo_), .high = (hi_))
/* A condition for the GET before it: WHEN decides whether the READ enters the
   field, VALID whether it may leave it. Both are C expressions; the field's
   variable and tv_value (the text being edited) can be used. */
#define TV_TEST_(n, kind_, ...)                                         \
  static int TV_CAT(tv_test_, n)(void) { return (__VA_ARGS__) ? 1 : 0; } \
  TV_ENTRY_(n, .kind = (kind_), .test = TV_CAT(tv_test_, n))
#define TV_WHEN(...) TV_TEST_(__COUNTER__, 'W', __VA_ARGS__)
#define TV_VALID(...) TV_TEST_(__COUNTER__, 'V', __VA_ARGS__)

/* ---- drawing ----------------------------------------------------------- */

static const unsigned short tv_cp437_high[129] = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB,
    0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6,
    0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC,
    0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E,
    0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

static const unsigned short tv_cp437_low[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

static wchar_t tv_glyph(unsigned char ch) {
  if (ch >= 0x7F) return (wchar_t)tv_cp437_high[ch - 0x7F];
  return ch < 0x20 ? (wchar_t)tv_cp437_low[ch] : (wchar_t)ch;
}

/* The code page 437 byte of a typed character; -1 when it has none. */
static int tv_cp437_of(wint_t wc) {
  int i;
  if (wc >= 0x20 && wc < 0x7F) return (int)wc;
  for (i = 1; i < 256; i++)
    if ((wint_t)tv_glyph((unsigned char)i) == wc && (i < 0x20 || i >= 0x7F)) return i;
  return -1;
}

/* A code page 437 text as UTF-8, as the program prints it. */
static void tv_print_utf8(const char *s) {
  for (; *s; s++) {
    const unsigned int c = (unsigned int)tv_glyph((unsigned char)*s);
    if (c < 0x80) putchar((int)c);
    else if (c < 0x800) putchar((int)(0xC0 | (c >> 6))), putchar((int)(0x80 | (c & 0x3F)));
    else
      putchar((int)(0xE0 | (c >> 12))), putchar((int)(0x80 | ((c >> 6) & 0x3F))),
          putchar((int)(0x80 | (c & 0x3F)));
  }
}

/* Console colours come in CGA order; curses numbers red and blue the other way. */
static short tv_curses_colour(int c) { return (short)(((c & 1) << 2) + (c & 2) + ((c & 4) >> 2)); }

static attr_t tv_attr;
static short tv_pair;

static void tv_colour(int fg, int bg) {
  fg = ((fg % 16) + 16) % 16;
  bg = ((bg % 8) + 8) % 8;
  short f = tv_curses_colour(fg);
  tv_attr = A_NORMAL;
  if (fg >= 8) {
    if (COLORS >= 16)
      f = (short)(f + 8);
    else
      tv_attr = A_BOLD;
  }
  tv_pair = (short)(1 + fg + 16 * bg);
  init_pair(tv_pair, f, tv_curses_colour(bg));
}

/* One cell; the bottom-right cell is written without moving the cursor on. */
static void tv_put(int r, int c, wchar_t ch) {
  if (r < 0 || c < 0 || r >= LINES || c >= COLS) return;
  wchar_t s[2] = {ch, 0};
  cchar_t cc;
  setcchar(&cc, s, tv_attr, tv_pair, NULL);
  if (r == LINES - 1 && c == COLS - 1)
    mvins_wch(r, c, &cc);
  else
    mvadd_wch(r, c, &cc);
}

static void tv_box(const struct tv_entry *e) {
  static const wchar_t sets[2][6] = {{0x250C, 0x2510, 0x2500, 0x2502, 0x2514, 0x2518},
                                     {0x2554, 0x2557, 0x2550, 0x2551, 0x255A, 0x255D}};
  const wchar_t *g = sets[e->frame ? 1 : 0];
  int r, c;
  tv_colour(e->fg, e->bg);
  /* As the designer draws: a box of one row is a line, of one column too. */
  for (c = e->c1; c <= e->c2; c++) tv_put(e->r1, c, g[2]), tv_put(e->r2, c, g[2]);
  for (r = e->r1 + 1; r < e->r2; r++) tv_put(r, e->c1, g[3]), tv_put(r, e->c2, g[3]);
  if (e->r1 < e->r2 && e->c1 < e->c2) {
    tv_put(e->r1, e->c1, g[0]), tv_put(e->r1, e->c2, g[1]);
    tv_put(e->r2, e->c1, g[4]), tv_put(e->r2, e->c2, g[5]);
  } else if (e->c1 == e->c2) {
    tv_put(e->r1, e->c1, g[3]), tv_put(e->r2, e->c1, g[3]);
  }
}

static void tv_text(int r, int c, const char *text, int width) {
  int i;
  for (i = 0; width < 0 ? text[i] != 0 : i < width; i++) {
    const unsigned char ch = (unsigned char)(i < (int)strlen(text) ? text[i] : ' ');
    tv_put(r, c + i, tv_glyph(ch));
  }
}


/* ---- fields ------------------------------------------------------------- */

/* The picture a field is edited and shown with, and its functions. */
struct tv_field {
  char pic[TV_VALUE_SIZE];
  int numeric, atend, clear, bwz;
};

static int tv_is_template(char ch) { return ch != 0 && strchr("!#9ALXY", ch) != NULL; }

static void tv_repeat(char *out, char ch, int n) {
  memset(out, ch, (size_t)n);
  out[n] = 0;
}

static void tv_field_of(const struct tv_entry *e, struct tv_field *f) {
  const char *p = e->picture ? e->picture : "";
  int w = e->width < 0 ? 0 : e->width > TV_VALUE_SIZE - 1 ? TV_VALUE_SIZE - 1 : e->width;
  f->numeric = e->type != 0 && strchr("BINR", e->type) != NULL;
  f->atend = 0, f->clear = 1, f->bwz = 0;
  if (f->numeric) {
    if (p[0] == '@' && p[1] == 'Z') f->bwz = 1, p += 2;
    if (*p) {
      snprintf(f->pic, sizeof f->pic, "%s", p);
      /* The field keeps to the cells the design gives it. */
      if (w > 0 && (int)strlen(f->pic) > w) f->pic[w] = 0;
    } else {
      tv_repeat(f->pic, '#', w);
      if (e->dec > 0 && w - e->dec >= 1) f->pic[w - e->dec - 1] = '.';
    }
    return;
  }
  snprintf(f->pic, sizeof f->pic, "%s", p);
  if (f->pic[0] == '@') {
    switch (f->pic[1]) {
      case '!': tv_repeat(f->pic, '!', w); break;
      case 'A': tv_repeat(f->pic, 'A', w); break;
      case 'E': case 'K':
        if (f->pic[1] == 'E') f->atend = 1;  /* @K: cleared by a first character, as always */
        memmove(f->pic, f->pic + (strlen(f->pic) > 3 ? 3 : strlen(f->pic)), sizeof f->pic - 3);
        break;
    }
  }
  if ((int)strlen(f->pic) > w) f->pic[w] = 0;
  if (f->pic[0] == 0) {
    if (e->type == 'D' && w == 8) snprintf(f->pic, sizeof f->pic, "99/99/99");
    else if (e->type == 'L') snprintf(f->pic, sizeof f->pic, "L");
    else tv_repeat(f->pic, 'X', w);
  }
}

static int tv_digit(char ch) { return ch >= '0' && ch <= '9'; }
static int tv_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
static char tv_upper(char ch) { return ch >= 'a' && ch <= 'z' ? (char)(ch - 32) : ch; }

/* What a template position shows of a value's character. */
static char tv_shown(char t, char ch) {
  switch (t) {
    case '!': return tv_upper(ch);
    case '#': return tv_digit(ch) || ch == ' ' || ch == '-' || ch == '.' ? ch : ' ';
    case '9': return tv_digit(ch) || ch == ' ' ? ch : ' ';
    case 'A': return tv_letter(ch) || ch == ' ' || ch == '-' || ch == '.' ? ch : ' ';
    case 'L': return tv_upper(ch) == 'T' || tv_upper(ch) == 'F' ? tv_upper(ch) : ' ';
    case 'Y': return tv_upper(ch) == 'Y' || tv_upper(ch) == 'N' ? tv_upper(ch) : ' ';
  }
  return ch;
}

/* What typing ch stores on a template position of a text field; 0: refused. */
static char tv_accepted(char t, char ch) {
  switch (t) {
    case '!': return tv_upper(ch);
    case 'X': return ch;
    case '#': return tv_digit(ch) || ch == '+' || ch == '-' || ch == '.' ? ch : 0;
    case '9': return tv_digit(ch) || ch == ' ' ? ch : 0;
    case 'A': return tv_letter(ch) || ch == ' ' || ch == ',' || ch == '-' || ch == '.' ? ch : 0;
    case 'L': return tv_upper(ch) == 'T' || tv_upper(ch) == 'F' ? tv_upper(ch) : 0;
    case 'Y': return tv_upper(ch) == 'Y' || tv_upper(ch) == 'N' ? tv_upper(ch) : 0;
  }
  return 0;
}

/* A sign, digits and at most one point, with a digit somewhere. */
static int tv_read_number(const char *s, double *v) {
  const char *p = s + (*s == '-' || *s == '+');
  int digits = 0, points = 0;
  for (; *p; p++) {
    if (tv_digit(*p)) digits++;
    else if (*p == '.' && points == 0) points++;
    else return 0;
  }
  if (digits == 0) return 0;
  *v = strtod(s, NULL);
  return 1;
}

/* The value through a numeric picture; the edit format lets a 9 show the sign. */
static void tv_format_number(double v, const char *pic, int edit, char *out) {
  char text[400];
  const char *point = strchr(pic, '.'), *dp;
  size_t i, k = 0, iplen, n = point ? (size_t)(point - pic) : strlen(pic);
  if (v == 0) v = 0; /* never "-0" */
  snprintf(text, sizeof text, "%.15f", v);
  dp = strchr(text, '.');
  iplen = dp ? (size_t)(dp - text) : strlen(text);
  strcpy(out, pic);
  for (i = n; i-- > 0;) {
    if (pic[i] != '#' && pic[i] != '9') continue;
    if (k < iplen) {
      char ch = text[iplen - 1 - k++];
      if (pic[i] == '9' && (ch == '+' || ch == '.' || (ch == '-' && !edit))) ch = ' ';
      out[i] = ch;
    } else {
      out[i] = ' ';
    }
  }
  if (point) {
    const char *fp = dp ? dp + 1 : "";
    for (k = 0, i = n + 1; pic[i]; i++)
      if (pic[i] == '#' || pic[i] == '9') out[i] = fp[k] ? fp[k++] : ' ';
  }
}

/* The number an edit text holds under its picture; 0 when it holds none. */
static double tv_number_of(const char *t, int len, const char *pic) {
  char num[TV_VALUE_SIZE + 2];
  int i, n = 0, plen = (int)strlen(pic);
  double v = 0;
  for (i = 0; i < len && i < plen; i++) {
    const char p = pic[i], ch = t[i];
    if (p == '#' && (tv_digit(ch) || ch == '-' || ch == '.')) num[n++] = ch;
    else if (p == '9' && tv_digit(ch)) num[n++] = ch;
    else if (p == '.') num[n++] = '.';
  }
  while (n > 0 && num[n - 1] == '.') n--;
  num[n] = 0;
  return tv_read_number(num, &v) && v != 0 ? v : 0;
}

/* Digits after the picture's point: how a number is written back. */
static int tv_decimals(const char *pic) {
  const char *point = strchr(pic, '.');
  int d = 0;
  if (point)
    for (point++; *point; point++) d += *point == '#' || *point == '9';
  return d;
}

static void tv_show(const struct tv_entry *e) {
  struct tv_field f;
  char out[TV_VALUE_SIZE];
  int i;
  tv_field_of(e, &f);
  tv_colour(e->fg, e->bg);
  if (f.numeric) {
    double v = strtod(e->value, NULL);
    if (e->value[0] == 0 || (f.bwz && v == 0)) tv_repeat(out, ' ', (int)strlen(f.pic));
    else tv_format_number(v, f.pic, 0, out);
  } else {
    const int vlen = (int)strlen(e->value);
    for (i = 0; f.pic[i]; i++)
      out[i] = tv_is_template(f.pic[i]) ? (i < vlen ? tv_shown(f.pic[i], e->value[i]) : ' ') : f.pic[i];
    out[i] = 0;
  }
  /* The design gives the field its display length, whatever the picture. */
  tv_text(e->r1, e->c1, "", e->width);
  tv_text(e->r1, e->c1, out, -1);
}

/* ---- the field editor ------------------------------------------------------ */

/* One visit of a field. Positions p are 1-based picture positions; the edit
   text t holds one character per position, blanks past its end. */
struct tv_visit {
  const char *pic;
  char mask[TV_VALUE_SIZE], t[TV_VALUE_SIZE + 1];
  int numeric, f, l, len, u, c, row, col;
};

static int tv_overwrite = 1;

static char tv_pic_at(const struct tv_visit *v, int p) {
  return p >= 1 && p <= (int)strlen(v->pic) ? v->pic[p - 1] : ' ';
}
static int tv_tmpl_at(const struct tv_visit *v, int p) { return tv_is_template(tv_pic_at(v, p)); }
static char tv_text_at(const struct tv_visit *v, int p) {
  return p >= 1 && p <= v->len ? v->t[p - 1] : ' ';
}

static void tv_draw_range(const struct tv_visit *v, int from, int to) {
  int p;
  for (p = from; p <= to; p++) tv_put(v->row, v->col + p - 1, tv_glyph((unsigned char)tv_text_at(v, p)));
}

static void tv_pad_to(struct tv_visit *v, int n) {
  while (v->len < n) {
    const int p = v->len + 1;
    v->t[v->len++] = tv_tmpl_at(v, p) ? ' ' : tv_pic_at(v, p);
  }
}

static void tv_put_at(struct tv_visit *v, int p, char ch) {
  tv_pad_to(v, p - 1);
  if (v->len < p) v->len = p;
  v->t[p - 1] = ch;
}

static void tv_trim(struct tv_visit *v) {
  while (v->len > 0 && v->t[v->len - 1] == ' ') v->len--;
}

static int tv_tmpl_left(const struct tv_visit *v, int c) {
  int p;
  for (p = c - 1; p >= 1; p--) if (tv_tmpl_at(v, p)) return p;
  return c;
}
static int tv_tmpl_right(const struct tv_visit *v, int c) {
  int p;
  for (p = c + 1; p <= v->l; p++) if (tv_tmpl_at(v, p)) return p;
  return c;
}
static int tv_literal_between(const struct tv_visit *v, int from, int to) {
  int p;
  for (p = from; p <= to; p++) if (!tv_tmpl_at(v, p)) return p;
  return 0;
}

static void tv_delete(struct tv_visit *v) {
  int j, p, old_u = v->u;
  if (v->c > v->u || !tv_tmpl_at(v, v->c)) return;
  j = v->c < v->l ? tv_literal_between(v, v->c + 1, v->l - 1) : 0;
  if (j) {
    for (p = v->c; p <= j - 1 && p <= v->len; p++) v->t[p - 1] = p == j - 1 ? ' ' : tv_text_at(v, p + 1);
    tv_draw_range(v, v->c, j - 1);
    return;
  }
  if (v->c <= v->len) memmove(v->t + v->c - 1, v->t + v->c, (size_t)(v->len - v->c)), v->len--;
  if (v->len > v->u - 1) v->len = v->u - 1 < 0 ? 0 : v->u - 1;
  v->u--;
  tv_draw_range(v, v->c, old_u < v->l ? old_u : v->l);
}

static void tv_store(struct tv_visit *v, char ch) {
  int j, to;
  if (tv_overwrite) {
    tv_put_at(v, v->c, ch);
    if (v->len > v->l) v->len = v->l;
    if (v->c == v->u + 1) v->u++;
    else if (v->len > v->u) v->u = v->len;
    if (v->u > v->l) v->u = v->l;
    tv_draw_range(v, v->c, v->c);
    if (v->c < v->l) v->c = tv_tmpl_right(v, v->c);
    return;
  }
  /* Insert: up to the next literal (or the end) the text moves right. */
  j = tv_literal_between(v, v->c + 1, v->l - 1);
  tv_pad_to(v, v->c - 1);
  memmove(v->t + v->c, v->t + v->c - 1, (size_t)(v->len - v->c + 1));
  v->t[v->c - 1] = ch;
  v->len++;
  if (j && v->len >= j) memmove(v->t + j - 1, v->t + j, (size_t)(v->len - j)), v->len--;
  if (v->len > v->l) v->len = v->l;
  v->u = (v->u > v->c - 1 ? v->u : v->c - 1) + 1;
  to = v->u > v->len ? v->u : v->len;
  tv_draw_range(v, v->c, j ? j - 1 : (to < v->l ? to : v->l));
  if (v->c < v->l) v->c++;
}

static void tv_pass_literal(struct tv_visit *v, char lit) {
  tv_put_at(v, v->c, lit);
  tv_draw_range(v, v->c, v->c);
  if (!tv_overwrite || v->c == v->u + 1) v->u++;
  v->c++;
}

/* "." on a "#": the whole part goes before the picture's point, the cursor after it. */
static void tv_align_point(struct tv_visit *v) {
  char r[TV_VALUE_SIZE + 400];
  const int point = (int)(strchr(v->pic, '.') - v->pic);
  char whole[400];
  int i;
  snprintf(whole, sizeof whole, "%.15f", tv_number_of(v->t, v->len, v->pic));
  *strchr(whole, '.') = 0;
  tv_format_number(strtod(whole, NULL), v->pic, 1, r);
  for (i = point + 1; r[i]; i++) if (tv_is_template(v->pic[i])) r[i] = ' ';
  memcpy(v->t, r, (size_t)point + 1);
  v->len = v->u = point + 1;
  for (i = 0; r[i]; i++) tv_put(v->row, v->col + i, tv_glyph((unsigned char)r[i]));
  v->c = point + 2 < v->l ? point + 2 : v->l;
}

/* Types one character; 1 when it is to end the visit as Enter. */
static int tv_type(struct tv_visit *v, char ch, int first_keys) {
  if (first_keys == 1 && v->len > 0) {
    v->len = (int)strlen(v->mask);
    memcpy(v->t, v->mask, (size_t)v->len);
    v->u = 0, v->c = v->f;
    tv_draw_range(v, 1, v->len);
  }
  while (v->c <= v->l) {
    const char t = tv_pic_at(v, v->c);
    if (!v->numeric) {
      if (tv_is_template(t)) {
        const char s = tv_accepted(t, ch);
        if (s) tv_store(v, s);
        return 0;
      }
    } else if (t == '#') {
      if (tv_digit(ch) || ch == '-') tv_store(v, ch);
      else if (ch == '.') {
        if (!strchr(v->pic, '.')) return 1;
        tv_align_point(v);
      }
      return 0;
    } else if (t == '9') {
      if (tv_digit(ch) || ch == ' ') tv_store(v, ch);
      return 0;
    } else if (t == '.' || t == ',') {
      tv_pass_literal(v, t);
      if (ch == '.' && t == '.') return 0;
      continue;
    }
    if (v->len > v->l) return 0;
    tv_pass_literal(v, t);
  }
  if (v->c > v->l) v->c = v->l;
  return 0;
}

enum { TV_NEXT, TV_PREV, TV_END, TV_ESC };

static void tv_cursor(const struct tv_visit *v) {
  const int r = v->row, c = v->col + v->c - 1;
  if (r >= 0 && c >= 0 && r < LINES && c < COLS) move(r, c);
}

/* Edits one GET: its value changes, the result says how it was left. */
static int tv_edit(struct tv_entry *e, int *carry) {
  struct tv_field fd;
  struct tv_visit v;
  char start[TV_VALUE_SIZE];
  int p, plen, first_keys, key, how = -1, keep_long, got;
  wint_t wc;
  tv_field_of(e, &fd);
  memset(&v, 0, sizeof v);
  v.pic = fd.pic;
  v.numeric = fd.numeric;
  v.row = e->r1, v.col = e->c1, v.f = 1;
  plen = (int)strlen(fd.pic);
  for (p = 1; p <= plen; p++)
    if (tv_is_template(fd.pic[p - 1])) {
      if (v.l == 0) v.f = p;
      v.l = p;
    }
  for (p = 0; p < v.l; p++) v.mask[p] = tv_is_template(fd.pic[p]) ? ' ' : fd.pic[p];
  v.mask[v.l] = 0;

  if (!v.numeric)
    snprintf(start, sizeof start, "%s", e->value);
  else if (e->value[0] == 0 || (fd.bwz && strtod(e->value, NULL) == 0))
    start[0] = 0;
  else
    tv_format_number(strtod(e->value, NULL), fd.pic, 1, start);
  for (p = (int)strlen(start); p < plen; p++) start[p] = ' ';
  start[plen] = 0;
  for (p = 0; p < plen; p++) if (!tv_is_template(fd.pic[p])) start[p] = fd.pic[p];
  start[v.l] = 0;
  memcpy(v.t, start, (size_t)v.l);
  v.len = v.l;
  tv_trim(&v);
  v.u = v.len;
  v.c = *carry ? v.u + 1 : v.f;
  if (v.c > v.l) v.c = v.l;
  if (v.c < 1) v.c = 1;
  first_keys = fd.clear ? 0 : 1;
  tv_show(e);
  tv_colour(e->fg, e->bg);
  while (how < 0) {
    tv_cursor(&v);
    refresh();
    got = get_wch(&wc);
    key = got == ERR ? ERR : (int)wc;
    if (got == OK && wc >= 0x80) {
      /* A character beyond ASCII types its code page 437 byte; one the code
         page has not is refused. */
      const int b = tv_cp437_of(wc);
      if (b < 0) {
        beep();
        continue;
      }
      key = 0x1000 + b;
    }
    if (first_keys < 2) first_keys++;
    switch (key) {
      case ERR: how = TV_ESC; break; /* the terminal is gone */
      case '\r': case '\n': case KEY_ENTER: case '\t': case KEY_DOWN:
        *carry = fd.atend, how = TV_NEXT;
        break;
      case KEY_UP: case KEY_BTAB: *carry = fd.atend, how = TV_PREV; break;
      case KEY_NPAGE: case KEY_PPAGE: how = TV_END; break;
      case 27: how = TV_ESC; break;
      case KEY_LEFT: v.c = tv_tmpl_left(&v, v.c); break;
      case KEY_RIGHT:
        if (v.c < v.l && (v.c <= v.u || v.len < v.l - 1)) v.c = tv_tmpl_right(&v, v.c);
        break;
      case KEY_HOME: v.c = v.f, tv_trim(&v); break;
      case KEY_END:
        tv_trim(&v);
        v.c = v.len + 1 > v.l ? v.l : v.len + 1;
        if (v.c < 1) v.c = 1;
        break;
      case KEY_DC: if (v.l > 0) tv_delete(&v); break;
      case KEY_IC: tv_overwrite = !tv_overwrite; break;
      case KEY_BACKSPACE: case 8: case 127:
        if (v.l > 0 && v.len > 0) {
          if (!(v.c == v.l && v.len >= v.l && tv_text_at(&v, v.c) != ' ')) v.c = tv_tmpl_left(&v, v.c);
          tv_delete(&v);
        }
        break;
      case 21: /* Ctrl-U: the text the visit started with */
        memcpy(v.t, start, (size_t)v.l);
        v.len = v.l;
        tv_trim(&v);
        v.u = v.len;
        v.c = *carry ? v.u + 1 : v.f;
        if (v.c > v.l) v.c = v.l;
        first_keys = fd.clear ? 0 : 1;
        tv_text(v.row, v.col, start, -1);
        break;
      default:
        if (got == OK && ((key >= 32 && key <= 126) || key >= 0x1000) && v.l > 0 &&
            tv_type(&v, (char)(key & 0xFF), first_keys))
          how = TV_NEXT;
    }
  }
  /* The text goes back into the variable whatever the key. */
  if (v.numeric) {
    snprintf(e->value, TV_VALUE_SIZE, "%.*f", tv_decimals(fd.pic), tv_number_of(v.t, v.len, fd.pic));
  } else {
    char was[TV_VALUE_SIZE];
    snprintf(was, sizeof was, "%s", start);
    for (p = (int)strlen(was); p > 0 && was[p - 1] == ' '; p--) was[p - 1] = 0;
    tv_trim(&v);
    keep_long = (int)strlen(e->value) > plen && v.len == (int)strlen(was) && memcmp(v.t, was, (size_t)v.len) == 0;
    if (!keep_long) {
      char out[TV_VALUE_SIZE];
      int n = v.len < plen ? v.len : plen;
      memcpy(out, v.t, (size_t)n);
      for (p = n; p < plen; p++) out[p] = tv_is_template(fd.pic[p]) ? ' ' : fd.pic[p];
      while (p > 0 && out[p - 1] == ' ') p--;
      out[p] = 0;
      memcpy(e->value, out, (size_t)p + 1);
    }
  }
  tv_show(e);
  return how;
}

/* ---- the READ -------------------------------------------------------------- */

/* The WHEN or VALID entry that follows GET i, or 0. */
static const struct tv_entry *tv_test_for(int i, char kind) {
  int j;
  for (j = i + 1; j < TV_MAX_ENTRIES && tv_table[j].kind != 'G'; j++)
    if (tv_table[j].kind == kind) return &tv_table[j];
  return NULL;
}

static int tv_passes(int i, char kind) {
  const struct tv_entry *t = tv_test_for(i, kind);
  tv_value = tv_table[i].value;
  return t == NULL || t->test();
}

/* An end of the range without its blanks; empty is no limit. */
static void tv_bound(const char *s, char *out) {
  size_t n;
  while (*s == ' ') s++;
  n = strlen(s);
  while (n > 0 && s[n - 1] == ' ') n--;
  memcpy(out, s, n);
  out[n] = 0;
}

/* Numbers between numbers, texts between texts; an end that is no number
   fails a number. */
static int tv_in_range(const struct tv_entry *e) {
  char lo[TV_VALUE_SIZE], hi[TV_VALUE_SIZE];
  double v = 0, l = 0, h = 0;
  tv_bound(e->low ? e->low : "", lo);
  tv_bound(e->high ? e->high : "", hi);
  if (!e->type || !strchr("BINR", e->type))
    return (!*lo || strcmp(e->value, lo) >= 0) && (!*hi || strcmp(e->value, hi) <= 0);
  v = strtod(e->value, NULL);
  if ((*lo && !tv_read_number(lo, &l)) || (*hi && !tv_read_number(hi, &h))) return 0;
  return (!*lo || v >= l) && (!*hi || v <= h);
}

/* A date is empty or a day of the calendar (month, day, year; 19yy). */
static int tv_date_ok(const struct tv_entry *e) {
  struct tv_field f;
  int part[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, n = 0, any = 0, blank = 0, i, days;
  const int vlen = (int)strlen(e->value);
  static const int month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  tv_field_of(e, &f);
  for (i = 0; f.pic[i]; i++) {
    const char ch = i < vlen ? e->value[i] : ' ';
    if (!tv_is_template(f.pic[i])) {
      if (digits[n] > 0 && n < 2) n++;
      continue;
    }
    if (tv_digit(ch)) part[n] = part[n] * 10 + ch - '0', digits[n]++, any = 1;
    else blank = 1;
  }
  if (!any) return 1;
  if (blank || n != 2) return 0;
  if (digits[2] <= 2) part[2] += 1900;
  if (part[0] < 1 || part[0] > 12 || part[1] < 1) return 0;
  days = month_days[part[0] - 1];
  if (part[0] == 2 && !(part[2] % 4 == 0 && (part[2] % 100 != 0 || part[2] % 400 == 0))) days = 28;
  return part[1] <= days;
}

/* The READ: Enter, Tab and Down go on, Up and Shift-Tab go back, PgDn and
   PgUp end it; each of these only when the field holds its type, range and
   VALID clause. Esc ends it at once. 1 when it ended by Esc. */
static int tv_read(void) {
  int gets[TV_MAX_ENTRIES], n = 0, k = 0, dir = 1, i, how, carry = 0;
  for (i = 0; i < TV_MAX_ENTRIES; i++)
    if (tv_table[i].kind == 'G') gets[n++] = i;
  if (n == 0) {
    getch(); /* nothing to read: the screen stays until a key */
    return 0;
  }
  curs_set(1);
  while (k >= 0 && k < n) {
    struct tv_entry *e = &tv_table[gets[k]];
    if (!tv_passes(gets[k], 'W')) {
      k += dir;
      if (k < 0) k = 0, dir = 1;
      continue;
    }
    {
      struct tv_field f;
      tv_field_of(e, &f);
      if (!carry) carry = f.atend;
    }
    how = tv_edit(e, &carry);
    if (how == TV_ESC) return 1;
    if (!tv_in_range(e) || (e->type == 'D' && !tv_date_ok(e)) || !tv_passes(gets[k], 'V')) {
      beep();
      continue;
    }
    if (how == TV_END) break;
    dir = how == TV_PREV ? -1 : 1;
    k += dir;
  }
  return 0;
}

int main(void) {
  int i, escaped;
  setlocale(LC_ALL, "");
  setlocale(LC_NUMERIC, "C");
  if (tv_setup) tv_setup();
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) start_color();
  tv_colour(tv_screen_fg, tv_screen_bg);
  bkgdset(' ' | COLOR_PAIR(tv_pair) | tv_attr);
  clear();
  for (i = 0; i < TV_MAX_ENTRIES; i++) {
    const struct tv_entry *e = &tv_table[i];
    if (e->kind == 'B') tv_box(e);
    if (e->kind == 'T') tv_colour(e->fg, e->bg), tv_text(e->r1, e->c1, e->text, -1);
    if (e->kind == 'S' || e->kind == 'G') tv_show(e);
  }
  refresh();
  escaped = tv_read();
  endwin();
  /* A number is a number even where the READ never came. */
  for (i = 0; i < TV_MAX_ENTRIES; i++) {
    struct tv_entry *e = &tv_table[i];
    struct tv_field f;
    if (e->kind != 'G' || e->value[0] != 0) continue;
    tv_field_of(e, &f);
    if (f.numeric) snprintf(e->value, TV_VALUE_SIZE, "%.*f", tv_decimals(f.pic), 0.0);
  }
  if (tv_done) {
    tv_done(escaped);
  } else {
    for (i = 0; i < TV_MAX_ENTRIES; i++)
      if (tv_table[i].kind == 'G') {
        tv_print_utf8(tv_table[i].name);
        putchar('=');
        tv_print_utf8(tv_table[i].value);
        putchar('\n');
      }
  }
  return 0;
}

#endif

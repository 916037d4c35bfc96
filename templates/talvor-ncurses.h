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

   Every GET and variable SAY names a C variable, declared here as
   char NAME[TV_VALUE_SIZE]: the field's text, whatever its type. The type
   letter decides which keys the field takes (see tv_accepts). Define
   void tv_setup(void) to fill the variables before the screen is drawn, and
   void tv_done(int escaped) to use them after the READ; without tv_done the
   program prints "name=value" lines after closing the screen. */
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
#define TV_SAY(type_, var_, r_, c_, fg_, bg_, w_, d_, pic_)                              \
  static char var_[TV_VALUE_SIZE];                                                      \
  TV_ENTRY(.kind = 'S', .type = (type_), .name = #var_, .value = var_, .r1 = (r_), .c1 = (c_), \
           .fg = (fg_), .bg = (bg_), .width = (w_), .dec = (d_), .picture = (pic_))
#define TV_GET(type_, var_, r_, c_, fg_, bg_, w_, d_, pic_, lo_, hi_)                    \
  static char var_[TV_VALUE_SIZE];                                                      \
  TV_ENTRY(.kind = 'G', .type = (type_), .name = #var_, .value = var_, .r1 = (r_), .c1 = (c_), \
           .fg = (fg_), .bg = (bg_), .width = (w_), .dec = (d_), .picture = (pic_),      \
           .low = (lo_), .high = (hi_))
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

static wchar_t tv_glyph(unsigned char ch) {
  if (ch >= 0x7F) return (wchar_t)tv_cp437_high[ch - 0x7F];
  return ch < 0x20 ? L' ' : (wchar_t)ch;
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

static void tv_field(const struct tv_entry *e) {
  tv_colour(e->fg, e->bg);
  tv_text(e->r1, e->c1, e->value, e->width);
}

/* ---- reading ----------------------------------------------------------- */

/* The picture character for position i of a field: a function picture
   "@!" upper-cases everything; otherwise the template position itself. */
static char tv_picture_at(const struct tv_entry *e, int i) {
  const char *p = e->picture ? e->picture : "";
  if (p[0] == '@') return strchr(p, '!') ? '!' : 'X';
  return i < (int)strlen(p) ? p[i] : 'X';
}

/* Whether a typed character may stand at position i; it may be changed. */
static int tv_accepts(const struct tv_entry *e, int i, int *ch) {
  const char pic = tv_picture_at(e, i);
  if (*ch < 32 || *ch > 126) return 0;
  switch (e->type) {
    case 'B': case 'I': case 'N':
      if (!isdigit(*ch) && *ch != '-' && *ch != ' ') return 0;
      break;
    case 'R':
      if (!isdigit(*ch) && !strchr("-+. ", *ch)) return 0;
      break;
    case 'D':
      if (!isdigit(*ch) && !strchr("/.- ", *ch)) return 0;
      break;
    case 'L':
      *ch = toupper(*ch);
      if (!strchr("TFYN", *ch)) return 0;
      break;
  }
  switch (pic) {
    case '9': case '#': return isdigit(*ch) || strchr("-+. ", *ch) != NULL;
    case 'A': return isalpha(*ch);
    case 'N': return isalnum(*ch);
    case 'Y': *ch = toupper(*ch); return strchr("YN", *ch) != NULL;
    case 'L': *ch = toupper(*ch); return strchr("TFYN", *ch) != NULL;
    case '!': *ch = toupper(*ch); return 1;
  }
  return 1;
}

/* Edits one GET; the key that left it. */
static int tv_edit(struct tv_entry *e) {
  char work[TV_VALUE_SIZE];
  int w = e->width < 1 ? 1 : e->width, at = 0, len, key;
  if (w > TV_VALUE_SIZE - 1) w = TV_VALUE_SIZE - 1;
  snprintf(work, sizeof work, "%-*.*s", w, w, e->value);
  for (;;) {
    tv_colour(e->fg, e->bg);
    tv_text(e->r1, e->c1, work, w);
    move(e->r1, e->c1 + at);
    refresh();
    key = getch();
    switch (key) {
      case '\r': case '\n': case KEY_ENTER: case '\t': case KEY_DOWN:
      case KEY_UP: case KEY_BTAB: case 27:
        len = w;
        while (len > 0 && work[len - 1] == ' ') len--;
        work[len] = 0;
        strcpy(e->value, work);
        return key;
      case KEY_LEFT: if (at > 0) at--; break;
      case KEY_RIGHT: if (at < w - 1) at++; break;
      case KEY_HOME: at = 0; break;
      case KEY_END:
        at = w;
        while (at > 0 && work[at - 1] == ' ') at--;
        if (at > w - 1) at = w - 1;
        break;
      case KEY_BACKSPACE: case 8: case 127:
        if (at == 0) break;
        at--;
        /* fall through */
      case KEY_DC:
        memmove(work + at, work + at + 1, (size_t)(w - at - 1));
        work[w - 1] = ' ';
        break;
      default: {
        int ch = key;
        if (!tv_accepts(e, at, &ch)) break;
        work[at] = (char)ch;
        if (at < w - 1) at++;
      }
    }
  }
}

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

static int tv_in_range(const struct tv_entry *e) {
  char *end;
  double v, lo, hi;
  if (!e->low || !e->high || (!*e->low && !*e->high)) return 1;
  v = strtod(e->value, &end);
  lo = strtod(e->low, NULL);
  hi = strtod(e->high, NULL);
  if (strchr("BINR", e->type)) return v >= lo && v <= hi;
  return strcmp(e->value, e->low) >= 0 && strcmp(e->value, e->high) <= 0;
}

/* The READ: Enter, Tab and Down go on, Up and Shift-Tab go back, Esc ends it. */
static int tv_read(void) {
  int gets[TV_MAX_ENTRIES], n = 0, k = 0, dir = 1, i, key;
  for (i = 0; i < TV_MAX_ENTRIES; i++)
    if (tv_table[i].kind == 'G') gets[n++] = i;
  if (n == 0) {
    getch();  /* nothing to read: the screen stays until a key */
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
    key = tv_edit(e);
    if (key == 27) return 1;
    if (key != KEY_UP && key != KEY_BTAB && (!tv_in_range(e) || !tv_passes(gets[k], 'V'))) {
      beep();
      continue;
    }
    dir = key == KEY_UP || key == KEY_BTAB ? -1 : 1;
    k += dir;
    if (k < 0) k = 0, dir = 1;
  }
  return 0;
}

int main(void) {
  int i, escaped;
  setlocale(LC_ALL, "");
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
    if (e->kind == 'S' || e->kind == 'G') tv_field(e);
  }
  refresh();
  escaped = tv_read();
  endwin();
  if (tv_done) {
    tv_done(escaped);
  } else {
    for (i = 0; i < TV_MAX_ENTRIES; i++)
      if (tv_table[i].kind == 'G') printf("%s=%s\n", tv_table[i].name, tv_table[i].value);
  }
  return 0;
}

#endif

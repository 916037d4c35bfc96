// The shipped language templates produce programs that compile and show the
// design: each sample design is converted, compiled with the compiler on the
// machine, run in a tmux pane and compared cell by cell with the design as
// TALVOR draws it; then a value is typed into every GET in reading order.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/device.h"
#include "convert/convert.h"
#include "convert/identifiers.h"
#include "dialogs/fieldedit.h"
#include "dialogs/read.h"
#include "dialogs/strings.h"
#include "files/screencodec.h"
#include "design/cursor.h"
#include "design/render.h"
#include "harness.h"
#include "tests/convert/fixture.h"
#include "e2e_support.h"
#include "programs.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {
using namespace programs;

// ---- the sample designs ---------------------------------------------------------

struct Entry {
  int row, col;       // where the GET lies in the design
  std::string typed;  // what the test types into it
  std::string shown;  // what the field then shows from its first cell, if not `typed`
  std::string leave = "Enter";  // the key that leaves it
};

struct Sample {
  const char* name;
  bool screenOrder;
  std::function<void(const Clauses&)> build;
  std::vector<Entry> reading;  // the GETs in the order the program reads them
  // What the program prints at the end, from the left margin; empty: not checked.
  std::vector<std::string> printed = {};
};

// Every kind of object: both frames, boxes of one row, one column and one
// cell, the bottom-right cell, a long text, all 16 foregrounds on every
// background, variable SAYs of several types, and GETs with and without
// picture, range, prefield and valid, read in a GET order that is not the
// screen's.
void BuildEverything(const Clauses& c) {
  Design.ScreenForeground = 7, Design.ScreenBackground = 1;
  AddBox(1, 1, 25, 80, true, 15, 1);
  AddBox(3, 3, 12, 60, false, 14, 1);
  AddBox(14, 3, 14, 20, false, 10, 0);
  AddBox(15, 70, 18, 70, true, 12, 4);
  AddBox(20, 78, 20, 78, false, 13, 5);
  AddSay(2, 2,
         "A long literal text that runs across nearly the whole width of the frame  end",
         11, 1);
  for (int k = 0; k < 16; ++k) {
    char text[8];
    std::snprintf(text, sizeof text, "C%02d", k);
    AddSay(22, 3 + 4 * k, text, k, k % 8);
  }
  AddSay(23, 3, "Black on black follows:", 7, 1);
  AddSay(23, 27, "hidden", 0, 0);
  AddVarSay(4, 5, {.type = 'C', .var = "title", .length = 10}, 7, 2);
  AddVarSay(5, 5, {.type = 'N', .var = "total", .length = 6, .picture = "999.99"}, 15, 3);
  AddVarSay(6, 5, {.type = 'D', .var = "today", .length = 8}, 0, 6);
  AddVarSay(7, 5, {.type = 'L', .var = "flag", .length = 1}, 14, 5);
  // Added in reading order; the screen order differs.
  AddGet(10, 5, {.type = 'D', .var = "when", .length = 8, .valid = c.valid}, 14, 2);
  AddGet(8, 5, {.type = 'C', .var = "name", .length = 20, .picture = "!XXXXXXXXX"}, 0, 7);
  AddGet(9, 5, {.type = 'N', .var = "count", .length = 6, .picture = "999999", .range = "1,500"}, 15, 4);
  AddGet(11, 5, {.type = 'R', .var = "price", .length = 8, .decimals = 2}, 9, 0);
  AddGet(10, 30, {.type = 'L', .var = "ok", .length = 1, .prefield = c.prefield}, 1, 3);
}

// Home and start positions away from their defaults move the whole screen.
void BuildShifted(const Clauses&) {
  Design.HomeRow = 2, Design.HomeCol = 2;
  Design.StartRow = 3, Design.StartCol = 4;
  AddBox(2, 2, 8, 30, false, 7, 0);
  AddSay(3, 4, "Sign in", 15, 0);
  AddGet(5, 4, {.type = 'C', .var = "user", .length = 10}, 0, 7);
  AddGet(6, 4, {.type = 'I', .var = "pin", .length = 4}, 0, 7);
  // Moved down and right, these run off the screen's last row and column.
  AddBox(22, 60, 25, 80, true, 14, 1);
  AddSay(24, 72, "cut off", 15, 1);
  AddGet(23, 75, {.type = 'C', .var = "edge", .length = 5}, 0, 7);
}

// Text as users type it and as no target's string literal takes it as it
// is: quotes of both kinds, backslashes, "|", "#", "&", placeholders, a "$"
// first, code page 437 glyphs; the name F2 makes; a home that moves
// everything up and left, so that objects lie partly (or wholly) off the
// screen.
void BuildHostile(const Clauses&) {
  Design.ScreenForeground = 7, Design.ScreenBackground = 1;
  Design.HomeRow = 2, Design.HomeCol = 3;  // up 2 rows, left 3 columns
  AddBox(2, 1, 12, 50, true, 15, 1);
  AddSay(1, 10, "wholly off the screen", 14, 1);
  AddSay(3, 2, "Customer's \"name\" \\ | # & <<var>> <<r1>>:", 14, 1);
  AddSay(4, 6, "$HOME 100% C:\\TEMP\\ ?" "?= '' \"\" <<v1:c>> \xB3\xC4\xDB", 11, 1);
  AddSay(5, 6, "#x |y \\n \\x41 {$I x} *> (* ' 'z\" \\", 10, 1);
  AddSay(11, 6, "'", 12, 1);
  AddVarSay(10, 6, {.type = 'N', .var = "m.total", .length = 6, .picture = "999.99"}, 15, 3);
  AddGet(6, 6, {.type = 'S', .var = "customer->PHONE", .length = 14, .picture = "(999) 999-9999"}, 0, 7);
  AddGet(7, 3, {.type = 'C', .var = "a\"b'c\\d|e", .length = 10, .range = "\"A,z\\"}, 0, 7);
  AddGet(8, 6, {.type = 'R', .var = "price", .length = 8, .decimals = 2}, 15, 4);
  AddGet(9, 6, {.type = 'C', .var = "<<var>>", .length = 6, .picture = "<<XX>>"}, 0, 7);
}

// The clauses in each target's own language: a valid clause that refuses an
// empty field, and a prefield that passes a GET over while `name` is empty.
void BuildClauses(const Clauses& c) {
  AddGet(2, 5, {.type = 'C', .var = "when", .length = 5, .valid = c.valid}, 0, 7);
  AddGet(3, 5, {.type = 'C', .var = "name", .length = 5}, 0, 7);
  AddGet(4, 5, {.type = 'C', .var = "ok", .length = 3, .prefield = c.prefield}, 0, 7);
  AddGet(5, 5, {.type = 'C', .var = "last", .length = 3}, 0, 7);
}

// A number whose picture is wider than its display length keeps to the
// cells the designer gives it: the text beside it stays whole.
void BuildWideNumber(const Clauses&) {
  AddGet(6, 2, {.type = 'N', .var = "qty", .length = 4, .picture = "@Z 9999"}, 0, 7);
  AddSay(6, 6, "<- four cells", 10, 0);
}

// No GETs: the program shows the screen and waits for one key.
void BuildNoGets(const Clauses&) {
  Design.ScreenForeground = 14, Design.ScreenBackground = 4;
  AddBox(10, 20, 14, 60, true, 15, 4);
  AddSay(12, 30, "Nothing to enter", 15, 4);
}

// Texts as the designer draws them: the glyphs of the codes 1 to 31 and 127,
// a title bar whose trailing blanks carry its colour, "&name." and "%s", and
// characters beyond ASCII typed from the UTF-8 terminal and printed back.
void BuildGlyphs(const Clauses&) {
  Design.ScreenForeground = 7, Design.ScreenBackground = 0;
  std::string low;
  for (int b = 1; b <= 31; ++b) low += static_cast<char>(b);
  AddSay(2, 3, low + "\x7f", 14, 1);
  AddSay(4, 1, "  Title bar       ", 15, 4);
  AddSay(6, 3, "J\x94rg M\x81ller \x82\xAB\xE1\xEA", 10, 0);
  AddGet(8, 3, {.type = 'C', .var = "who", .length = 12}, 0, 7);
  // Text substitution in xBase (of a variable that exists by then), formats
  // in C: both must stay text.
  AddVarSay(9, 3, {.type = 'C', .var = "tag", .length = 2}, 11, 0);
  AddSay(10, 3, "Total &tag. and &tag, 100% %s %d \\n", 11, 0);
}

// GETs named by the words the targets keep for themselves (keywords, library
// and runtime names) and by names whose identifiers would meet (table->FIELD
// and table_FIELD, "a b" and "a-b", Name and NAME): each must build as a
// variable of its own, and the program prints each under its design name.
Sample NamesSample(const char* name, const std::vector<std::string>& names,
                   const std::vector<std::string>& says) {
  Sample sample{name, true, nullptr, {}, {}};
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string typed = std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i % 10);
    sample.reading.push_back({static_cast<int>(i) + 2, 5, typed, ""});
    sample.printed.push_back(names[i] + "=" + typed);
  }
  sample.build = [names, says](const Clauses&) {
    for (size_t i = 0; i < names.size(); ++i)
      AddGet(static_cast<int>(i) + 2, 5, {.type = 'C', .var = names[i], .length = 3}, 0, 7);
    for (size_t i = 0; i < says.size(); ++i)
      AddVarSay(static_cast<int>(i) + 2, 40, {.type = 'N', .var = says[i], .length = 4}, 15, 1);
  };
  return sample;
}

const Sample kSamples[] = {
    {"glyphs", true, BuildGlyphs, {{8, 3, "\u263a\u00e9\u00df\u03a9", "\u263a\u00e9\u00df\u03a9"}},
     {"who=\u263a\u00e9\u00df\u03a9"}},
    NamesSample("ckeywords",
                {"int", "main", "exit", "if", "return", "while", "auto", "char", "static", "struct", "printf",
                 "stdscr", "COLS", "LINES", "ERR", "OK", "TRUE", "bool", "box", "tv_table", "tv_value", "_Exit"},
                {"double", "A_BOLD"}),
    NamesSample("names",
                {"class", "print", "V", "begin", "WriteLn", "TvValue", "MOVE", "PERFORM", "NIL", "GetList",
                 "table->FIELD", "table_FIELD", "a b", "a-b", "Name", "NAME", "m.name"},
                {"end", "Int", "TV-NAME"}),
    {"everything", false, BuildEverything,
     {{10, 5, "010203", "01/02/03"}, {8, 5, "AB", ""}, {9, 5, "42", ""}, {11, 5, "3.5", "    3.5"}, {10, 30, "T", ""}}},
    {"shifted", true, BuildShifted, {{5, 4, "EVE", ""}, {6, 4, "12", ""}, {23, 75, "abcde", ""}},
     {"user=EVE", "pin=12", "edge=abcde"}},
    {"nogets", true, BuildNoGets, {}},
    {"widenumber", true, BuildWideNumber, {{6, 2, "12", " 12"}}, {"qty=12"}},
    {"clauses", true, BuildClauses,
     {{2, 5, "", ""}, {2, 5, "ab", ""}, {3, 5, "", ""}, {5, 5, "z", ""}},
     {"when=ab", "name=", "ok=", "last=z"}},
    {"hostile", true, BuildHostile,
     {{6, 6, "5551234567", "(555) 123-4567"},
      {7, 3, "hello", ""},
      {8, 6, "12.5", "   12.5"},
      {9, 6, "ab", "<<ab>>", "NPage"}},
     {"customer->PHONE=(555) 123-4567", "a\"b'c\\d|e=hello", "price=12.50", "<<var>>=<<ab>>"}},
};

// ---- the expected screen --------------------------------------------------------

struct Want {
  std::string glyph;
  int fg, bg;  // console colours
};
using Grid = std::vector<std::vector<Want>>;  // [row - 1][col - 1]

// What a field shows while its value is empty: the literals of its picture.
// A number shows blanks; a date without a picture takes the runtimes' default.
std::string EmptyField(const ScreenObject& o) {
  const int width = o.DisplayLength;
  if (std::string("BINR").find(o.DataType) != std::string::npos) return std::string(width, ' ');
  std::string pic = o.Picture;
  if (pic.starts_with("@!") || pic.starts_with("@A")) pic.clear();
  if (pic.starts_with("@E") || pic.starts_with("@K")) pic.erase(0, std::min<size_t>(3, pic.size()));
  if (static_cast<int>(pic.size()) > width) pic.resize(static_cast<size_t>(width));
  if (pic.empty() && o.DataType == 'D' && width == 8) pic = "99/99/99";
  if (pic.empty()) pic = std::string(static_cast<size_t>(width), ' ');
  for (char& ch : pic)
    if (std::string("!#9ALXY").find(ch) != std::string::npos) ch = ' ';
  return pic;
}

// The design as TALVOR draws it, moved by the home and start offsets. Fields
// show their values, which start empty, where TALVOR shows their names.
Grid ExpectedScreen() {
  RedrawDesign();
  PlaceMarker(Design.CursorCol, Design.CursorRow);  // the marker off again
  const int dr = Design.StartRow - Design.HomeRow, dc = Design.StartCol - Design.HomeCol;
  Grid g(kScreenRows, std::vector<Want>(kScreenCols,
                                        Want{" ", Design.ScreenForeground % 16, Design.ScreenBackground % 8}));
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      const int r = row + dr, c = col + dc;
      if (r < 1 || r > kScreenRows || c < 1 || c > kScreenCols) continue;
      const Cell cell = CellAt(col, row);
      Want w{Cp437ToUtf8(cell.ch), cell.attr & 15, (cell.attr >> 4) & 7};
      const int slot = ObjectAt(row, col);
      if (slot) {
        const ScreenObject& o = ObjectTable[slot];
        if (o.Kind == 'G' || (o.Kind == 'S' && o.SayKind == 'V')) {
          const std::string empty = EmptyField(o);
          const size_t at = static_cast<size_t>(col - o.Left);
          w.glyph = at < empty.size() ? Cp437ToUtf8(static_cast<uint8_t>(empty[at])) : " ";
        }
      }
      g[r - 1][c - 1] = w;
    }
  return g;
}

// Mismatching cells, described; empty when the screen is as expected.
std::string Compare(const Grid& want, const TermScreen& got, const Target& t) {
  std::ostringstream out;
  int bad = 0;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      const Want& w = want[row - 1][col - 1];
      const TermCell& g = got.At(col, row);
      int fg = g.fg, bg = g.bg;
      if (t.greyAsDefault && fg == -1) fg = 7;
      if (t.greyAsDefault && bg == -1) bg = 0;
      if (t.brightAsBold && g.bold && fg >= 0 && fg < 8) fg += 8;
      if (g.reverse) continue;  // never drawn by the programs; keeps the check honest
      if (g.glyph == w.glyph && fg == AnsiOf(w.fg) && bg == AnsiOf(w.bg)) continue;
      if (++bad <= 12)
        out << "(" << col << "," << row << ") want '" << w.glyph << "' fg " << AnsiOf(w.fg) << " bg "
            << AnsiOf(w.bg)
            << " got '" << g.glyph << "' fg " << g.fg << (g.bold ? " bold" : "") << " bg " << g.bg
            << "\n";
    }
  if (bad) out << bad << " cells differ\n";
  return out.str();
}

std::string Shifted(const Entry& e) {
  return std::to_string(e.row + Design.StartRow - Design.HomeRow) + "," +
         std::to_string(e.col + Design.StartCol - Design.HomeCol);
}

struct Case {
  const Target* target;
  const Sample* design;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Target& t : kTargets)
    for (const Sample& d : kSamples) cases.push_back({&t, &d});
  return cases;
}

class TemplateProgram : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateProgram, CompilesShowsTheDesignAndReadsEveryGet) {
  const Target& t = *GetParam().target;
  const Sample& d = *GetParam().design;
  REQUIRE_TOOL(t);

  FreshEditor();
  d.build(t.clauses);
  ASSERT_EQ(CheckModelInvariants(), "");
  TemplateLines tem;
  ASSERT_EQ(LoadTemplate(kTemplates + t.tem, tem), TemplateLoad::Loaded);
  const std::string source = ConvertToBytes(TheDesign, tem, d.screenOrder);
  RunDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string built = Build(t, dir.path, source);
  ASSERT_EQ(built, "");

  const Grid want = ExpectedScreen();
  TmuxSession s({.command = RunCommand(t), .workdir = dir.path});
  ASSERT_TRUE(s.started()) << s.error();
  std::string diff;
  const bool same = s.WaitUntil([&](const TermScreen& scr) {
    diff = Compare(want, scr, t);
    return diff.empty();
  });
  EXPECT_TRUE(same) << diff << s.Dump() << "\n--- source:\n" << source;

  for (const Entry& e : d.reading) {
    s.Type(e.typed);
    const int row = e.row + Design.StartRow - Design.HomeRow;
    const int col = e.col + Design.StartCol - Design.HomeCol;
    const std::string& shown = e.shown.empty() ? e.typed : e.shown;
    // One cell a character (UTF-8); only the cells on the screen show.
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < shown.size(); ++i) {
      if ((static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80 && !glyphs.empty())
        glyphs.back() += shown[i];
      else
        glyphs.push_back(std::string(1, shown[i]));
    }
    EXPECT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
      for (int i = 0; i < static_cast<int>(glyphs.size()); ++i)
        if (col + i >= 1 && col + i <= kScreenCols &&
            scr.Text(col + i, row, 1) != glyphs[static_cast<size_t>(i)])
          return false;
      return true;
    })) << "typed \"" << e.typed << "\" should show \"" << shown << "\" in the GET at " << Shifted(e)
        << s.Dump();
    s.Send({e.leave});
  }
  if (d.reading.empty()) s.Type("x");
  EXPECT_EQ(ExitCode(dir.path), 0) << s.Dump();
  if (!d.printed.empty()) {
    EXPECT_TRUE(s.WaitUntil([&](const TermScreen& scr) { return ShowsLines(scr, d.printed); }))
        << s.Dump();
  }
}

// `talvor show` draws the design as the program that TALVOR writes from it
// shows it: the same cells in the same colours, the fields' cells in their
// colours (the program shows the fields' values where show has their
// names), and no editor's marker on the cell the design was saved with.
// Every program: a target that shows bright foregrounds as bold is read so.
class ShowAndProgram : public ::testing::TestWithParam<const Target*> {};

TEST_P(ShowAndProgram, ShowsTheCellsTheProgramDraws) {
  const Target& t = *GetParam();
  REQUIRE_TOOL(t);
  FreshEditor();
  BuildEverything(t.clauses);
  Design.CursorCol = 10, Design.CursorRow = 2;  // on the long text
  ASSERT_EQ(CheckModelInvariants(), "");
  TemplateLines tem;
  ASSERT_EQ(LoadTemplate(kTemplates + t.tem, tem), TemplateLoad::Loaded);
  RunDir dir;
  ASSERT_FALSE(dir.path.empty());
  ASSERT_EQ(Build(t, dir.path, ConvertToBytes(TheDesign, tem, false)), "");
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  WriteFileBytes(dir.path + "/design.dat", bytes);

  TmuxSession program({.command = RunCommand(t), .workdir = dir.path});
  // The lines of show and the cursor under them, with nothing scrolled away.
  TmuxSession show({.command = std::string(TALVOR_BINARY) + " show --color=always design.dat; exec sleep 60",
                    .workdir = dir.path, .rows = 26});
  ASSERT_TRUE(program.started()) << program.error();
  ASSERT_TRUE(show.started()) << show.error();
  ASSERT_TRUE(show.WaitUntil([](const TermScreen& scr) { return scr.At(80, 25).glyph == "\u255d"; }))
      << show.Dump();
  // The program's screen is complete once its last object, the first GET in
  // its reading order, is drawn and being edited.
  ASSERT_TRUE(program.WaitUntil([](const TermScreen& scr) { return scr.At(5, 10).bg == AnsiOf(2); }))
      << program.Dump();
  const TermScreen a = show.WaitStill(), b = program.WaitStill();
  int differ = 0;
  std::ostringstream why;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      const TermCell &x = a.At(col, row), &y = b.At(col, row);
      int fg = y.fg, bg = y.bg;
      if (t.greyAsDefault && fg == -1) fg = 7;
      if (t.greyAsDefault && bg == -1) bg = 0;
      if (t.brightAsBold && y.bold && fg >= 0 && fg < 8) fg += 8;
      const int slot = ObjectAt(row, col);
      const bool field = slot && (ObjectTable[slot].Kind == 'G' || ObjectTable[slot].SayKind == 'V');
      if (x.fg == fg && x.bg == bg && x.reverse == y.reverse && (field || x.glyph == y.glyph)) continue;
      if (++differ <= 10)
        why << "(" << col << "," << row << ") show '" << x.glyph << "' " << x.fg << "/" << x.bg
            << (x.reverse ? " reversed" : "") << ", program '" << y.glyph << "' " << y.fg << "/" << y.bg << "\n";
    }
  EXPECT_EQ(differ, 0) << why.str() << show.Dump() << program.Dump();
}

INSTANTIATE_TEST_SUITE_P(Templates, ShowAndProgram, ::testing::ValuesIn(AllTargets()), TargetName);

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.target->name) + "_" + info.param.design->name;
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateProgram, ::testing::ValuesIn(AllCases()), CaseName);

// Each identifier form builds in its own language, for the awkward names of
// every target at once, and the names stay distinct variables: a template of
// one's own may declare its variables through any of them.
TEST(IdentifierForms, EveryFormBuildsInItsLanguageWithWarningsAsErrors) {
  const std::vector<std::string> names = {
      "int", "main", "printf", "stdscr", "COLS", "ERR", "bool", "box", "_Exit", "class", "print",
      "V", "s", "begin", "WriteLn", "Result", "MOVE", "PERFORM", "NIL", "GetList", "tv_table",
      "TvValue", "1st", "123", "a_", "a", "->X", "table->FIELD", "table_FIELD", "a b", "a-b",
      "Name", "NAME", "m.name", "x", "X"};
  const DesignIdentifiers ids = AssignIdentifiers(names);
  struct Language {
    IdLanguage id;
    const char* target;  // whose compiler builds it
    const char* file;
    std::string head, declare, use, tail, build;
  };
  const std::vector<Language> languages = {
      {IdLanguage::C, "C", "ids.c", "#include \"talvor-ncurses.h\"\n", "int @ = 1;\n", "", "",
       "gcc -std=c11 -Wall -Wextra -Werror -I" + kTemplates + " -o ids ids.c -lncursesw"},
      {IdLanguage::Python, "Python", "ids.py", "from talvor_curses import *\n", "@ = 1\n", "", "",
       "cp " + kTemplates + "talvor_curses.py . && python3 -W error -m py_compile ids.py"},
      {IdLanguage::Pascal, "Pascal", "ids.pas", "program ids;\nuses Crt;\nvar\n", "  @: Integer;\n",
       "  @ := 1; WriteLn(@);\n", "end.\n", "fpc -vw -Sew -oids ids.pas"},
      {IdLanguage::Cobol, "COBOL", "ids.cob",
       "IDENTIFICATION DIVISION.\nPROGRAM-ID. IDS.\nDATA DIVISION.\nWORKING-STORAGE SECTION.\n",
       "01 @ PIC X(3).\n", "    MOVE \"a\" TO @\n", "    STOP RUN.\n", "cobc -free -x -Wall -o ids ids.cob"},
      {IdLanguage::Xbase, "xBase", "ids.prg", "PROCEDURE Main\n", "   PUBLIC @ ; M->@ := 1\n", "", "",
       std::string(TALVOR_HBMK2) + " -q0 -w3 -es2 ids.prg -oids"},
  };
  for (const Language& l : languages) {
    const Target* t = TargetNamed(l.target);
    ASSERT_NE(t, nullptr);
    if (std::string(t->name) == "xBase" && std::string(TALVOR_HBMK2).empty()) continue;
    if (!OnPath(t->tool)) continue;  // the program tests say which compiler is missing
    auto fill = [](std::string text, const std::string& id) {
      for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, id);
      return text;
    };
    std::string source = l.head, uses;
    for (const auto& [name, id] : ids.byName[static_cast<int>(l.id)]) {
      source += fill(l.declare, id);
      uses += fill(l.use, id);
    }
    if (l.id == IdLanguage::Pascal) source += "begin\n";
    if (l.id == IdLanguage::Cobol) source += "PROCEDURE DIVISION.\n";
    source += uses + l.tail;
    RunDir dir;
    ASSERT_FALSE(dir.path.empty());
    WriteFileBytes(dir.path + "/" + l.file, source);
    std::string log;
    EXPECT_EQ(Shell(dir.path, l.build, log), 0) << l.target << ":\n" << log << "\n--- source:\n" << source;
    EXPECT_EQ(log.find("arning"), std::string::npos) << l.target << ":\n" << log;
  }
}

// An xBase clause is compiled when the program starts: one that is no
// expression is told by its GET, and the READ never begins.
TEST(XbaseSample, AClauseThatIsNoExpressionIsToldAtTheStart) {
  const Target* x = TargetNamed("xBase");
  ASSERT_NE(x, nullptr);
  REQUIRE_TOOL(*x);
  FreshEditor();
  AddGet(3, 5, {.type = 'C', .var = "cName", .length = 10, .valid = "!Empty( cName"}, 0, 7);
  TemplateLines tem;
  ASSERT_EQ(LoadTemplate(kTemplates + x->tem, tem), TemplateLoad::Loaded);
  RunDir dir;
  ASSERT_FALSE(dir.path.empty());
  ASSERT_EQ(Build(*x, dir.path, ConvertToBytes(TheDesign, tem, true)), "");
  TmuxSession s({.command = RunCommand(*x), .workdir = dir.path});
  ASSERT_TRUE(s.started()) << s.error();
  EXPECT_EQ(ExitCode(dir.path), 1) << s.Dump();
  EXPECT_TRUE(s.WaitFor("the valid clause of cName is no expression")) << s.Dump();
}

// The shipped xBase sample is a program as it stands: it builds with the
// runtime beside it, takes the GETs and prints their values.
TEST(XbaseSample, TheShippedCustomerProgramBuildsAndReads) {
  const Target* x = TargetNamed("xBase");
  ASSERT_NE(x, nullptr);
  REQUIRE_TOOL(*x);
  RunDir dir;
  ASSERT_FALSE(dir.path.empty());
  ASSERT_EQ(Build(*x, dir.path, ReadFileBytes(kTemplates + "examples/customer-xbase.prg")), "");
  TmuxSession s({.command = RunCommand(*x), .workdir = dir.path});
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("CUSTOMER ENTRY")) << s.Dump();
  // Keys only, as the other programs: the terminal's mouse stays its own.
  EXPECT_EQ(s.PaneNumber("mouse_button_flag"), 0);
  EXPECT_EQ(s.PaneNumber("mouse_any_flag"), 0);
  s.Type("42");
  s.Send({"Enter"});
  // The valid clause !EMPTY(cName) keeps the READ on an empty name.
  s.Send({"Enter"});
  s.Type("smith");
  s.Send({"Enter"});
  s.Send({"Escape"});
  EXPECT_EQ(ExitCode(dir.path), 0) << s.Dump();
  EXPECT_TRUE(s.WaitUntil([](const TermScreen& scr) { return ShowsLines(scr, {"nCustNo=42", "cName=SMITH"}); }))
      << s.Dump();
}
}  // namespace

// A screen as people wrote them by hand, labels in [brackets] and labels that
// end in ':' with their GET on the same line: imported by the real binary,
// written as an xBase program, built and typed into, every label and GET
// where the source put it.
TEST(XbaseSample, AHandWrittenScreenImportsAndRunsAsWritten) {
  const Target* x = TargetNamed("xBase");
  ASSERT_NE(x, nullptr);
  REQUIRE_TOOL(*x);
  RunDir dir;
  ASSERT_FALSE(dir.path.empty());
  WriteFileBytes(dir.path + "/old.prg",
                 "PRIVATE cName := SPACE(10), nCode := 0\n"
                 "SET COLO TO W+/B,N/W\n"
                 "CLEAR\n"
                 "@ 2,4 SAY [Name:] GET cName PICT \"@!\"\n"
                 "@ 4,4 SAY \"Code\" + SPACE(2) + \":\" GET nCode PICTURE \"999\" COLOR \"W/B,GR+/R\"\n"
                 "READ\n");
  std::string log;
  ASSERT_EQ(Shell(dir.path,
                  std::string("'") + TALVOR_BINARY + "' import old.prg old.dat && '" + TALVOR_BINARY +
                      "' convert old.dat '" + kTemplates + "xbase.tem' screen.prg",
                  log),
            0)
      << log;
  ASSERT_EQ(log, "");
  ASSERT_EQ(Build(*x, dir.path, ReadFileBytes(dir.path + "/screen.prg")), "");
  TmuxSession s({.command = RunCommand(*x), .workdir = dir.path});
  ASSERT_TRUE(s.started()) << s.error();
  ASSERT_TRUE(s.WaitFor("Code  :")) << s.Dump();
  s.Type("smith");
  s.Send({"Enter"});
  s.Type("42");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& scr) {
    return scr.Text(5, 3, 16) == "Name: SMITH     " && scr.Text(5, 5, 10) == "Code  : 42";
  })) << s.Dump();
  const TermScreen scr = s.Screen();
  ExpectColours(scr, 5, 3, 15, 1);   // the label in the standard pair
  ExpectColours(scr, 11, 3, 0, 7);   // the GET in the enhanced one
  ExpectColours(scr, 14, 5, 14, 4);  // the GET's own COLOR clause
  s.Send({"Enter"});
  EXPECT_EQ(ExitCode(dir.path), 0) << s.Dump();
  EXPECT_TRUE(s.WaitUntil([](const TermScreen& end) { return ShowsLines(end, {"cName=SMITH", "nCode=42"}); }))
      << s.Dump();
}

// A text kept longer than its cells (a refused resize keeps the typed text
// and the old extent): every program draws what the cells show, and the
// text beside it stays.
TEST(ShowAndProgramText, ATextLongerThanItsCellsDrawsOnlyThem) {
  ScopedWorkDir work;
  WriteFileBytes(work.path + "/kept.txt",
                 "talvor screen text 1\nversion 2\nscreen White/Blue\n"
                 "say 1 at 3,5 to 3,7 colours Yellow/Blue text \"Customer\"\n"
                 "say 2 at 3,9 colours White/Blue text \"next\"\n");
  std::string log;
  ASSERT_EQ(Shell(work.path, std::string("'") + TALVOR_BINARY + "' import kept.txt kept.dat", log), 0) << log;
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    if (std::string(t.name) == "xBase" && std::string(TALVOR_HBMK2).empty()) continue;
    if (!OnPath(t.tool)) continue;
    RunDir dir;
    ASSERT_FALSE(dir.path.empty());
    ASSERT_EQ(Shell(dir.path,
                    std::string("'") + TALVOR_BINARY + "' convert '" + work.path + "/kept.dat' '" + kTemplates +
                        t.tem + "' " + t.source,
                    log),
              0)
        << log;
    ASSERT_EQ(Build(t, dir.path, ReadFileBytes(dir.path + "/" + t.source)), "");
    TmuxSession s({.command = RunCommand(t), .workdir = dir.path});
    ASSERT_TRUE(s.started()) << s.error();
    EXPECT_TRUE(s.WaitUntil([](const TermScreen& scr) { return scr.Text(5, 3, 8) == "Cus next"; })) << s.Dump();
  }
}

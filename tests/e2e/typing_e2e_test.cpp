// One table of typing scripts, and the same values from it through TALVOR's
// trial run (F5) and through every generated program: each script is typed
// into its GETs of one design, read in the table's order, and the values are
// those that F5 lists and each program prints.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/trial.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "convert/convert.h"
#include "dialogs/strings.h"
#include "e2e_support.h"
#include "files/screencodec.h"
#include "harness.h"
#include "programs.h"
#include "tests/convert/fixture.h"
#include "tmux.h"

using namespace programs;

namespace {

// Keys of the scripts besides the characters typed (UTF-8).
const std::string kEnter = "\r", kTab = "\t", kEsc = "\x1b", kLeft = "\x02", kRight = "\x06",
                  kHome = "\x01", kEnd = "\x05", kBackspace = "\x08", kDel = "\x04", kIns = "\x0f",
                  kUp = "\x10", kDown = "\x0e", kBackTab = "\x11", kUndo = "\x15";

struct KeyNames {
  char code;
  const char* tmux;
  KeyCode talvor;
};
const KeyNames kKeyNames[] = {
    {'\r', "Enter", key::Enter},      {'\t', "Tab", key::Tab},        {'\x1b', "Escape", key::Esc},
    {'\x02', "Left", key::Left},      {'\x06', "Right", key::Right},  {'\x01', "Home", key::Home},
    {'\x05', "End", key::End},        {'\x08', "BSpace", key::Backspace}, {'\x04', "DC", key::Del},
    {'\x0f', "IC", key::Ins},         {'\x10', "Up", key::Up},        {'\x0e', "Down", key::Down},
    {'\x11', "BTab", key::BackTab},   {'\x15', "C-u", key::CtrlU},
};

const KeyNames* Special(char ch) {
  for (const KeyNames& k : kKeyNames)
    if (k.code == ch) return &k;
  return nullptr;
}

// A script as TALVOR's decoder delivers it: text beyond ASCII through Typed.
std::vector<KeyCode> TalvorKeys(const std::string& keys) {
  std::vector<KeyCode> out;
  std::string text;
  auto flush = [&] {
    if (text.empty()) return;
    const KeyArg typed = Typed(text);
    out.insert(out.end(), typed.codes.begin(), typed.codes.end());
    text.clear();
  };
  for (char ch : keys) {
    if (const KeyNames* k = Special(ch)) {
      flush();
      out.push_back(k->talvor);
    } else {
      text += ch;
    }
  }
  flush();
  return out;
}

void SendKeys(TmuxSession& s, const std::string& keys) {
  std::string text;
  for (char ch : keys) {
    if (!Special(ch)) {
      text += ch;
      continue;
    }
    if (!text.empty()) s.Type(text);
    text.clear();
    s.Send({Special(ch)->tmux});
  }
  if (!text.empty()) s.Type(text);
}

// ---- the table ------------------------------------------------------------------

struct TypingGet {
  char type;
  int width, decimals = 0;
  std::string picture = "", range = "";
  std::string name = "";  // empty: a name of its own
};

// A script starts on its first GET and leaves the READ on the GET after its
// last one; `values` are theirs at the end of the READ. `rings`: how many
// times the script has a value refused (each rings the bell).
struct TypingCase {
  std::vector<TypingGet> gets;
  std::string keys;
  std::vector<std::string> values;
  int rings = 0;
};

const std::vector<TypingCase> kTyping = {
    // Two GETs of one name are one variable: the second starts with what the
    // first was given (End keeps it) and both end with the last value.
    {{{'C', 3, 0, "", "", "dup"}, {'C', 3, 0, "", "", "dup"}}, "a" + kEnter + kEnd + "b" + kEnter, {"ab", "ab"}},
    // Pictures and functions.
    {{{'C', 5, 0, "@!"}}, "aBc" + kEnter, {"ABC"}},
    {{{'C', 6, 0, "AAAAAA"}}, "a1-b,c." + kEnter, {"a-b,c."}},
    {{{'C', 5, 0, "99999"}}, "12a45" + kEnter, {"1245"}},
    {{{'C', 5, 0, "#####"}}, "+1.5x" + kEnter, {"+1.5"}},
    {{{'C', 3, 0, "YYY"}}, "ynx" + kEnter, {"YN"}},
    {{{'C', 5, 0, "LLL"}}, "tfx" + kEnter, {"TF"}},
    {{{'C', 5, 0, "!!XX"}}, "abcd" + kEnter, {"ABcd"}},
    {{{'C', 4, 0, "@A"}}, "ab1c" + kEnter, {"abc"}},
    {{{'C', 5, 0, "99-99"}}, "1234" + kEnter, {"12-34"}},
    // @E: back in the field the cursor stands after the text; without it,
    // on the first position.
    {{{'C', 5, 0, "@E XXXXX"}, {'C', 5}}, "ab" + kDown + "x" + kUp + kLeft + "c" + kEnter + kEnter, {"ac", "x"}},
    {{{'C', 5, 0, "@K XXXXX", "x,z"}}, "abc" + kEnter + "y" + kEnter, {"y"}, 1},  // read again: the first character clears
    // Every character code page 437 holds, typed from a UTF-8 terminal; a
    // picture's letters and capitals are ASCII's.
    {{{'C', 12}}, "J\u00f6rg M\u00fcller" + kEnter, {"J\u00f6rg M\u00fcller"}},
    {{{'C', 6}}, "\u00e9\u00bd\u00df\u03a9" + kEnter, {"\u00e9\u00bd\u00df\u03a9"}},
    {{{'C', 3}}, "\u263a\u2665" + kEnter, {"\u263a\u2665"}},
    {{{'C', 4, 0, "@!"}}, "\u00e9a" + kEnter, {"\u00e9A"}},
    {{{'C', 4, 0, "AAAA"}}, "\u00e4b" + kEnter, {"b"}},
    {{{'C', 3}}, "a\u20acb" + kEnter, {"ab"}},  // no code page 437 character: refused
    // Editing keys.
    {{{'C', 5}}, "abcde" + kHome + "Z" + kEnter, {"Zbcde"}},
    {{{'C', 5}}, "abcd" + kLeft + kLeft + kBackspace + kEnter, {"acd"}},
    {{{'C', 5}}, "abc" + kHome + kIns + "Z" + kIns + kEnter, {"Zabc"}},
    {{{'C', 5}}, "abcde" + kHome + kIns + "Z" + kIns + kEnter, {"Zabcd"}},  // inserted into a full field
    {{{'C', 5}}, "abcde" + kHome + kRight + kDel + kEnd + "x" + kEnter, {"acdex"}},
    {{{'C', 5}}, "abc" + kLeft + kLeft + "X" + kEnter, {"aXc"}},
    {{{'C', 5}}, "abc" + kEnd + "d" + kEnter, {"abcd"}},
    {{{'C', 5}}, "abc" + kHome + kDel + kDel + kEnter, {"c"}},
    {{{'C', 5}}, "ab" + kLeft + kLeft + kLeft + kBackspace + kEnter, {"b"}},
    {{{'C', 3}}, kBackspace + "a" + kEnter, {"a"}},
    {{{'C', 5}}, "a" + kRight + kRight + "b" + kEnter, {"a  b"}},
    {{{'C', 5}}, "abcdef" + kEnter, {"abcdf"}},  // typed past the end: the last position takes it
    // Ctrl-U gives back the text the field started with.
    {{{'C', 5}, {'C', 5}}, "ab" + kDown + "x" + kUp + "zz" + kUndo + kEnter + kEnter, {"ab", "x"}},
    // Tab goes on, Shift-Tab back.
    {{{'C', 3}, {'C', 3}}, "a" + kTab + "b" + kBackTab + "c" + kTab + kTab, {"c", "b"}},
    // Numbers and decimals.
    {{{'N', 6, 2}}, "12.5" + kEnter, {"12.50"}},
    {{{'N', 6, 0, "999.99"}}, "12.5" + kEnter, {"125.00"}},
    {{{'N', 6, 0, "999.99"}}, "314" + kEnter, {"314.00"}},  // the picture's decimals, not the GET's 0
    {{{'N', 5, 0, "#####"}}, "12.", {"12"}},  // a point the picture has not ends the field
    {{{'N', 5}}, "1-2" + kEnter, {"0"}},
    {{{'R', 8, 2}}, "-3.75" + kEnter, {"-3.75"}},
    {{{'N', 8, 2}}, "-12.3" + kEnter, {"-12.30"}},
    {{{'N', 7, 2}}, "1234.567" + kEnter, {"1234.57"}},
    {{{'N', 6, 2}}, ".5" + kEnter, {"0.50"}},
    {{{'N', 5, 0, "9,999"}}, "1234" + kEnter, {"1234"}},
    {{{'N', 4}}, "12345" + kEnter, {"1235"}},
    {{{'N', 7, 2}}, "12.34" + kHome + "9" + kEnter, {"912.34"}},
    {{{'N', 5}}, "12" + kUndo + "3" + kEnter, {"3"}},
    // A picture wider than the display length is cut to it.
    {{{'N', 4, 0, "@Z 9999"}}, "1234" + kEnter, {"124"}},
    {{{'N', 5, 0, "@Z 9999"}}, "1234" + kEnter, {"1234"}},
    // Ranges, closed and open on either side.
    {{{'N', 3, 0, "999", "1,100"}}, "150" + kEnter + "42" + kEnter, {"42"}, 1},
    {{{'N', 3, 0, "", ",5"}}, "7" + kEnter + "5" + kEnter, {"5"}, 1},
    {{{'N', 3, 0, "", "5,"}}, "3" + kEnter + "9" + kEnter, {"9"}, 1},
    {{{'N', 3, 0, "", "-5,5"}}, "-6" + kEnter + "-5" + kEnter, {"-5"}, 1},
    {{{'C', 5, 0, "", "B,D"}}, "a" + kEnter + "C" + kEnter, {"C"}, 1},
    {{{'C', 3, 0, "", "m,"}}, "a" + kEnter + "z" + kEnter, {"z"}, 1},
    {{{'C', 3, 0, "", ",m"}}, "z" + kEnter + "b" + kEnter, {"b"}, 1},
    // Dates: month, day, year, a day of the calendar or empty.
    {{{'D', 8}}, "010203" + kEnter, {"01/02/03"}},
    {{{'D', 8}}, "133203" + kEnter + "123103" + kEnter, {"12/31/03"}, 1},
    {{{'D', 8}}, "134599" + kEnter + "010199" + kEnter, {"01/01/99"}, 1},
    {{{'D', 8}}, "000000" + kEnter + "020200" + kEnter, {"02/02/00"}, 1},
    {{{'D', 8}}, "022900" + kEnter + "022896" + kEnter, {"02/28/96"}, 1},  // 1900 has no February 29
    {{{'D', 8}}, "022904" + kEnter, {"02/29/04"}},
    {{{'D', 10, 0, "99/99/9999"}}, "02291900" + kEnter + "02292000" + kEnter, {"02/29/2000"}, 1},
    {{{'D', 8}}, "0102" + kEnter + "010203" + kEnter, {"01/02/03"}, 1},
    {{{'D', 8}}, kEnter, {"  /  /"}},
    // Logicals.
    {{{'L', 1}}, "yt" + kEnter, {"T"}},
    {{{'L', 1}}, "x" + kEnter, {""}},
    {{{'L', 1}}, "f" + kEnter, {"F"}},
    // Up goes back, Down on, Esc ends the READ at once and keeps what the
    // field holds: the last script. The GETs after it are never visited: a
    // number is 0 all the same.
    {{{'C', 3}, {'C', 3}, {'C', 3}, {'N', 5}, {'C', 4}, {'N', 6, 2}, {'D', 8}},
     "a" + kDown + "b" + kUp + "c" + kDown + kDown + "d" + kEsc,
     {"c", "b", "d", "0", "", "0.00", ""}},
};

struct Placed {
  TypingGet get;
  std::string name, value;
};

// Every GET of the table in reading order, with its name and value.
std::vector<Placed> TypingGets() {
  std::vector<Placed> all;
  for (const TypingCase& c : kTyping)
    for (size_t i = 0; i < c.gets.size(); ++i) {
      if (c.values.size() != c.gets.size()) ADD_FAILURE() << "fixture: a value for each GET of " << c.keys;
      const TypingGet& g = c.gets[i];
      all.push_back({g, g.name.empty() ? "g" + std::to_string(all.size() + 1) : g.name,
                     i < c.values.size() ? c.values[i] : ""});
    }
  return all;
}

std::string AllKeys() {
  std::string keys;
  for (const TypingCase& c : kTyping) keys += c.keys;
  return keys;
}

// The keys of the scripts before the first that has a value refused, and
// that script's own.
std::pair<std::string, std::string> KeysToFirstRing() {
  std::string before;
  for (const TypingCase& c : kTyping) {
    if (c.rings > 0) return {before, c.keys};
    before += c.keys;
  }
  return {before, ""};
}

int AllRings() {
  int n = 0;
  for (const TypingCase& c : kTyping) n += c.rings;
  return n;
}

// Every script's keys: no bell before the first script that has a value
// refused, and one there.
void SendAllKeysHearingTheBell(TmuxSession& s) {
  const auto [quiet, ringing] = KeysToFirstRing();
  SendKeys(s, quiet);
  s.WaitStill();
  EXPECT_EQ(s.PaneNumber("window_bell_flag"), 0) << "a bell before any value was refused";
  SendKeys(s, ringing);
  EXPECT_TRUE(s.WaitUntil([&](const TermScreen&) { return s.PaneNumber("window_bell_flag") == 1; }))
      << "no bell for a refused value";
  SendKeys(s, AllKeys().substr(quiet.size() + ringing.size()));
}

// Four columns of 23 rows; the GETs in the table's order, which is the
// reading order.
constexpr int kColumns = 4, kRows = 23, kColumnWidth = 20;
void BuildTyping() {
  FreshEditor();
  int n = 0;
  for (const Placed& p : TypingGets()) {
    if (n >= kColumns * kRows || p.get.width >= kColumnWidth) ADD_FAILURE() << "fixture: " << p.name << " does not fit";
    build::Field f{.type = p.get.type, .var = p.name, .length = p.get.width};
    f.decimals = p.get.decimals;
    f.picture = p.get.picture;
    f.range = p.get.range;
    AddGet(1 + n % kRows, 2 + kColumnWidth * (n / kRows), f, 0, 7);
    ++n;
  }
}

std::vector<std::string> WantedLines() {
  std::vector<std::string> want;
  for (const Placed& p : TypingGets()) want.push_back(p.name + "=" + p.value);
  return want;
}

// F5 lists "name = value"; the programs print "name=value".
std::string Joined(std::string item) {
  if (item.ends_with(" =")) item += " ";  // an empty value, its blank trimmed off the screen
  const size_t at = item.find(" = ");
  if (at != std::string::npos) item.replace(at, 3, "=");
  return item;
}

// F5 on the design, through the real command, headless.
TEST(TypingTable, TrialRunGivesTheTableValuesAndRingsForEachRefusal) {
  BuildTyping();
  ASSERT_EQ(CheckModelInvariants(), "");
  std::vector<KeyCode> keys = {key::F5, ' '};
  const std::vector<KeyCode> typed = TalvorKeys(AllKeys());
  keys.insert(keys.end(), typed.begin(), typed.end());
  const int beeps = BeepCount;
  RunMore(keys);
  const std::vector<Placed> gets = TypingGets();
  for (size_t i = 0; i < gets.size(); ++i)
    EXPECT_EQ(Joined(Cp437StringToUtf8(TrialValueText(static_cast<int>(i) + 1))), gets[i].name + "=" + gets[i].value);
  EXPECT_EQ(BeepCount - beeps, AllRings());
}

// F5 in the terminal: the values read from its list item by item.
TEST(TypingTable, TrialRunInTheTerminal) {
  BuildTyping();
  std::string bytes;
  ASSERT_TRUE(EncodeScreenFile(TheDesign, 2, bytes));
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  WriteFileBytes(s.dir() + "/typing.dat", bytes);
  s.Send({"M-l"});
  ASSERT_TRUE(s.WaitFor("Enter filename:")) << s.Dump();
  s.Type("typing.dat");
  s.Send({"Enter"});
  ASSERT_TRUE(s.WaitFor("g2")) << s.Dump();
  s.Send({"F5"});
  ASSERT_TRUE(s.WaitFor("Prefield and valid clauses are not run")) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitUntil([](const TermScreen& t) { return !t.Contains("Prefield"); })) << s.Dump();
  // Every GET owns its display length: g8, whose picture LLL is
  // shorter than its five cells, shows none of its name there.
  ASSERT_EQ(TypingGets()[7].get.picture, "LLL");
  EXPECT_TRUE(s.WaitUntil([](const TermScreen& t) { return t.Text(2, 8, 5) == "     "; })) << s.Dump();
  SendAllKeysHearingTheBell(s);
  ASSERT_TRUE(s.WaitFor("Values typed")) << s.Dump();

  // The list only shows the values: no bar; Down scrolls it one row while
  // more lies below. The rows inside the frame titled "Values typed", each
  // trimmed; the frame's right column is found on its top row, since a value
  // may hold any glyph.
  auto rows = [](const TermScreen& scr) {
    std::vector<std::string> out;
    int top = 0, left = 0, right = 0;
    for (int r = 1; r <= 25 && !top; ++r) {
      if (scr.Row(r).find("Values typed") == std::string::npos) continue;
      top = r;
      for (int c = 1; c <= 80; ++c) {
        if (scr.At(c, r).glyph == "\u2554") left = c;
        if (scr.At(c, r).glyph == "\u2557") right = c;
      }
    }
    if (!top || !left || right <= left) return out;
    for (int r = top + 1; r <= 25 && scr.At(left, r).glyph == "\u2551"; ++r)
      out.push_back(TrimLeft(TrimRight(scr.Text(left + 1, r, right - left - 1))));
    return out;
  };
  const std::vector<std::string> want = WantedLines();
  std::vector<std::string> seen;
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
    seen = rows(scr);
    return !seen.empty();
  })) << s.Dump();
  std::vector<std::string> window = seen;
  while (seen.size() < want.size()) {
    s.Send({"Down"});
    std::vector<std::string> now;
    ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
      now = rows(scr);
      return now.size() == window.size() && now != window;
    })) << "after " << seen.size() << " values" << s.Dump();
    // Scrolled by one: the rows move up and one more comes in at the bottom.
    ASSERT_TRUE(std::equal(window.begin() + 1, window.end(), now.begin())) << s.Dump();
    seen.push_back(now.back());
    window = now;
  }
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Joined(seen[i]), want[i]) << "item " << i + 1;
}

// The GET form tells when a number's picture is wider than the GET, which
// then reads only as far as its cells go (as F5 and the programs do).
TEST(TypingTable, TheGetFormNoticesANumberPictureWiderThanTheGet) {
  TmuxSession s;
  Begin(s);
  if (HasFatalFailure()) return;
  s.Send({"M-g"});
  ASSERT_TRUE(s.WaitFor("Enter field type")) << s.Dump();
  s.Type("N");
  s.Send({"Enter"});
  s.Type("QTY");
  s.Send({"Enter"});
  s.Type("@Z 9999");
  s.Send({"Enter", "Enter", "Enter", "Enter"});
  s.Type("4");
  s.Send({"Enter"});
  EXPECT_TRUE(s.WaitFor("The picture is wider than the GET: only its first 4 positions are read")) << s.Dump();
  s.Type(" ");
  EXPECT_TRUE(s.WaitFor("QTY_")) << s.Dump();
}

// Each program built once from the design and typed into in a pane tall
// enough to show every line it prints.
class TypingProgram : public ::testing::TestWithParam<const Target*> {};

TEST_P(TypingProgram, GivesTheTableValues) {
  const Target& t = *GetParam();
  REQUIRE_TOOL(t);
  BuildTyping();
  ASSERT_EQ(CheckModelInvariants(), "");
  TemplateLines tem;
  ASSERT_EQ(LoadTemplate(kTemplates + t.tem, tem), TemplateLoad::Loaded);
  const std::string source = ConvertToBytes(TheDesign, tem, false);
  RunDir dir;
  ASSERT_FALSE(dir.path.empty());
  ASSERT_EQ(Build(t, dir.path, source), "");

  const int rows = static_cast<int>(TypingGets().size()) + 30;
  TmuxSession s({.command = RunCommand(t), .workdir = dir.path, .rows = rows});
  ASSERT_TRUE(s.started()) << s.error();
  // Keys typed before the program holds the terminal would meet its line editing.
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
    return scr.At(2, 1).bg == AnsiOf(7) && scr.At(2, kRows).bg == AnsiOf(7);
  })) << s.Dump();
  // A refused value rings the bell, and nothing before it does.
  SendAllKeysHearingTheBell(s);
  EXPECT_EQ(ExitCode(dir.path), 0) << s.Dump();
  const std::vector<std::string> want = WantedLines();
  // The lines start where the first GET's name does, from the left margin.
  int top = 0;
  const std::string first = want.front().substr(0, want.front().find('=') + 1);
  const std::string last = want.back().substr(0, want.back().find('=') + 1);
  ASSERT_TRUE(s.WaitUntil([&](const TermScreen& scr) {
    for (int r = 1; r + static_cast<int>(want.size()) - 1 <= scr.rows; ++r)
      if (scr.Row(r).starts_with(first) && scr.Row(r + static_cast<int>(want.size()) - 1).starts_with(last)) {
        top = r;
        return true;
      }
    return false;
  })) << s.Dump();
  const TermScreen scr = s.Screen();
  for (size_t i = 0; i < want.size(); ++i) {
    std::string row = scr.Row(top + static_cast<int>(i));
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, want[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, TypingProgram, ::testing::ValuesIn(AllTargets()), TargetName);

}  // namespace

/*
 * Checks how the names of design variables become identifiers in each target language.
 * PlainIdentifier and IsReservedWord are tried on single names, AssignIdentifiers on a whole set
 * where names can clash, and the conversion then shows the assigned identifiers in its output. One
 * test scans the runtime sources under templates/ for names that a renamed user variable could
 * hit. The last two tests work on the shared design, so they call FreshEditor before adding
 * objects.
 */
#include "convert/identifiers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "convert/conversion.h"
#include "fixture.h"
#include "harness.h"

namespace {
using L = IdLanguage;

// The suffix depends on the reason: a reserved word gets "_" ("_V" in COBOL), a name with the
// runtime's prefix gets "_u". C also keeps names starting with two underscores or an underscore
// and a capital for itself, so "_Exit" gets a "u" in front while "_x" stays. A COBOL word may
// start with a digit but needs a letter, hence "1st" stays and "123" becomes "V123".
TEST(Identifiers, ReservedWordsAndTheRuntimePrefixTakeASuffix) {
  struct Case {
    L language;
    const char* name;
    const char* id;
  } cases[] = {
      {L::C, "customer->PHONE", "customer_PHONE"},
      {L::C, "cName", "cName"},
      {L::C, "1st", "_1st"},
      {L::C, "int", "int_"},
      {L::C, "main", "main_"},
      {L::C, "printf", "printf_"},
      {L::C, "stdscr", "stdscr_"},
      {L::C, "COLS", "COLS_"},
      {L::C, "ERR", "ERR_"},
      {L::C, "bool", "bool_"},
      {L::C, "box", "box_"},
      {L::C, "Int", "Int"},  // C tells the cases apart
      {L::C, "_Exit", "u_Exit"},
      {L::C, "__x", "u__x"},
      {L::C, "->X", "u_X"},
      {L::C, "_x", "_x"},
      {L::C, "tv_table", "tv_table_u"},
      {L::C, "TV_CAT", "TV_CAT_u"},
      {L::Python, "class", "class_"},
      {L::Python, "print", "print_"},
      {L::Python, "V", "V_"},
      {L::Python, "int", "int_"},
      {L::Pascal, "Begin", "Begin_"},  // Pascal does not
      {L::Pascal, "WriteLn", "WriteLn_"},
      {L::Pascal, "TvValue", "TvValue_u"},
      {L::Pascal, "total", "total"},
      {L::Cobol, "move", "move_V"},
      {L::Cobol, "PERFORM", "PERFORM_V"},
      {L::Cobol, "1st", "1st"},
      {L::Cobol, "123", "V123"},
      {L::Cobol, "->a_", "a"},
      {L::Xbase, "NIL", "NIL_"},
      {L::Xbase, "GetList", "GetList_"},
      {L::Xbase, "m.name", "m_name"},
      {L::Xbase, "int", "int"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlainIdentifier(c.name, c.language), c.id) << c.name << " in " << static_cast<int>(c.language);
  EXPECT_FALSE(IsReservedWord("customer", L::C));
  // What the suffix makes is free in every target.
  for (const Case& c : cases) EXPECT_FALSE(IsReservedWord(c.id, c.language)) << c.id;
}

// Each list is read whole: its first and last words, and the words either
// side of a break between two of its source lines, each on its own.
TEST(Identifiers, EveryWordListIsReadToItsEnds) {
  // Joined words such as "externfalse" are expected to be absent: if two source lines ran
  // together, that word would be found and the two real ones lost.
  struct Case {
    L language;
    const char* word;
    bool reserved;
  } cases[] = {
      {L::C, "alignas", true},         {L::C, "offsetof", true},       {L::C, "extern", true},
      {L::C, "false", true},           {L::C, "externfalse", false},   {L::C, "ACS_BBSS", true},
      {L::C, "wvline_set", true},      {L::C, "ACS_DARROW", true},     {L::C, "ACS_DEGREE", true},
      {L::C, "ACS_DARROWACS_DEGREE", false},
      {L::Python, "screen", true},     {L::Python, "sys", true},       {L::Python, "ArithmeticError", true},
      {L::Python, "zip", true},        {L::Python, "BlockingIOError", true}, {L::Python, "BrokenPipeError", true},
      {L::Pascal, "ABSOLUTE", true},   {L::Pascal, "paramstr", true},  {L::Pascal, "downto", true},
      {L::Pascal, "else", true},       {L::Pascal, "downtoelse", false},
      {L::Cobol, "absent", true},      {L::Cobol, "ZEROS", true},      {L::Cobol, "AFTER", true},
      {L::Cobol, "ALIGNED", true},     {L::Cobol, "AFTERALIGNED", false},
      {L::Xbase, "NIL", true},         {L::Xbase, "false", true},      {L::Xbase, "procedure", true},
      {L::Xbase, "return", true},      {L::Xbase, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsReservedWord(c.word, c.language), c.reserved) << c.word << " in " << static_cast<int>(c.language);
}

// Names that need no change are served first, and the others take a number when their identifier
// is gone.
TEST(Identifiers, DistinctNamesAreDistinctVariablesAndEqualNamesShareOne) {
  const std::vector<std::string> names = {"table->FIELD", "table_FIELD", "a-b", "a b", "Name",
                                          "NAME",         "int",         "int_", "x",   "x  "};
  const DesignIdentifiers ids = AssignIdentifiers(names);
  const auto& c = ids.byName[static_cast<int>(L::C)];
  // The name that is an identifier as it stands keeps it, whatever the order.
  EXPECT_EQ(c.at("table_FIELD"), "table_FIELD");
  EXPECT_EQ(c.at("table->FIELD"), "table_FIELD_2");
  EXPECT_EQ(c.at("a b"), "a_b");
  // Both names come out as a_b. The blank sorts before the hyphen, so "a b" gets the plain form
  // although "a-b" stands earlier in the list.
  EXPECT_EQ(c.at("a-b"), "a_b_2");
  EXPECT_EQ(c.at("Name"), "Name");
  EXPECT_EQ(c.at("NAME"), "NAME");
  EXPECT_EQ(c.at("int_"), "int_");
  // The usual int_ belongs to the name "int_" here, so the number goes behind it: int_ plus _2.
  EXPECT_EQ(c.at("int"), "int__2");
  EXPECT_EQ(c.at("x"), "x");  // trailing blanks are no part of a name
  const auto& x = ids.byName[static_cast<int>(L::Xbase)];
  EXPECT_EQ(x.at("NAME"), "NAME");
  EXPECT_EQ(x.at("Name"), "Name_2");  // one identifier to xBase
  EXPECT_EQ(x.at("int"), "int");
  // Uniqueness is judged as the target compares names, so identifiers are folded to capitals where
  // case does not count. A separate entry for "x  " that also gave x would fail the insert.
  for (int l = 0; l < kIdLanguages; ++l) {
    std::set<std::string> seen;
    for (const auto& [name, id] : ids.byName[l]) {
      std::string key = id;
      if (l == static_cast<int>(L::Pascal) || l == static_cast<int>(L::Cobol) || l == static_cast<int>(L::Xbase))
        for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_TRUE(seen.insert(key).second) << id << " twice in " << l;
      EXPECT_FALSE(IsReservedWord(id, static_cast<L>(l))) << id;
    }
  }
  // The same set of names gives the same identifiers in any order.
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  // Index 0 has to be the C map, since c refers to that one.
  EXPECT_EQ(AssignIdentifiers(reversed).byName[0], c);
}

// No runtime may define the identifier a user's name of its prefix becomes.
TEST(Identifiers, NoRuntimeNameIsWhatARenamedNameBecomes) {
  const struct {
    const char* file;
    L language;
  } runtimes[] = {{"talvor-ncurses.h", L::C},
                  {"talvor_curses.py", L::Python},
                  {"talvor-crt.pas", L::Pascal},
                  {"talvor-cobol.cob", L::Cobol},
                  {"talvor-xbase.prg", L::Xbase}};
  for (const auto& r : runtimes) {
    const std::string text = ReadFileBytes(std::string(TALVOR_SOURCE_DIR) + "/templates/" + r.file);
    // An unread runtime would yield no tokens, and the checks below would pass without testing
    // anything.
    ASSERT_FALSE(text.empty()) << r.file;
    std::set<std::string> tokens;
    // Words in comments and strings are collected too, which can only make the check stricter.
    const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
      std::string t = it->str();
      if (r.language == L::Pascal || r.language == L::Xbase || r.language == L::Cobol)
        for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      tokens.insert(t);
    }
    for (const std::string& t : tokens) {
      // In the languages folded above, every spelling of the prefix has already become "TV".
      if (t.size() < 2 || (t.substr(0, 2) != "TV" && t.substr(0, 2) != "tv" && t.substr(0, 2) != "Tv")) continue;
      std::string id = PlainIdentifier(t, r.language);
      // The added "_u" is in small letters, so the result must be folded again or it could never
      // match a folded token.
      if (r.language == L::Pascal || r.language == L::Xbase || r.language == L::Cobol)
        for (char& ch : id) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(tokens.count(id), 0u) << r.file << ": " << t << " becomes " << id;
    }
  }
}

// "->*" holds no character an identifier can keep. That matters only when a line that is written
// asks for an id form: the quoted c form takes the name as text, and the "#" line asks for
// nothing.
TEST(Identifiers, ANameWithNothingToMakeAnIdentifierOfIsAProblemOnlyWhereOneIsWanted) {
  FreshEditor();
  AddGet(2, 5, {.var = "->*"});
  AddGet(3, 5, {.var = "ok"});
  const TemplateLines asId = MakeTemplate({{26, "\\<<var:id-dbase>>"}});
  const TemplateLines asText = MakeTemplate({{26, "\\\"<<var:c>>\""}});
  const TemplateLines skipped = MakeTemplate({{26, "#<<var:id>>"}});
  EXPECT_EQ(ConversionProblem(TheDesign, asId), "\"->*\" cannot be an identifier");
  EXPECT_EQ(ConversionProblem(TheDesign, asText), "");
  EXPECT_EQ(ConversionProblem(TheDesign, skipped), "");
  EXPECT_TRUE(NoIdentifierFor(" "));
  EXPECT_FALSE(NoIdentifierFor("_"));
}

// Identifiers are assigned over the whole design, so both "a b" GETs share a_b and "a-b" gets
// a_b_2 on its own line.
TEST(Identifiers, TheConversionWritesEachNameItsOwnIdentifier) {
  FreshEditor();
  AddGet(2, 5, {.var = "a b"});
  AddGet(3, 5, {.var = "a-b"});
  AddGet(4, 5, {.var = "a b"});
  AddVarSay(5, 5, {.type = 'C', .var = "int", .length = 3});
  // No value here has two parts, so v1 is empty, and the id form of an empty text is "_".
  const TemplateLines t = MakeTemplate({{12, "\\say <<var:id>>"}, {26, "\\get <<var:id>> <<var:id-py>> <<v1:id>>"}});
  EXPECT_EQ(ConvertToBytes(TheDesign, t, false),
            "say int_\r\nget a_b a_b _\r\nget a_b_2 a_b_2 _\r\nget a_b a_b _\r\n");
}
}  // namespace

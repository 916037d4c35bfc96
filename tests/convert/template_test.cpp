#include <gtest/gtest.h>

#include <cstdio>

#include "convert/template.h"
#include "fixture.h"
#include "harness.h"

TEST(ReplacePlaceholder, Cases) {
  struct Case {
    const char* line;
    const char* placeholder;
    const char* value;
    const char* result;
  } cases[] = {
      {"a <<var>> b <<var>>", "<<var>>", "X", "a X b <<var>>"},  // first occurrence only
      {"<<var>>", "<<var>>", "", ""},
      {"@ 1, 2 SAY x   | the comment", "<<var>>", "v", "@ 1, 2 SAY x"},  // cut without a hit
      {"x|y|z", "<<r1>>", "", "x"},
      {"abc   ", "<<var>>", "v", "abc"},
      {"  <<var>>", "<<var>>", "", ""},             // only blanks are left, and they go
      {"  <<var>>x", "<<var>>", "", "  x"},         // leading blanks stay
      {"say <<var>> end", "<<var>>", "a|b", "say a"},  // a "|" inserted cuts too
      {"<<var>>", "<<var>>", "v  ", "v"},
      {"no placeholder", "<<var>>", "v", "no placeholder"},
      {"<<var>>", "", "v", "<<var>>"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    ReplacePlaceholder(line, c.placeholder, c.value);
    EXPECT_EQ(line, c.result) << c.line << " / " << c.placeholder << " / " << c.value;
  }
}

TEST(ReplacePlaceholder, LineNeverGrowsPast255) {
  std::string line = std::string(250, 'a') + "<<var>>" + "tail";
  ReplacePlaceholder(line, "<<var>>", std::string(20, 'v'));
  EXPECT_EQ(line, std::string(250, 'a') + std::string(5, 'v'));
}

namespace {
std::string Fill(const std::string& text, const ScreenObject* o, int width = 0, int dec = 0,
                 const std::string& value = "", const std::string& line1 = "") {
  TemplateLines t = MakeTemplate({{1, line1}, {12, text}});
  FillTemplateLines(Design, t, 12, 12, o, width, dec, value);
  return t.line[12];
}
}  // namespace

TEST(FillTemplateLines, CoordinatesWithHomeAndStart) {
  FreshEditor();
  const ScreenObject& say = ObjectTable[AddSay(3, 10, "Name")];
  EXPECT_EQ(Fill("@<<r1>>,<<c1>> to <<r2>>,<<c2>>", &say), "@ 2, 9 to  2,12");
  EXPECT_EQ(Fill("row <<r1>>", &say), "row  2");  // the template's blank stays too

  struct Case {
    int homeRow, homeCol, startRow, startCol, row, col;
    const char* r1c1;
  } cases[] = {
      {5, 10, 1, 1, 5, 10, " 0, 0"},
      {5, 10, 1, 1, 4, 10, "-1, 0"},
      {5, 10, 1, 1, 1, 1, "-4,-9"},
      {20, 70, 0, 0, 1, 1, "-20,-70"},
      {0, 0, 10, 20, 25, 80, "34,99"},
      {0, 0, 200, 200, 25, 80, "224,279"},
  };
  for (const Case& c : cases) {
    FreshEditor();
    Design.HomeRow = static_cast<uint8_t>(c.homeRow), Design.HomeCol = static_cast<uint8_t>(c.homeCol);
    Design.StartRow = static_cast<uint8_t>(c.startRow), Design.StartCol = static_cast<uint8_t>(c.startCol);
    const ScreenObject& o = ObjectTable[AddSay(c.row, c.col, "x")];
    EXPECT_EQ(Fill("<<r1>>,<<c1>>", &o), c.r1c1) << c.row << "," << c.col;
  }
}

TEST(FillTemplateLines, ColourForms) {
  FreshEditor();
  Design.ScreenForeground = 15;
  Design.ScreenBackground = 4;
  const ScreenObject& o = ObjectTable[AddSay(1, 1, "x", 14, 1)];
  const std::string line = "<<fore>>/<<back>> on <<gfore>>/<<gback>>";
  EXPECT_EQ(Fill(line, &o, 0, 0, "", "D"), "GR+/B on W+/R");
  EXPECT_EQ(Fill(line, &o, 0, 0, "", "P"), "Yellow/Blue on White/Red");
  EXPECT_EQ(Fill(line, &o, 0, 0, "", "N"), "14/ 1 on 15/ 4");
  EXPECT_EQ(Fill(line, &o, 0, 0, "", ""), "14/ 1 on 15/ 4");
  EXPECT_EQ(Fill(line, &o, 0, 0, "", "d"), "14/ 1 on 15/ 4");  // the letter is case-sensitive
}

TEST(FillTemplateLines, ValueParts) {
  FreshEditor();
  const ScreenObject& o = ObjectTable[AddSay(1, 1, "x")];
  struct Case {
    const char* value;
    const char* result;
  } cases[] = {
      {"1,100", "[1,100] [1] [100]"},
      {"10", "[10] [] [10]"},
      {"a , b  ", "[a , b] [a ] [ b]"},  // v1 keeps its blanks, v2 loses the trailing ones
      {",5", "[,5] [] [5]"},
      {"1,2,3", "[1,2,3] [1] [2,3]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fill("[<<var>>] [<<v1>>] [<<v2>>]", &o, 0, 0, c.value), c.result) << c.value;
}

TEST(FillTemplateLines, WidthDecimalsAndOrderOfSteps) {
  FreshEditor();
  const ScreenObject& o = ObjectTable[AddSay(1, 1, "x")];
  EXPECT_EQ(Fill("<<width>>.<<dec>>", &o, 8, 2), " 8. 2");
  EXPECT_EQ(Fill("<<width>>", &o, 120, 0), "120");
  // The value is searched by the later steps, not by the earlier ones.
  EXPECT_EQ(Fill("<<var>>", &o, 7, 0, "<<r1>>:<<width>>"), "<<r1>>: 7");
  // Each step replaces its first occurrence, wherever an earlier step put it.
  EXPECT_EQ(Fill("<<var>> <<width>>", &o, 3, 0, "<<width>>"), " 3 <<width>>");
}

TEST(FillTemplateLines, HeaderDescribesTheWholeScreen) {
  FreshEditor();
  Design.ScreenForeground = 14;
  Design.ScreenBackground = 1;
  EXPECT_EQ(Fill("<<r1>>,<<c1>>,<<r2>>,<<c2>> <<fore>>/<<back>>", nullptr), " 0, 0,24,79 14/ 1");
  Design.HomeRow = 3, Design.HomeCol = 5, Design.StartRow = 10, Design.StartCol = 0;
  EXPECT_EQ(Fill("<<r1>>,<<c1>>,<<r2>>,<<c2>>", nullptr), " 7,-5,31,74");
}

TEST(TemplateText, LinesAreCutTabbedAndCounted) {
  const std::string longLine = std::string(254, 'a') + "bcdef";
  TemplateLines t = SplitTemplateText("one\ttwo\t\tx\n" + longLine + "\nthird\r\n\n");
  EXPECT_EQ(t.line[1], "one two  x");
  EXPECT_EQ(t.line[2], std::string(254, 'a') + "b");  // the rest of the line is skipped
  EXPECT_EQ(t.line[3], "third");
  EXPECT_EQ(t.line[4], "");
  EXPECT_EQ(t.line[5], "");
  // A carriage return inside a line is kept; only the one before the line feed goes.
  EXPECT_EQ(SplitTemplateText("a\rb\r\n").line[1], "a\rb");
}

TEST(TemplateText, EndOfFileMarker) {
  std::string body;
  for (int n = 1; n <= 43; ++n) body += "line " + std::to_string(n) + "\n";
  struct Case {
    std::string text;
    bool isTemplate;
  } cases[] = {
      {body + "END-OF-FILE\n", true},
      {body + "END-OF-FILE", true},  // no line feed after the last line
      {body + "END-OF-FILE   \n", true},
      {body + "END-OF-FILE\r\n", true},
      {body + "END-OF-FILE\nmore\nlines\n", true},
      {body + "END-OF-FILE\t\n", true},  // the tab became a blank first
      {body + " END-OF-FILE\n", false},
      {body + "end-of-file\n", false},
      {body + "END-OF-FILE.\n", false},
      {body + "\nEND-OF-FILE\n", false},  // the marker on line 45
      {body, false},                       // 43 lines
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsTemplate(SplitTemplateText(c.text)), c.isTemplate) << c.text.substr(body.size());
}

TEST(TemplateText, FileIsReadNoFurtherThanLine44) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  for (int n = 1; n <= 43; ++n) std::fputs("x\n", f);
  std::fputs("END-OF-FILE\nline 45\n", f);
  std::rewind(f);
  TemplateLines t;
  bool tooLong = true;
  ASSERT_TRUE(ReadTemplateLines(f, t, SIZE_MAX, tooLong));
  EXPECT_FALSE(tooLong);
  EXPECT_TRUE(IsTemplate(t));
  EXPECT_EQ(std::fgetc(f), 'l');
  std::fclose(f);
}

// The byte limit counts only what the 44 lines need: a template ending right
// at it reads whole whatever follows; one byte more of its lines is too long,
// and so is a file of no line ends at all.
TEST(TemplateText, LinesMustEndWithinTheByteLimit) {
  std::string lines;
  for (int n = 1; n <= 43; ++n) lines += std::string(300, 'x') + "\n";  // cut at 255, still read
  lines += "END-OF-FILE\n";
  const struct {
    const char* what;
    std::string text;
    size_t limit;
    bool tooLong, isTemplate;
  } cases[] = {
      {"ends at the limit, more behind", lines + "trailing text", lines.size(), false, true},
      {"ends at the limit, nothing behind", lines, lines.size(), false, true},
      {"its last character past the limit", lines, lines.size() - 2, true, false},
      {"no line ends", std::string(5000, '\0'), 4096, true, false},
      {"short of 44 lines within the limit", "x\ny\n", 4096, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(c.text.data(), 1, c.text.size(), f);
    std::rewind(f);
    TemplateLines t;
    bool tooLong = !c.tooLong;
    ASSERT_TRUE(ReadTemplateLines(f, t, c.limit, tooLong));
    EXPECT_EQ(tooLong, c.tooLong);
    EXPECT_EQ(IsTemplate(t), c.isTemplate);
    std::fclose(f);
  }
}

TEST(EscapeValue, EachFormKeepsTheValueInsideItsQuotes) {
  struct Case {
    const char* form;
    std::string value, escaped;
  } cases[] = {
      {"c", "plain text", "plain text"},
      {"c", "say \"hi\" \\ it's", "say \\\"hi\\\" \\\\ it's"},
      {"c", "a|b", "a\\174b"},
      {"c", "<<var>>", "<\\074var>>"},  // no placeholder survives
      {"c", "what?" "?=", "what\\?\\?="},  // no trigraph
      {"c", "\xB3\x01" "1", "\\263\\0011"},  // three octal digits: a digit after one stays a digit
      {"py", "say \"hi\" \\ | \xB3", "say \\\"hi\\\" \\\\ \\x7C \\xB3"},
      {"py", "<<r1>>", "<\\x3Cr1>>"},
      {"pas", "Customer's name", "Customer''s name"},
      {"pas", "a|b", "a'#124'b"},
      {"pas", "||", "'#124#124'"},  // a run is one piece; the template's quotes close and open it
      {"pas", "x\xB3", "x'#179'"},
      {"cob", "say \"hi\"", "say \"\"hi\"\""},
      {"cob", "a|b", "a\"\r\n & X\"7C\"\r\n & \"b"},
      {"cob", "a|\xB3", "a\"\r\n & X\"7CB3"},  // the template's closing quote ends the X literal
      {"dbase", "say \"hi\"|", "say \"+CHR(34)+\"hi\"+CHR(34)+\"\"+CHR(124)+\""},
      // Text substitution stays text; the other delimiters need nothing.
      {"dbase", "Total &cName. & [x] 'y'", "Total \"+CHR(38)+\"cName. \"+CHR(38)+\" [x] 'y'"},
      {"dbase", "&x", "\"+CHR(38)+\"x"},
      {"id", "customer->PHONE", "customer_PHONE"},
      {"id", "m.name", "m_name"},
      {"id", "1st", "_1st"},
      {"id", "a_-b", "a_b"},
      {"id", "", "_"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(EscapeValue(c.value, c.form, out)) << c.form;
    EXPECT_EQ(out, c.escaped) << c.form << ": " << c.value;
    EXPECT_EQ(out.find('|'), std::string::npos);
    EXPECT_EQ(out.find("<<"), std::string::npos);
  }
  std::string out;
  EXPECT_FALSE(EscapeValue("x", "java", out));
}

TEST(FillTemplateLines, EscapedForms) {
  FreshEditor();
  const ScreenObject& o = ObjectTable[AddSay(3, 10, "x")];
  // Every occurrence, before the plain steps, which find nothing in the results.
  EXPECT_EQ(Fill("f(\"<<var:c>>\",<<var:id>>,\"<<var:c>>\") <<r1>>", &o, 0, 0, "a->b <<r1>>"),
            "f(\"a->b <\\074r1>>\",a_b_r1_,\"a->b <\\074r1>>\")  2");
  EXPECT_EQ(Fill("'<<v1:pas>>'..'<<v2:pas>>' <<v1>>", &o, 0, 0, "it's,a|b"), "'it''s'..'a'#124'b' it's");
  // A text's trailing blanks stay inside the quotes; a name or the plain form has none.
  EXPECT_EQ(Fill("\"<<var:py>>\" <<var:id>> [<<var>>]", &o, 0, 0, "Title  "), "\"Title  \" Title [Title]");
  // An unknown form stays as typed; the plain placeholder beside it works as before.
  EXPECT_EQ(Fill("<<var:java>> <<var>>", &o, 0, 0, "v"), "<<var:java>> v");
  // A "|" in the template still starts its comment, even before an escaped form.
  EXPECT_EQ(Fill("x <<var:c>> | note <<var:c>>", &o, 0, 0, "v"), "x v");
  // A line with an escaped form is not cut at 255: the literal would break.
  const std::string longText(200, '|');
  const std::string filled = Fill("\"<<var:c>>\" <<r1>>", &o, 0, 0, longText);
  EXPECT_EQ(filled.size(), 2 + 4 * longText.size() + 3);
}

// Screens read from xBase source: designs written through the dBASE template
// come back the same, and what cannot be placed is named line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <tuple>

#include "convert/conversion.h"
#include "files/xbasesource.h"
#include "harness.h"
#include "modelcheck.h"
#include "random_design.h"

namespace fs = std::filesystem;

namespace {

// The design as the import can know it: objects by place, with the fields
// their kind holds; the GETs' reading order as places; the screen colours.
std::string Facts(const DesignModel& d) {
  std::vector<std::string> objects;
  for (const ScreenObject& o : d.Objects) {
    if (!o.InUse) continue;
    std::ostringstream s;
    s << o.Kind << " " << int(o.Top) << "," << int(o.Left) << " to " << int(o.Bottom) << ","
      << int(o.Right) << " " << int(o.Foreground) << "/" << int(o.Background);
    if (o.Kind == 'B') s << (o.DoubleFrame ? " double" : " single");
    if (o.Kind == 'S' && o.SayKind == 'S') s << " text [" << o.Text << "]";
    if (o.Kind == 'G' || (o.Kind == 'S' && o.SayKind == 'V'))
      s << " var [" << o.VarName << "] " << o.DataType << " " << int(o.DisplayLength) << "."
        << int(o.Decimals) << " pic [" << o.Picture << "]";
    if (o.Kind == 'G') s << " range [" << o.Range << "] when [" << o.Prefield << "] valid [" << o.Valid << "]";
    objects.push_back(s.str());
  }
  std::sort(objects.begin(), objects.end());
  std::string out = "screen " + std::to_string(d.State.ScreenForeground) + "/" +
                    std::to_string(d.State.ScreenBackground) + "\n";
  for (const std::string& o : objects) out += o + "\n";
  out += "order";
  for (int p = 1; p < d.Order.NextPosition; ++p) {
    const ScreenObject& g = d.Objects[d.Order.Entries[p]];
    out += " " + std::to_string(g.Top) + "," + std::to_string(g.Left);
  }
  return out + "\n";
}

// A random design of what a dBASE program can say: colours 0..15 (never black
// on black, which the template's colour memory takes for "no change"), home
// and start at 0, names that are names, pictures that give each variable its
// type and width, clauses that are expressions.
void XbaseDesign(std::mt19937& g, DesignModel& d) {
  using rnd::Int;
  ResetDesignModel(d);
  d.State.ScreenForeground = static_cast<uint8_t>(Int(g, 0, 15));
  d.State.ScreenBackground = static_cast<uint8_t>(Int(g, 0, 15));
  const int wanted = Int(g, 0, 3) == 0 ? Int(g, 60, kMaxObjects) : Int(g, 1, 25);
  std::vector<int> gets;
  auto name = [&] {
    // "x" first: no keyword starts so, and it is never a string.
    std::string n = "x" + rnd::Text(g, 9, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
    return Int(g, 0, 5) == 0 ? "cust->" + n : n;
  };
  for (int slot = 1, tries = 0; slot <= kMaxObjects && tries < wanted * 4; ++tries) {
    ScreenObject& o = d.Objects[slot];
    o = ScreenObject{};
    o.InUse = true;
    do {
      o.Foreground = static_cast<uint8_t>(Int(g, 0, 15));
      o.Background = static_cast<uint8_t>(Int(g, 0, 15));
    } while (o.Foreground == 0 && o.Background == 0);
    o.Top = o.Bottom = static_cast<uint8_t>(Int(g, 1, 25));
    o.Left = static_cast<uint8_t>(Int(g, 1, 80));
    const int room = 81 - o.Left;
    const int kind = Int(g, 0, 3);
    int width = 0;
    if (kind == 0) {
      o.Kind = 'B';
      o.Bottom = static_cast<uint8_t>(Int(g, o.Top, 25));
      o.Right = static_cast<uint8_t>(Int(g, o.Left, 80));
      o.DoubleFrame = Int(g, 0, 1);
    } else if (kind == 1) {
      o.Kind = 'S';
      o.SayKind = 'S';
      // Any byte at all, but the conversion drops trailing blanks, and an
      // empty text (which owns no cell) altogether.
      do o.Text = rnd::Text(g, std::min(kTextCap, room));
      while (o.Text.empty() || o.Text.back() == ' ');
      width = static_cast<int>(o.Text.size());
    } else {
      o.Kind = kind == 2 ? 'S' : 'G';
      o.SayKind = kind == 2 ? 'V' : ' ';
      o.VarName = name();
      switch (Int(g, 0, 3)) {
        case 0: {  // C: a template with a letter place, now and then after @!
          width = Int(g, 1, std::min(20, room));
          o.Picture = std::string(static_cast<size_t>(width), 'X');
          for (char& c : o.Picture) c = "X!A9#"[Int(g, 0, 4)];
          o.Picture[static_cast<size_t>(Int(g, 0, width - 1))] = "X!A"[Int(g, 0, 2)];
          if (Int(g, 0, 3) == 0) o.Picture = "@! " + o.Picture;
          o.DataType = 'C';
          break;
        }
        case 1: {  // N: 9s, maybe a comma, maybe decimals
          const int whole = Int(g, 1, std::min(8, room)), dec = room > whole + 1 ? Int(g, 0, std::min(3, room - whole - 1)) : 0;
          o.Picture = std::string(static_cast<size_t>(whole), '9');
          if (whole > 3 && Int(g, 0, 1)) o.Picture.insert(o.Picture.size() - 3, ",");
          if (static_cast<int>(o.Picture.size()) + (dec ? dec + 1 : 0) > room) o.Picture.erase(0, 1);
          if (dec) o.Picture += "." + std::string(static_cast<size_t>(dec), '9');
          o.DataType = 'N';
          o.Decimals = static_cast<uint8_t>(dec);
          width = static_cast<int>(o.Picture.size());
          break;
        }
        case 2:
          o.DataType = 'L';
          o.Picture = Int(g, 0, 1) ? "Y" : "L";
          width = 1;
          break;
        default:
          if (room < 8) {
            o.DataType = 'L', o.Picture = "Y", width = 1;
          } else {
            o.DataType = 'D', o.Picture = "@D", width = 8;
          }
      }
      o.DisplayLength = static_cast<uint8_t>(width);
      if (o.Kind == 'G') {
        static const char* const kClauses[] = {"", "!EMPTY(xA)", "xA > 0", "xB $ \"ABC\"",
                                               "LEN(TRIM(cust->NAME)) > 2", "ChkIt(xA, 'x')"};
        o.Prefield = kClauses[Int(g, 0, 5)];
        o.Valid = kClauses[Int(g, 0, 5)];
        if (Int(g, 0, 1)) o.Range = std::to_string(Int(g, 0, 999)) + "," + std::to_string(Int(g, 0, 99999));
      }
    }
    if (o.Kind != 'B') o.Right = static_cast<uint8_t>(o.Left + width - 1);
    if (!RegisterObject(d, slot)) {
      o.InUse = false;
      continue;
    }
    if (o.Kind == 'G') gets.push_back(slot);
    ++slot;
  }
  std::shuffle(gets.begin(), gets.end(), g);
  for (int slot : gets) AppendGet(d, slot);
}

// A random design for the whole-program template, which names every field of
// every object: any type, width, colour number and string, trailing blanks
// in texts included (names, pictures and clauses lose theirs in any
// conversion, and empty texts are left out).
void ProgramDesign(std::mt19937& g, DesignModel& d) {
  using rnd::Int;
  rnd::AnyDesign(g, d);
  d.State.HomeRow = d.State.HomeCol = d.State.StartRow = d.State.StartCol = 0;
  auto trimmed = [](std::string v) {
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
  };
  for (int slot = 1; slot <= kMaxObjects; ++slot) {
    ScreenObject& o = d.Objects[slot];
    if (!o.InUse || o.Kind == 'B') continue;
    if (o.Kind == 'S' && o.SayKind == 'S') {
      if (o.Right < o.Left) {  // an empty text owns no cell: gone
        o.InUse = false;
        continue;
      }
      o.Text.resize(static_cast<size_t>(o.Right - o.Left + 1), ' ');  // the cells it owns
      if (o.Text[0] == ' ') o.Text[0] = 'x';
      continue;
    }
    o.DataType = "BCDILNRS"[Int(g, 0, 7)];
    o.VarName = "x" + rnd::Text(g, 9, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
    if (Int(g, 0, 5) == 0) o.VarName = "cust->" + o.VarName;
    o.Picture = trimmed(o.Picture);
    if (o.Right < o.Left) {  // no width: the dialogs never make one
      o.InUse = false;
      continue;
    }
    o.DisplayLength = static_cast<uint8_t>(o.Right - o.Left + 1);  // the cells it owns
    if (o.Kind == 'G') {
      o.Prefield = trimmed(o.Prefield);
      o.Valid = trimmed(o.Valid);
      // Two ends, at least one of them given: "," and "" both come out as "", "".
      o.Range = Int(g, 0, 2) == 0 ? "" : "1" + trimmed(rnd::Text(g, 3)) + "," + trimmed(rnd::Text(g, 5));
    }
  }
  // The order without the GETs dropped.
  const GetOrderT was = d.Order;
  d.Order.NextPosition = 1;
  for (int p = 1; p < was.NextPosition; ++p)
    if (d.Objects[was.Entries[p]].InUse) AppendGet(d, was.Entries[p]);
}

bool NoIncludes(const std::string&, std::string&, std::string& problem) {
  problem = "File not found";
  return false;
}

// Includes served from a table of names.
std::map<std::string, std::string> gIncludes;
bool FromTable(const std::string& path, std::string& bytes, std::string& problem) {
  const auto it = gIncludes.find(path);
  if (it == gIncludes.end()) {
    problem = "File not found";
    return false;
  }
  bytes = it->second;
  return true;
}

std::string Lines(const XbaseImport& r) {
  std::string s;
  for (const XbaseNote& n : r.skipped) s += n.file + ":" + std::to_string(n.line) + ": " + n.what + "\n";
  return s;
}

// 300 random designs of `make` through the template and imported back: the
// same facts, nothing skipped.
void ExpectDesignsComeBack(const std::string& templ, unsigned seed, void (*make)(std::mt19937&, DesignModel&)) {
  TemplateLines lines;
  ASSERT_EQ(LoadTemplate(std::string(TALVOR_SOURCE_DIR) + "/templates/" + templ, lines), TemplateLoad::Loaded);
  std::mt19937 g(seed);
  const auto d = std::make_unique<DesignModel>(), back = std::make_unique<DesignModel>();
  for (int i = 0; i < 300; ++i) {
    make(g, *d);
    ASSERT_EQ(ConversionProblem(*d, lines), "") << "design " << i;
    const std::string source = ConvertToBytes(*d, lines, false);
    XbaseImport result;
    ImportXbaseSource("screen.prg", source, NoIncludes, *back, result);
    ASSERT_EQ(Lines(result), "") << "design " << i << "\n" << source;
    ASSERT_EQ(Facts(*back), Facts(*d)) << "design " << i << "\n" << source;
    ASSERT_EQ(DesignModelProblem(*back), "");
  }
}

}  // namespace

TEST(XbaseSource, DesignsThroughTheDbaseTemplateComeBackTheSame) {
  ExpectDesignsComeBack("dbase.tem", 24, XbaseDesign);
}

TEST(XbaseSource, DesignsThroughTheWholeProgramTemplateComeBackTheSame) {
  ExpectDesignsComeBack("xbase.tem", 2024, ProgramDesign);
}

TEST(XbaseSource, TheLanguageAsPeopleWriteIt) {
  // Abbreviated keywords in any case, the three string delimiters joined with
  // + and CHR(), continuation lines, every comment form, declarations giving
  // types and widths, SAY and GET on one line, SET COLOR bare and quoted,
  // SETCOLOR(), a COLOR clause, an include.
  gIncludes = {{"src/inc/boxes.ch", "@ 0,0 TO 24,79 DOUBLE  // the frame\n"}};
  const std::string source =
      "* Customer screen\n"
      "PRIVATE cName := Space(20), nAge := 0, dBorn := CToD(\"\"), lOk := .F.\n"
      "STORE 0.00 TO nPay\n"
      "cCity = 'Bergen    '\n"
      "set colo to W+/B, GR+/RB\n"
      "clea\n"
      "#include \"inc\\boxes.ch\"\n"
      "/* a block\n"
      "   comment */ @ 2, 3 say \"Name: \" + chr(34) + ['] + 'x' get cName ;\n"
      "       pict \"@!\" vali !Empty(cName) && checked\n"
      "@ 3,3 SAY 'Age:' GET nAge RANGE 0, 130 WHEN lOk COLOR \"W/N,N/W\"\n"
      "@ 4,3 GET dBorn\n"
      "@ 5,3 GET lOk; @ 6,3 GET nPay\n"
      "SetColor(\"BG*/N\")\n"
      "@ 7,3 SAY cCity\n"
      "NOTE the end\n";
  const auto d = std::make_unique<DesignModel>();
  XbaseImport result;
  ImportXbaseSource("src/cust.prg", source, FromTable, *d, result);
  EXPECT_EQ(Lines(result), "");
  EXPECT_EQ(Facts(*d),
            "screen 15/1\n"
            "B 1,1 to 25,80 15/1 double\n"
            "G 3,14 to 3,33 14/5 var [cName] C 20.0 pic [@!] range [] when [] valid [!Empty(cName)]\n"
            "G 4,9 to 4,18 0/7 var [nAge] N 10.0 pic [] range [0, 130] when [lOk] valid []\n"
            "G 5,4 to 5,11 14/5 var [dBorn] D 8.0 pic [] range [] when [] valid []\n"
            "G 6,4 to 6,4 14/5 var [lOk] L 1.0 pic [] range [] when [] valid []\n"
            "G 7,4 to 7,16 14/5 var [nPay] N 13.2 pic [] range [] when [] valid []\n"
            "S 3,4 to 3,12 15/1 text [Name: \"'x]\n"
            "S 4,4 to 4,7 15/1 text [Age:]\n"
            "S 8,4 to 8,13 3/8 var [cCity] C 10.0 pic []\n"
            "order 3,14 4,9 5,4 6,4 7,4\n");
}

TEST(XbaseSource, WhatCannotBePlacedIsNamedWithItsLine) {
  gIncludes = {{"deep.ch", "#include \"deep.ch\"\n"}};
  const std::string source =
      "@ 1,1 SAY \"kept\"\n"             // 1
      "@ nRow,5 SAY \"computed\"\n"      // 2
      "@ 2,5 SAY &cMacro\n"              // 3
      "@ 30,5 SAY \"below\"\n"           // 4
      "@ 1,3 SAY \"over\"\n"             // 5
      "@ 3,1 GET cUnknown\n"             // 6
      "@ 4,1 GET x PICTURE cPic\n"       // 7
      "@ 5,75 SAY \"too long here\"\n"   // 8
      "@ 6,1,10,10 BOX \"+-+|+-+|\"\n"   // 9
      "#include \"missing.ch\"\n"        // 10
      "#include \"deep.ch\"\n"           // 11
      "@ 7,1 GET y PICTURE \"XX\" RANGE \"aaaaaa\",\"zzzzzz\"\n"  // 12
      "SET COLOR TO &c\n"                // 13
      "@ 8,1 SAY \"gone\"\n"             // 14
      "@ 8,0 CLEAR TO 8,79\n";           // 15
  const auto d = std::make_unique<DesignModel>();
  XbaseImport result;
  ImportXbaseSource("s.prg", source, FromTable, *d, result);
  EXPECT_EQ(Lines(result),
            "s.prg:2: @ nRow,5 SAY \"computed\": the row is computed; only a number can be placed\n"
            "s.prg:3: @ 2,5 SAY &cMacro: the SAY shows a macro, which cannot be read\n"
            "s.prg:4: @ 30,5 SAY \"below\": lies beyond the screen (rows 0..24, columns 0..79)\n"
            "s.prg:5: @ 1,3 SAY \"over\": overlaps the SAY of line 1\n"
            "s.prg:6: @ 3,1 GET cUnknown: the width of cUnknown is unknown: give it a PICTURE or declare it\n"
            "s.prg:7: @ 4,1 GET x PICTURE cPic: PICTURE cPic left out: not a constant string\n"
            "s.prg:7: @ 4,1 GET x PICTURE cPic: the width of x is unknown: give it a PICTURE or declare it\n"
            "s.prg:8: @ 5,75 SAY \"too long here\": the text runs past the last column\n"
            "s.prg:9: @ 6,1,10,10 BOX \"+-+|+-+|\": @ ... BOX draws a frame of its own characters; only @ ... TO "
            "becomes a box\n"
            "s.prg:10: #include \"missing.ch\": cannot be read (File not found)\n"
            "deep.ch:1: #include \"deep.ch\": includes nest deeper than 8\n"
            "s.prg:12: @ 7,1 GET y PICTURE \"XX\" RANGE \"aaaaa...: RANGE left out: longer than 10 characters\n"
            "s.prg:13: SET COLOR TO &c: the colours are a macro; the ones before stay\n"
            "s.prg:15: @ 8,0 CLEAR TO 8,79: erases 1 object drawn before it\n");
  EXPECT_EQ(result.objects, 2);  // "kept" and y
  EXPECT_EQ(DesignModelProblem(*d), "");
}

TEST(XbaseSource, AReadEndsTheScreenAndTheNextOneIsNotTaken) {
  const std::string program =
      "CLEAR\n"
      "@ 1,1 SAY \"First\" GET cA PICTURE \"XXX\"\n"
      "READ\n"
      "CLEAR\n"                                    // 4: the next screen starts
      "@ 2,1 SAY \"Second\"\n"                     // 5
      "@ 3,1 SAY \"Third\"\n";
  const auto d = std::make_unique<DesignModel>();
  XbaseImport result;
  ImportXbaseSource("two.prg", program, NoIncludes, *d, result);
  EXPECT_EQ(Lines(result),
            "two.prg:5: @ 2,1 SAY \"Second\": a screen after the one that ends with the READ of "
            "line 3; import it from a file of its own\n");
  EXPECT_EQ(result.objects, 2);
  EXPECT_EQ(d->Objects[1].Text, "First");
  // A READ then a CLEAR that ends the program: all was read.
  ImportXbaseSource("one.prg", program.substr(0, program.find("@ 2,1")) + "RETURN\n", NoIncludes, *d, result);
  EXPECT_EQ(Lines(result), "");
  EXPECT_EQ(result.objects, 2);
  // Without a READ a CLEAR erases what came before, and says so.
  ImportXbaseSource("splash.prg", "@ 1,1 SAY \"Splash\"\nCLS\n@ 2,1 SAY \"Form\"\n", NoIncludes, *d, result);
  EXPECT_EQ(Lines(result), "splash.prg:2: CLS: erases 1 object drawn before it\n");
  EXPECT_EQ(d->Objects[1].Text, "Form");
}

TEST(XbaseSource, ASayTextBeforeItsGetStaysText) {
  // A bracket string after SAY, PICTURE or COLOR, and a string that ends in
  // ':' (as labels do), are texts; the GET after them is a GET of its own.
  struct Case {
    const char* source;
    const char* facts;
  } const cases[] = {
      {"@ 1,1 SAY [Name:] GET cA PICT [XXX]\n",
       "screen 7/0\nG 2,8 to 2,10 0/7 var [cA] C 3.0 pic [XXX] range [] when [] valid []\n"
       "S 2,2 to 2,6 7/0 text [Name:]\norder 2,8\n"},
      {"@ 1,1 SAY \"Limit\" + SPACE(2) + \":\" GET nA PICTURE \"99\" COLOR [W+/R,GR+/R]\n",
       "screen 7/0\nG 2,11 to 2,12 14/4 var [nA] N 2.0 pic [99] range [] when [] valid []\n"
       "S 2,2 to 2,9 7/0 text [Limit  :]\norder 2,11\n"},
      {"@ 1,1 SAY \":\" GET cA PICT \"X\"\n",
       "screen 7/0\nG 2,4 to 2,4 0/7 var [cA] C 1.0 pic [X] range [] when [] valid []\n"
       "S 2,2 to 2,2 7/0 text [:]\norder 2,4\n"},
      // A subscript stays a subscript.
      {"@ 1,1 SAY aNames[2] PICT \"XXXX\"\n", "screen 7/0\nS 2,2 to 2,5 7/0 var [aNames[2]] C 4.0 pic [XXXX]\norder\n"},
  };
  for (const Case& c : cases) {
    const auto d = std::make_unique<DesignModel>();
    XbaseImport result;
    ImportXbaseSource("say.prg", c.source, NoIncludes, *d, result);
    EXPECT_EQ(Lines(result), "") << c.source;
    EXPECT_EQ(Facts(*d), c.facts) << c.source;
  }
}

TEST(XbaseSource, TextSubstitutionInALiteralIsToldNotTakenAsText) {
  // The program shows cName's value where the literal says &cName.; an &
  // before no name, or one written as CHR(38), is text.
  const auto d = std::make_unique<DesignModel>();
  XbaseImport result;
  ImportXbaseSource("amp.prg",
                    "@ 1,1 SAY \"Total &cName. done\"\n"
                    "@ 2,1 SAY 'R&D' GET cA PICT \"X\"\n"
                    "@ 3,1 SAY \"Fish & chips\"\n"
                    "@ 4,1 SAY \"R\" + CHR(38) + \"D\"\n",
                    NoIncludes, *d, result);
  EXPECT_EQ(Lines(result),
            "amp.prg:1: @ 1,1 SAY \"Total &cName. done\": the text holds &cName, which the program "
            "replaces with the value of cName; write the & as CHR(38) to keep it text\n"
            "amp.prg:2: @ 2,1 SAY 'R&D' GET cA PICT \"X\": the text holds &D, which the program replaces "
            "with the value of D; write the & as CHR(38) to keep it text\n"
            "amp.prg:2: @ 2,1 SAY 'R&D' GET cA PICT \"X\": the GET after the SAY has no place without it\n");
  EXPECT_EQ(Facts(*d),
            "screen 7/0\nS 4,2 to 4,13 7/0 text [Fish & chips]\nS 5,2 to 5,4 7/0 text [R&D]\norder\n");
}

// The README's key table and the manual page list the command table's keys, each
// with the table's own words.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "app/keytable.h"
#include "design/editor.h"
#include "design/version.h"
#include "harness.h"

namespace {
// What one document says about the keys, in a form that no longer depends on its markup.
// ReadmeKeys and ManKeys fill it through Add, and Differences compares it with the command table,
// so both documents are held to the same rules.
struct DocKeys {
  std::map<std::string, std::string> words;  // by key name
  std::string twice;                          // names listed more than once
};

// The first listing of a name keeps its words; a repeat leaves them alone and goes into twice,
// with a blank before it so that the names can follow "listed twice:" directly.
void Add(DocKeys& d, const std::string& name, const std::string& words) {
  if (!d.words.emplace(name, words).second) d.twice += " " + name;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  // A string of blanks alone gives npos, which substr would answer with an exception, so it
  // becomes "". Tabs are not trimmed.
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The "| key | words |" rows under "## Using TALVOR", up to the next heading.
DocKeys ReadmeKeys(const std::string& text) {
  DocKeys d;
  std::istringstream in(text);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    // A heading of any level ends the section, so a "###" line inside it would hide the rows
    // below.
    if (line.rfind('#', 0) == 0) {
      inSection = line == "## Using TALVOR";
      continue;
    }
    // The divider row needs no test of its own: "|---|" has no blank after its first bar.
    if (!inSection || line.rfind("| ", 0) != 0 || line == "| Key | Command |") continue;
    std::string cells;
    // Backquotes are dropped before the row is split, so words set as code in the README still
    // equal the table's plain words.
    for (char c : line)
      if (c != '`') cells += c;
    // The search starts past the opening "| ". For "| F1 | help screen |" (20 characters) bar is
    // 4: the name is 2 characters from 2, the words 20 - 2 - 4 - 3 = 11 from 7.
    const size_t bar = cells.find(" | ", 2);
    if (bar == std::string::npos || cells.size() < 2 || cells.substr(cells.size() - 2) != " |") {
      // A row that can't be split is kept under a name that matches no command, so Differences
      // reports it instead of the row silently vanishing.
      Add(d, "(unreadable row) " + line, "");
      continue;
    }
    Add(d, Trim(cells.substr(2, bar - 2)), Trim(cells.substr(bar + 3, cells.size() - 2 - bar - 3)));
  }
  return d;
}

std::string Unroff(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '-' || s[i + 1] == '\\')) ++i;
    else if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'e') { out += '\\'; ++i; continue; }
    out += s[i];
  }
  return out;
}

// The tab-separated rows of the first table in the KEYS section.
DocKeys ManKeys(const std::string& text) {
  DocKeys d;
  std::istringstream in(text);
  std::string line;
  enum { Before, InSection, InTable, Done } at = Before;
  while (at != Done && std::getline(in, line)) {
    if (at == Before && line == ".SH KEYS") at = InSection;
    else if (at == InSection && line.rfind(".SH", 0) == 0) at = Done;
    else if (at == InSection && line == ".TS") {
      // Exactly one format line is expected; a second one would be read as a row and, without a
      // tab, reported as unreadable.
      std::getline(in, line);  // the column format
      at = InTable;
    } else if (at == InTable && line == ".TE") at = Done;
    else if (at == InTable) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) Add(d, "(unreadable row) " + line, "");
      else Add(d, Unroff(line.substr(0, tab)), Unroff(line.substr(tab + 1)));
    }
  }
  return d;
}

// "" when the document lists exactly the commands with their words.
std::string Differences(const std::vector<Command>& table, const DocKeys& doc) {
  std::string out;
  // A copy to cross off from: what is left after the loop is what the document lists beyond the
  // table.
  std::map<std::string, std::string> rest = doc.words;
  for (const Command& c : table) {
    auto it = rest.find(c.name);
    if (it == rest.end()) out += "\n  missing: " + std::string(c.name) + " (" + c.words + ")";
    else if (it->second != c.words)
      out += "\n  " + std::string(c.name) + ": \"" + it->second + "\", the table says \"" +
             c.words + "\"";
    // Erased even when the words differ, so that a key with wrong words isn't also reported as not
    // a command.
    if (it != rest.end()) rest.erase(it);
  }
  for (const auto& [name, words] : rest) out += "\n  not a command: " + name + " (" + words + ")";
  if (!doc.twice.empty()) out += "\n  listed twice:" + doc.twice;
  return out;
}

void QuitLike() {}
}  // namespace

TEST(KeyDocs, ReadmeAndManualPageListEveryCommandWithTheTablesWords) {
  BuildKeyTable();
  // An empty table would agree with a document in which no rows were found, and the test would
  // pass without comparing anything.
  ASSERT_FALSE(Commands.empty());
  const std::string src = TALVOR_SOURCE_DIR;
  EXPECT_EQ(Differences(Commands, ReadmeKeys(ReadFileBytes(src + "/README.md"))), "")
      << "README.md, Using TALVOR";
  EXPECT_EQ(Differences(Commands, ManKeys(ReadFileBytes(src + "/doc/talvor.1"))), "")
      << "doc/talvor.1, KEYS";
}

// The comparison itself, on small documents, finds each kind of fault.
TEST(KeyDocs, TheComparisonReportsEachKindOfFault) {
  const std::vector<Command> table = {{key::AltQ, "Alt-Q", QuitLike, "quit (asks \"Sure?\")", {}},
                                      {key::F1, "F1", QuitLike, "help screen", {}}};
  const std::string readmeHead = "## Using TALVOR\n\n| Key | Command |\n|---|---|\n";
  const std::string manHead = ".SH KEYS\n.TS\nl lx.\n";
  // One report serves both formats, since the readers must turn equivalent documents into the same
  // DocKeys.
  struct Case {
    const char* what;
    std::string readme, man;
    const char* report;  // "" for a document that agrees
  } cases[] = {
      {"agrees", readmeHead + "| Alt-Q | quit (asks \"Sure?\") |\n| F1 | `help` screen |\n## Next\n| X | y |\n",
       manHead + "Alt\\-Q\tquit (asks \"Sure?\")\nF1\thelp screen\n.TE\n", ""},
      {"other words", readmeHead + "| Alt-Q | quit |\n| F1 | help screen |\n",
       manHead + "Alt\\-Q\tquit\nF1\thelp screen\n.TE\n",
       "\n  Alt-Q: \"quit\", the table says \"quit (asks \"Sure?\")\""},
      {"a row missing", readmeHead + "| F1 | help screen |\n", manHead + "F1\thelp screen\n.TE\n",
       "\n  missing: Alt-Q (quit (asks \"Sure?\"))"},
      {"a key too many, one twice",
       readmeHead + "| Alt-Q | quit (asks \"Sure?\") |\n| F1 | help screen |\n| F1 | help screen |\n| F9 | more |\n",
       manHead + "Alt\\-Q\tquit (asks \"Sure?\")\nF1\thelp screen\nF1\thelp screen\nF9\tmore\n.TE\n",
       "\n  not a command: F9 (more)\n  listed twice: F1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Differences(table, ReadmeKeys(c.readme)), c.report) << c.what << " (README)";
    EXPECT_EQ(Differences(table, ManKeys(c.man)), c.report) << c.what << " (manual page)";
  }
}

namespace {
// The forms of the command line that `--help` gives: each line that starts a
// form, up to the two blanks before what it does.
std::vector<std::string> HelpForms(const std::string& help) {
  std::vector<std::string> forms;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find("talvor");
    // The name must open the line, apart from indentation, or the line must start with "Usage: ";
    // prose that mentions talvor further along is passed over.
    if (at == std::string::npos || (line.rfind("Usage: ", 0) != 0 && line.find_first_not_of(' ') != at))
      continue;
    // Without two blanks after the form, find gives npos and the length is still larger than the
    // line, so substr takes the rest. Single blanks inside a form are kept.
    forms.push_back(Trim(line.substr(at, line.find("  ", at) - at)));
  }
  return forms;
}

// The lines of the code block under "### Command line", each up to its comment.
std::vector<std::string> ReadmeForms(const std::string& text) {
  std::vector<std::string> forms;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line) && line != "### Command line") {
  }
  // The opening fence must be a bare "```"; one with a language name would be skipped. If the
  // heading or fence is absent, the input runs out here and the list stays empty.
  while (std::getline(in, line) && line != "```") {
  }
  while (std::getline(in, line) && line != "```") forms.push_back(Trim(line.substr(0, line.find("  #"))));
  return forms;
}

// The SYNOPSIS section as text: each .br starts a form. .B and .I words are
// joined by blanks; the alternating macros (.RB, .BR, .IR...) join their
// words without them, as roff sets them.
std::vector<std::string> ManForms(const std::string& text) {
  std::vector<std::string> forms;
  std::istringstream in(text);
  std::string line, form;
  while (std::getline(in, line) && line != ".SH SYNOPSIS") {
  }
  // Splits a macro's arguments at blanks, except that a quoted argument is one word with its
  // blanks kept: \-\-help " | " \-\-version gives three words, the middle one " | ".
  auto words = [](const std::string& args) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size();) {
      if (args[i] == ' ') {
        ++i;
      } else if (args[i] == '"') {
        const size_t end = args.find('"', i + 1);
        out.push_back(args.substr(i + 1, end - i - 1));
        // An unclosed quote takes the rest of the line, and the index moves to the end so the loop
        // stops.
        i = end == std::string::npos ? args.size() : end + 1;
      } else {
        const size_t end = std::min(args.find(' ', i), args.size());
        out.push_back(args.substr(i, end - i));
        i = end;
      }
    }
    return out;
  };
  while (std::getline(in, line) && line.rfind(".SH", 0) != 0) {
    if (line == ".br") {
      forms.push_back(form);
      form.clear();
      continue;
    }
    const size_t blank = line.find(' ');
    const std::string macro = line.substr(0, blank);
    const std::vector<std::string> w = words(blank == std::string::npos ? "" : line.substr(blank + 1));
    std::string part;
    // For .RB, the words "[", "\-\-x" and "]" join to "[\-\-x]", which Unroff turns into "[--x]";
    // .B with "talvor show" keeps its blank.
    for (const std::string& x : w) part += (macro == ".B" || macro == ".I") && !part.empty() ? " " + x : x;
    form += (form.empty() ? "" : " ") + Unroff(part);
  }
  // The last form has no .br after it, so it is added here.
  if (!form.empty()) forms.push_back(form);
  return forms;
}

// Joins a list into one text, so that a failed comparison shows whole forms line by line. The
// newline after each entry keeps one long form distinct from two short ones.
std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}
}  // namespace

// `--help`, the README and the manual page give the same forms of the command line.
TEST(CommandLineDocs, HelpReadmeAndManualPageGiveTheSameSynopsis) {
  const std::string help = RunCommandLine({"--help"}, false).out;
  const std::string forms = Lines(HelpForms(help));
  // Makes sure the help text really yielded forms; otherwise three empty lists would count as
  // agreement.
  ASSERT_NE(forms.find("talvor convert "), std::string::npos) << help;
  const std::string src = TALVOR_SOURCE_DIR;
  EXPECT_EQ(Lines(ReadmeForms(ReadFileBytes(src + "/README.md"))), forms) << "README.md, Command line";
  const std::string man = ReadFileBytes(src + "/doc/talvor.1");
  EXPECT_EQ(Lines(ManForms(man)), forms) << "doc/talvor.1, SYNOPSIS";
  // Just the first line of the page is searched, so the version appearing further down doesn't
  // satisfy the check.
  EXPECT_NE(man.substr(0, man.find('\n')).find("\"TALVOR " + std::string(kVersion) + "\""), std::string::npos)
      << "the manual page's title gives another version";
}

TEST(CommandLineDocs, TheReadersTakeEachDocumentsForm) {
  EXPECT_EQ(Lines(HelpForms("Usage: talvor                 edit\n"
                            "       talvor show SCREEN [--x]\n"
                            "                             print it\n"
                            "\nIn the editor F1 lists the keys; talvor(1).\n")),
            "talvor\ntalvor show SCREEN [--x]\n");
  // The second code block shows that reading stops at the first closing fence.
  EXPECT_EQ(Lines(ReadmeForms("### Command line\n\ntext\n```\ntalvor   # edit\ntalvor show SCREEN [--x]\n```\n"
                              "```\ntalvor other\n```\n")),
            "talvor\ntalvor show SCREEN [--x]\n");
  // The .B line after DESCRIPTION must not add a form, and the last form must be kept although a
  // heading, not .br, ends it.
  EXPECT_EQ(Lines(ManForms(".SH SYNOPSIS\n.B talvor\n.br\n.B talvor show\n.I SCREEN\n.RB [ \\-\\-x ]\n"
                           ".br\n.B talvor\n.BR \\-\\-help \" | \" \\-\\-version\n.SH DESCRIPTION\n.B talvor\n")),
            "talvor\ntalvor show SCREEN [--x]\ntalvor --help | --version\n");
}

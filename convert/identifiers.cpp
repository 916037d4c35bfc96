#include "convert/identifiers.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "convert/reserved_words.h"

namespace {
using Words = std::set<std::string, std::less<>>;

std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

bool CaseBlind(IdLanguage l) {
  return l == IdLanguage::Pascal || l == IdLanguage::Cobol || l == IdLanguage::Xbase;
}

// How the target tells two identifiers apart.
std::string Key(const std::string& id, IdLanguage l) { return CaseBlind(l) ? Upper(id) : id; }

// A list is one string of words apart by single spaces.
void Add(Words& words, std::string_view list, bool upper) {
  while (!list.empty()) {
    const size_t end = std::min(list.find(' '), list.size());
    const std::string w(list.substr(0, end));
    words.insert(upper ? Upper(w) : w);
    list.remove_prefix(std::min(end + 1, list.size()));
  }
}

const Words& ReservedOf(IdLanguage l) {
  // C: the keywords of C11 to C23 and main, with the names of the headers
  // the runtime includes.
  static constexpr char kC[] =
      "alignas alignof auto bool break case char const constexpr continue default do double else enum extern "
      "false float for goto if inline int long main nullptr register restrict return short signed sizeof "
      "static static_assert struct switch thread_local true typedef typeof typeof_unqual union unsigned void "
      "volatile while asm errno assert offsetof";
  // Python: besides the keywords and builtins, what the runtime module
  // exports and the clauses' argument.
  static constexpr char kPy[] =
      "screen box text say get V s atexit curses os sys";
  // Free Pascal's reserved words (all modes) and the names of the System and
  // Crt units a driver's statements may meet.
  static constexpr char kPas[] =
      "absolute and array as asm begin case class const constructor destructor dispinterface div do downto "
      "else end except exports file finalization finally for function goto if implementation in inherited "
      "initialization inline interface is label library mod nil not object of on operator or out packed "
      "procedure program property raise record reintroduce repeat resourcestring self set shl shr string "
      "then threadvar to try type unit until uses var while with xor false true boolean byte cardinal char "
      "double extended int64 integer longint real shortint single smallint word ansistring ansichar widechar "
      "widestring unicodestring pchar pointer qword text result abs append assign break chr close concat "
      "continue copy dec delete dispose eof eoln exit exp frac halt high inc insert int length low new odd "
      "ord pos pred random read readln reset rewrite round setlength sizeof sqr sqrt str succ trunc upcase "
      "val write writeln crt system sysutils clrscr clreol delay gotoxy keypressed readkey sound nosound "
      "textattr textbackground textcolor wherex wherey window cursoron cursoroff black blue green cyan red "
      "magenta brown lightgray darkgray lightblue lightgreen lightcyan lightred lightmagenta yellow white "
      "blink output input paramcount paramstr";
  // xBase: the words the compiler takes as statements or values, the
  // aliases, and the variables the READ of the language uses.
  static constexpr char kXbase[] =
      "nil self qself super field _field m memvar local static private public parameters function procedure "
      "return if iif else elseif endif end do while enddo for each next to step loop exit case otherwise "
      "endcase switch endswitch begin sequence recover using always with in and or not init announce request "
      "external declare optional class endclass method data var getlist readvar hb_symbol_unused true false";
  // Each language's set is built when a conversion first asks for it: the
  // editor alone never does.
  static Words tables[kIdLanguages];
  static bool built[kIdLanguages] = {};
  const int i = static_cast<int>(l);
  if (!built[i]) {
    Words& w = tables[i];
    switch (l) {
      case IdLanguage::C:
        Add(w, kC, false);
        Add(w, reserved::kCLibrary, false);
        break;
      case IdLanguage::Python:
        Add(w, kPy, false);
        Add(w, reserved::kPython, false);
        break;
      case IdLanguage::Pascal: Add(w, kPas, true); break;
      case IdLanguage::Cobol: Add(w, reserved::kCobol, true); break;
      case IdLanguage::Xbase: Add(w, kXbase, true); break;
    }
    built[i] = true;
  }
  return tables[i];
}

bool IdentifierByte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

std::string Trimmed(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}
}  // namespace

bool IdentifierForm(const std::string& form, IdLanguage& language) {
  static const std::pair<const char*, IdLanguage> kForms[] = {
      {"id", IdLanguage::C},           {"id-py", IdLanguage::Python},
      {"id-pas", IdLanguage::Pascal},  {"id-cob", IdLanguage::Cobol},
      {"id-dbase", IdLanguage::Xbase}};
  for (const auto& [name, l] : kForms)
    if (form == name) {
      language = l;
      return true;
    }
  return false;
}

bool IsReservedWord(const std::string& word, IdLanguage language) {
  return ReservedOf(language).count(Key(word, language)) != 0;
}

std::string PlainIdentifier(const std::string& name, IdLanguage language) {
  std::string out;
  // A run of other bytes is one "_": customer->PHONE is customer_PHONE.
  for (char ch : name) {
    if (IdentifierByte(static_cast<unsigned char>(ch)))
      out += ch;
    else if (out.empty() || out.back() != '_')
      out += '_';
  }
  if (language == IdLanguage::Cobol) {
    // A COBOL word neither begins nor ends with "_", may begin with a digit
    // and needs a letter.
    const size_t first = out.find_first_not_of('_'), last = out.find_last_not_of('_');
    out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    if (std::none_of(out.begin(), out.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
      out.insert(0, 1, 'V');
  } else if (out.empty() || (out[0] >= '0' && out[0] <= '9')) {
    out.insert(0, 1, '_');
  }
  // C keeps "__x" and "_X" for the compiler and its library, declared or
  // not, and no suffix takes a word out of that: it gets a "u" before it.
  if (language == IdLanguage::C && out.size() >= 2 && out[0] == '_' &&
      (out[1] == '_' || (out[1] >= 'A' && out[1] <= 'Z')))
    out.insert(0, 1, 'u');
  if (out.size() >= 2 && Upper(out.substr(0, 2)) == "TV")
    out += "_u";
  else if (IsReservedWord(out, language))
    out += language == IdLanguage::Cobol ? "_V" : "_";
  return out;
}

bool NoIdentifierFor(const std::string& name) {
  return std::none_of(name.begin(), name.end(),
                      [](char ch) { return IdentifierByte(static_cast<unsigned char>(ch)); });
}

DesignIdentifiers AssignIdentifiers(const std::vector<std::string>& names) {
  std::vector<std::string> distinct;
  for (const std::string& n : names) distinct.push_back(Trimmed(n));
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  DesignIdentifiers ids;
  for (int l = 0; l < kIdLanguages; ++l) {
    const IdLanguage language = static_cast<IdLanguage>(l);
    std::set<std::string> taken;
    auto& byName = ids.byName[l];
    // Names that are identifiers as they stand first, so that they keep them.
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string& name : distinct) {
        const std::string plain = PlainIdentifier(name, language);
        if ((plain == name) != (pass == 0) || byName.count(name)) continue;
        std::string id = plain;
        for (int n = 2; taken.count(Key(id, language)) || IsReservedWord(id, language); ++n)
          id = plain + "_" + std::to_string(n);
        taken.insert(Key(id, language));
        byName[name] = id;
      }
  }
  return ids;
}

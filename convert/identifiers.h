// Names as identifiers of a target language: a design's names (customer->PHONE,
// int, a b) made into variables that build, never a keyword, a library or
// runtime name of the target, and distinct for distinct names.
#pragma once
#include <map>
#include <string>
#include <vector>

enum class IdLanguage { C, Python, Pascal, Cobol, Xbase };
constexpr int kIdLanguages = 5;

// The form names of the identifier placeholders: id (C), id-py, id-pas,
// id-cob, id-dbase. False for any other form.
bool IdentifierForm(const std::string& form, IdLanguage& language);

// True when the target reserves the word (in its own case rules): a keyword,
// a name of its standard library or of the libraries the runtime includes.
bool IsReservedWord(const std::string& word, IdLanguage language);

// The name alone as an identifier: letters, digits and "_" kept, each run of
// other bytes one "_", a "_" before a leading digit; then "_" after a
// reserved word and "_u" after a word that begins with "tv" in any case (the
// runtimes' own prefix); in C, "u" before a word of "__" or "_" and a capital.
// COBOL's words neither begin nor end with "_" (they are dropped), need a
// letter ("V" before a word without one) and take "_V" after a reserved one.
std::string PlainIdentifier(const std::string& name, IdLanguage language);

// A name holds no letter, digit or "_": no identifier can stand for it.
bool NoIdentifierFor(const std::string& name);

// The identifiers of all the names of one design, per target. Equal names
// share one identifier; distinct names get distinct ones (compared as the
// target compares identifiers). A name that is an identifier as it stands
// keeps its plain form; the others, in the order of their bytes, take
// "_2", "_3", ... after it when it is taken.
struct DesignIdentifiers {
  std::map<std::string, std::string> byName[kIdLanguages];
};
DesignIdentifiers AssignIdentifiers(const std::vector<std::string>& names);

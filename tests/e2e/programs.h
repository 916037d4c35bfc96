// The generated programs as the end-to-end tests build and run them: one row
// per shipped program template, with the compiler that builds it and the
// command that runs it. Every table of designs and typing scripts runs over
// all of kTargets, so a new target is one more row here.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness.h"
#include "tmux.h"

namespace programs {

inline const std::string kTemplates = std::string(TALVOR_SOURCE_DIR) + "/templates/";

// What the languages write into the prefield and valid clauses of the sample
// GETs: each template takes conditions in its own language.
struct Clauses {
  std::string valid, prefield;
};

struct Target {
  const char* name;
  const char* tem;
  const char* source;   // the converted design is saved under this name
  const char* tool;     // the compiler, looked up on PATH
  const char* package;  // where Debian has it
  // Shell commands, run in the work directory.
  std::string build, run;
  Clauses clauses;
  // The target shows bright foregrounds as bold text in the dark colour.
  bool brightAsBold;
  // The target writes light grey on black as the terminal's default colours.
  bool greyAsDefault;
};

inline const std::vector<Target> kTargets = {
    {"C", "c-ncurses.tem", "screen.c", "gcc", "gcc",
     "gcc -std=c11 -Wall -Wextra -Werror -I" + kTemplates + " -o prog screen.c -lncursesw", "./prog",
     {"strlen(when) > 0", "name[0] != 0"}, false, false},
    {"Python", "python-curses.tem", "screen.py", "python3", "python3",
     "cp " + kTemplates + "talvor_curses.py . && python3 -W error -m py_compile screen.py talvor_curses.py",
     "python3 screen.py", {"s != \"\"", "V[\"name\"] != \"\""}, false, false},
    {"Pascal", "pascal-crt.tem", "screen.inc", "fpc", "fp-compiler",
     "cp " + kTemplates + "talvor-crt.pas . && fpc -vw -oprog talvor-crt.pas", "./prog",
     {"Value <> ''", "TvValue('name') <> ''"}, false, false},
    // GnuCOBOL has eight foregrounds: 8..15 are shown WITH HIGHLIGHT, which
    // the terminal shows as bold in the dark colour.
    {"COBOL", "cobol.tem", "screen.cpy", "cobc", "gnucobol3",
     "cp " + kTemplates + "talvor-cobol.cob . && cobc -x -Wall -o prog talvor-cobol.cob", "./prog",
     {"TV-INPUT NOT = SPACES", "FUNCTION TV-VALUE(\"name\") NOT = SPACES"}, true, false},
    // Harbour, built into the build folder by the test build (TALVOR_HBMK2).
    {"xBase", "xbase.tem", "screen.prg", TALVOR_HBMK2, "",
     "cp " + kTemplates + "talvor-xbase.prg . && " + std::string(TALVOR_HBMK2) +
         " -q0 -w3 -es2 screen.prg talvor-xbase.prg -oprog",
     "./prog", {"!Empty( when )", "!Empty( name )"}, false, false},
};

inline std::vector<const Target*> AllTargets() {
  std::vector<const Target*> all;
  for (const Target& t : kTargets) all.push_back(&t);
  return all;
}

// The target of that name; nullptr for none.
inline const Target* TargetNamed(const std::string& name) {
  for (const Target& t : kTargets)
    if (name == t.name) return &t;
  return nullptr;
}

inline std::string TargetName(const ::testing::TestParamInfo<const Target*>& param) {
  return param.param->name;
}

inline bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::string(ci) != "0" && std::string(ci) != "false";
}

// Runs a shell command in `dir`; its exit status, output into `out`.
inline int Shell(const std::string& dir, const std::string& command, std::string& out) {
  const std::string log = dir + "/shell.log";
  const std::string full = "cd '" + dir + "' && (" + command + ") >'" + log + "' 2>&1";
  const int st = std::system(full.c_str());
  out = ReadFileBytes(log);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Builds the program in `dir`; "" or why it failed. A warning is a failure.
inline std::string Build(const Target& t, const std::string& dir, const std::string& source) {
  {
    std::ofstream f(dir + "/" + t.source, std::ios::binary);
    f << source;
  }
  std::string log;
  if (Shell(dir, t.build, log) != 0) return t.build + "\n" + log + "\n--- source:\n" + source;
  if (log.find("arning") != std::string::npos) return "warnings:\n" + log + "\n--- source:\n" + source;
  return "";
}

// A scratch directory, kept when TALVOR_KEEP_TEMPLATE_RUNS is set.
struct RunDir {
  std::string path;
  RunDir() {
    char name[] = "/tmp/talvor-templates-XXXXXX";
    if (mkdtemp(name)) path = name;
  }
  ~RunDir() {
    std::error_code ec;
    if (!path.empty() && !std::getenv("TALVOR_KEEP_TEMPLATE_RUNS")) std::filesystem::remove_all(path, ec);
  }
  RunDir(const RunDir&) = delete;
  RunDir& operator=(const RunDir&) = delete;
};

// The exit code the program left in `dir`/exit.code (see RunCommand): tmux
// may leave an ended pane unreaped for a while, so it is not asked.
inline int ExitCode(const std::string& dir) {
  for (int i = 0; i < 300; ++i) {
    const std::string code = ReadFileBytes(dir + "/exit.code");
    if (!code.empty() && code.back() == '\n') return std::atoi(code.c_str());
    usleep(50 * 1000);
  }
  return -1;
}

// The pane stays after the program, to show what it printed.
inline std::string RunCommand(const Target& t) { return t.run + "; echo $? >exit.code; exec sleep 60"; }

// The lines on consecutive rows from the left margin, anywhere on the screen.
inline bool ShowsLines(const TermScreen& scr, const std::vector<std::string>& lines) {
  for (int top = 1; top + static_cast<int>(lines.size()) - 1 <= scr.rows; ++top) {
    bool all = true;
    for (size_t i = 0; i < lines.size() && all; ++i) {
      std::string row = scr.Row(top + static_cast<int>(i));
      row.erase(row.find_last_not_of(' ') + 1);
      all = row == lines[i];
    }
    if (all) return true;
  }
  return false;
}

}  // namespace programs

// Skips (or, on CI, fails) a target whose compiler is missing. The xBase
// compiler is built by the test build when its builder is found; without
// the builder no xBase program can be checked, and the test says so.
#define REQUIRE_TOOL(t)                                                                          \
  if (std::string((t).name) == "xBase" && std::string(TALVOR_HBMK2).empty())                      \
    GTEST_SKIP() << "the Harbour builder (build.sh) was not found when the build was set up "    \
                    "(set TALVOR_HARBOUR_BUILD): the xBase template is not checked";             \
  if (!programs::OnPath((t).tool)) {                                                              \
    const std::string why = std::string((t).tool) + " is not installed (Debian package " +       \
                            (t).package + "): the " + (t).name + " template is not checked";     \
    if (programs::InCi()) FAIL() << why;                                                           \
    GTEST_SKIP() << why;                                                                           \
  }

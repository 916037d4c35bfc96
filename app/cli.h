// The command line: --help, --version, and the subcommands that work without
// the editor (convert, show). Output is returned so tests need no process.
// It runs on the cores alone: no dialog, no terminal, never the one design.
#pragma once
#include <string>
#include <vector>

#include "design/model.h"

struct CliResult {
  bool interactive = false;  // no arguments: start the editor
  int exitCode = 0;
  std::string out, err;      // for stdout and stderr
};

// args without the program name; stdoutIsTerminal decides --color=auto.
CliResult RunCommandLine(const std::vector<std::string>& args, bool stdoutIsTerminal);

// The design as 25 lines of UTF-8 text, with ANSI colours if asked.
std::string ShowDesign(const DesignModel& design, bool colour);

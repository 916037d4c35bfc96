#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"

#include "app/keytable.h"
#include "console/device.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CliResult cli = RunCommandLine(args, isatty(STDOUT_FILENO) == 1);
  if (!cli.interactive) {
    std::fwrite(cli.out.data(), 1, cli.out.size(), stdout);
    std::fwrite(cli.err.data(), 1, cli.err.size(), stderr);
    return cli.exitCode;
  }
  const char* why = nullptr;
  if (!StartTerminal(&why)) {
    std::fprintf(stderr, "talvor: %s\n", why ? why : "cannot use this terminal");
    return 1;
  }
  UseDevice(&TerminalDevice);
  RunTalvor();
}

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli.h"

#include "app/keytable.h"
#include "console/device.h"
#include "console/writeall.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CliResult cli = RunCommandLine(args, isatty(STDOUT_FILENO) == 1);
  if (!cli.interactive) {
    // Output that cannot be written (a full disk, a closed descriptor) is a
    // failure, not a success with the output lost.
    if (!WriteAll(STDOUT_FILENO, cli.out.data(), cli.out.size())) {
      const std::string why = "talvor: standard output: " + std::string(std::strerror(errno)) + "\n";
      WriteAll(STDERR_FILENO, cli.err.data(), cli.err.size());
      WriteAll(STDERR_FILENO, why.data(), why.size());
      return 1;
    }
    WriteAll(STDERR_FILENO, cli.err.data(), cli.err.size());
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

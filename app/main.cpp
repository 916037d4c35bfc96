#include <cstdio>

#include "app/keytable.h"
#include "console/device.h"

int main() {
  const char* why = nullptr;
  if (!StartTerminal(&why)) {
    std::fprintf(stderr, "talvor: %s\n", why ? why : "cannot use this terminal");
    return 1;
  }
  UseDevice(&TerminalDevice);
  RunTalvor();
}

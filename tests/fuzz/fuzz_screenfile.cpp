// The screen file reader against any bytes: it must never crash or read or
// write out of bounds, must leave a consistent model, and whatever it loads
// must write back into a file that reads the same, cleanly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "design/model.h"
#include "design/render.h"
#include "files/screenfile.h"
#include "harness.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_screenfile: %s %s\n", what, detail.c_str());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    InitConsole();
    return true;
  }();
  (void)ready;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ScreenFileReport rep;
  const ScreenFileStatus st = DecodeScreenFile(bytes, rep);
  RedrawDesign();  // what a load does next: register again and draw
  if (std::string p = CheckModelInvariants(); !p.empty()) Fail("inconsistent model:", p);
  if (st != ScreenFileStatus::Loaded) {
    if (ObjectsInUse() != 0 || GetOrder.NextPosition != 1) Fail("refused file left objects");
    return 0;
  }
  if (rep.version != 1 && rep.version != 2) Fail("loaded without a version");

  std::string saved;
  if (!EncodeScreenFile(rep.version, saved)) Fail("loaded design cannot be written");
  ScreenFileReport again;
  if (DecodeScreenFile(saved, again) != ScreenFileStatus::Loaded) Fail("written file refused");
  if (again.leftOut || again.cutStrings || again.orderRepaired) Fail("written file needed repairs");
  if (std::string p = CheckModelInvariants(); !p.empty()) Fail("inconsistent after reload:", p);
  std::string resaved;
  if (!EncodeScreenFile(rep.version, resaved) || resaved != saved) Fail("second write differs");
  return 0;
}

// The screen file reader against any bytes: it must never crash or read or
// write out of bounds, must leave a consistent model, and whatever it loads
// must write back into a file that reads the same, cleanly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/screencodec.h"
#include "modelcheck.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_screenfile: %s %s\n", what, detail.c_str());
  std::abort();
}

int ObjectsInUse(const DesignModel& d) {
  int n = 0;
  for (const ScreenObject& o : d.Objects) n += o.InUse;
  return n;
}

DesignModel loaded, reloaded;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ScreenFileReport rep;
  const ScreenFileStatus st = DecodeScreenFile(bytes, loaded, rep);
  if (std::string p = DesignModelProblem(loaded); !p.empty()) Fail("inconsistent model:", p);
  if (st != ScreenFileStatus::Loaded) {
    if (ObjectsInUse(loaded) != 0 || loaded.Order.NextPosition != 1) Fail("refused file left objects");
    return 0;
  }
  if (rep.version != 1 && rep.version != 2) Fail("loaded without a version");

  std::string saved;
  if (!EncodeScreenFile(loaded, rep.version, saved)) Fail("loaded design cannot be written");
  if (saved.size() > kScreenFileMaxSize) Fail("written file over the largest size");
  ScreenFileReport again;
  if (DecodeScreenFile(saved, reloaded, again) != ScreenFileStatus::Loaded) Fail("written file refused");
  if (again.leftOut || again.cutStrings || again.orderRepaired) Fail("written file needed repairs");
  if (std::string p = DesignModelProblem(reloaded); !p.empty()) Fail("inconsistent after reload:", p);
  std::string resaved;
  if (!EncodeScreenFile(reloaded, rep.version, resaved) || resaved != saved) Fail("second write differs");
  return 0;
}

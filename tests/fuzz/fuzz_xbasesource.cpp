// The xBase source importer against any bytes: it must never crash, must leave
// a consistent model whose count it reports, name a file and line for every
// skip, and write a screen file that loads cleanly. Includes are served from
// the input too (see Serve), deep enough to pass the nesting limit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/screencodec.h"
#include "files/xbasesource.h"
#include "modelcheck.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_xbasesource: %s %s\n", what, detail.c_str());
  std::abort();
}

std::string input;
int served = 0;
bool Serve(const std::string&, std::string& bytes, std::string& problem) {
  ++served;
  if (served > 12) {
    problem = "File not found";
    return false;
  }
  // The input itself twice; then a short file that includes itself, which
  // reaches the nesting limit without the cost of the input each time.
  bytes = served <= 2 ? input : "#include \"again.ch\"\n@ 1,1 SAY \"x\"\n";
  return true;
}

DesignModel imported, reloaded;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  input.assign(reinterpret_cast<const char*>(data), size);
  served = 0;
  XbaseImport result;
  ImportXbaseSource("dir/fuzz.prg", input, Serve, imported, result);
  if (std::string p = DesignModelProblem(imported); !p.empty()) Fail("inconsistent model:", p);
  int inUse = 0;
  for (const ScreenObject& o : imported.Objects) inUse += o.InUse;
  if (inUse != result.objects) Fail("object count differs");
  for (const XbaseNote& n : result.skipped) {
    if (n.file.empty() || n.line < 1 || n.what.empty()) Fail("a skip without file, line or reason");
    if (n.what.find('\n') != std::string::npos) Fail("a skip of more than one line");
  }
  std::string bytes;
  if (!EncodeScreenFile(imported, 2, bytes)) Fail("imported design cannot be written");
  ScreenFileReport rep;
  if (DecodeScreenFile(bytes, reloaded, rep) != ScreenFileStatus::Loaded || rep.leftOut ||
      rep.cutStrings || rep.orderRepaired)
    Fail("written file does not load cleanly");
  return 0;
}

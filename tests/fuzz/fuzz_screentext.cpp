// The text form's reader against any bytes: it must never crash, must leave a
// consistent model (empty when it refuses), and what it accepts must write a
// screen file whose text reads back to the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/screencodec.h"
#include "files/screentext.h"
#include "modelcheck.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz_screentext: %s %s\n", what, detail.c_str());
  std::abort();
}

DesignModel read, reread;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int version = 0;
  ScreenTextError err;
  const bool ok = ScreenTextToDesign(text, read, version, err);
  if (std::string p = DesignModelProblem(read); !p.empty()) Fail("inconsistent model:", p);
  if (!ok) {
    if (err.message.empty()) Fail("refused without a reason");
    for (const ScreenObject& o : read.Objects)
      if (o.InUse) Fail("refused text left objects");
    return 0;
  }
  if (version != 1 && version != 2) Fail("read without a version");
  std::string bytes;
  if (!EncodeScreenFile(read, version, bytes)) Fail("read design cannot be written");
  ScreenFileReport rep;
  if (DecodeScreenFile(bytes, reread, rep) != ScreenFileStatus::Loaded || rep.leftOut ||
      rep.cutStrings || rep.orderRepaired)
    Fail("written file does not load cleanly");
  const std::string dumped = DesignToScreenText(reread, version);
  int again = 0;
  if (!ScreenTextToDesign(dumped, read, again, err)) Fail("its own text refused:", err.message);
  std::string bytes2;
  if (!EncodeScreenFile(read, again, bytes2) || bytes2 != bytes) Fail("text round trip differs");
  return 0;
}

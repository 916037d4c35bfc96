// Batch conversion of a design of 100 objects through a shipped template, on
// the code path of `talvor convert`. Target: under 1 ms of CPU per design.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "convert/convert.h"
#include "design/editor.h"
#include "design/model.h"
#include "design/render.h"

namespace {
// BENCHMARK_MAIN exits 0 after a skipped benchmark; make bench must see a missed target.
std::string failure;

// 100 objects: 10 boxes, 45 SAYs (literal and variable), 45 GETs.
void BuildHundredObjects() {
  InitSubsystems();
  // The library may call the benchmark function more than once, so each build starts from an empty
  // design; otherwise AppendGet would add to the GETs of the last run.
  ClearDesign();
  int slot = 0;
  auto take = [&]() -> ScreenObject& {
    // Counting up first makes 1 the first slot and leaves `slot` at the object just taken, which
    // RegisterObject needs.
    ScreenObject& o = ObjectTable[++slot];
    o = ScreenObject{};
    o.InUse = true;
    return o;
  };
  for (int i = 0; i < 10; ++i) {
    ScreenObject& b = take();
    b.Kind = 'B';
    // Two rows of five boxes, each 16 columns by 12 rows, fill the width of 80: i = 7 gives Top
    // 13, Bottom 24, Left 33, Right 48.
    b.Top = static_cast<uint8_t>(1 + (i / 5) * 12);
    b.Bottom = static_cast<uint8_t>(b.Top + 11);
    b.Left = static_cast<uint8_t>(1 + (i % 5) * 16);
    b.Right = static_cast<uint8_t>(b.Left + 15);
    b.DoubleFrame = i % 2;
    b.Foreground = static_cast<uint8_t>(i);
    b.Background = 1;
    RegisterObject(slot);
  }
  for (int i = 0; i < 90; ++i) {
    // For example i = 37 is box 7, inBox 3: row 17, column 35, inside that box's frame.
    const int box = i % 10, inBox = i / 10;  // 9 objects inside each box
    ScreenObject& o = take();
    o.Top = o.Bottom = static_cast<uint8_t>(1 + (box / 5) * 12 + 1 + inBox);
    o.Left = static_cast<uint8_t>(1 + (box % 5) * 16 + 2);
    o.Foreground = static_cast<uint8_t>(i % 16);
    o.Background = static_cast<uint8_t>(i % 8);
    if (i % 2 == 0) {
      o.Kind = 'S';
      o.SayKind = i % 4 == 0 ? 'S' : 'V';
      o.Text = "Label " + std::to_string(i);
      o.VarName = "mvar" + std::to_string(i);
      o.DataType = "CNDL"[i % 4];
      o.DisplayLength = 8;
      // Right is the last column covered, hence the -1: "Label 12" has 8 characters and ends at
      // Left + 7.
      o.Right = static_cast<uint8_t>(o.Left + (o.SayKind == 'S' ? o.Text.size() : 8) - 1);
    } else {
      o.Kind = 'G';
      o.VarName = "CUSTOMER->FIELD" + std::to_string(i);
      o.DataType = "SINRDL"[i % 6];
      o.Picture = i % 3 ? "@!" : "";
      o.Range = i % 5 == 0 ? "1,100" : "";
      o.Valid = i % 7 == 0 ? "CheckIt()" : "";
      o.DisplayLength = 10;
      o.Decimals = 2;
      o.Right = static_cast<uint8_t>(o.Left + 9);
    }
    RegisterObject(slot);
    // GETs are added in order of i, which is not screen order: i = 5 on row 14 comes before i = 11
    // on row 3.
    if (o.Kind == 'G') AppendGet(slot);
  }
}

void BM_ConvertHundredObjects(benchmark::State& state) {
  BuildHundredObjects();
  TemplateLines lines;
  if (LoadTemplate(TALVOR_SOURCE_DIR "/templates/dbase.tem", lines) != TemplateLoad::Loaded) {
    failure = "templates/dbase.tem did not load";
    state.SkipWithError(failure.c_str());
    return;
  }
  size_t bytes = 0;
  // clock() counts the processor time of the whole process; building the design and loading the
  // template are done before it starts.
  std::clock_t start = std::clock();
  for (auto _ : state) {
    std::string out = ConvertToBytes(TheDesign, lines, state.range(0) != 0);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  const double cpuMs = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC /
                       double(state.iterations());
  state.counters["cpu_ms_per_design"] = cpuMs;
  state.counters["output_bytes"] = double(bytes);
  // Judged on each call, and `failure` is never cleared, so one slow run is enough for main to
  // return 1.
  if (cpuMs >= 1.0) {
    failure = std::to_string(cpuMs) + " ms of CPU per design; the limit is under 1 ms";
    state.SkipWithError(failure.c_str());
  }
}
BENCHMARK(BM_ConvertHundredObjects)->Arg(0)->Arg(1)->ArgName("screen_order");
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!failure.empty()) {
    std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

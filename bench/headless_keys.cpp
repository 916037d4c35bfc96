// Keys per second through the command loop: start-up state, then a long
// script of cursor keys and keys without a command, on the in-memory device.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/keytable.h"
#include "console/console.h"
#include "console/device.h"
#include "console/keys.h"
#include "design/editor.h"
#include "design/model.h"

namespace {
void BM_HeadlessKeys(benchmark::State& state) {
  const uint8_t mix[] = {key::Right, key::Down, key::Tab, key::Left, key::Up, key::End, key::BackTab,
                         key::PgDn, key::Home, key::PgUp, 'x', key::AltF1 + 9, key::CtrlLeft};
  std::vector<KeyCode> keys;
  while (keys.size() < 10000) keys.insert(keys.end(), std::begin(mix), std::end(mix));

  UseDevice(&MemoryDevice);
  StartEditorWithoutBanner();
  for (auto _ : state) {
    MemoryDeviceSetScript(keys.data(), static_cast<int>(keys.size()));
    try {
      CommandLoop();
    } catch (const ScriptEnded&) {
    }
  }
  state.counters["keys_per_second"] = benchmark::Counter(
      static_cast<double>(keys.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessKeys)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

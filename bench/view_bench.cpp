#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
void refreshViewOf48x48(benchmark::State& bench) {
  resetGraphics();
  resetState();
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j) setPixel(modeReplace, (i * 7 + j) & 255, slotOriginX() + i, slotOriginY() + j);
  for (auto _ : bench) {
    refreshView();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(refreshViewOf48x48);
}  // namespace

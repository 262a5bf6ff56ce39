#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
// Picture pixel (i, j) of one of two patterns that differ in every pixel.
void drawPattern(int pattern) {
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j)
      setPixel(modeReplace, (i * 7 + j + pattern) & 255, slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j);
}

// The view drawn again over itself.
void refreshViewOf48x48(benchmark::State& bench) {
  resetGraphics();
  resetState();
  drawPattern(0);
  for (auto _ : bench) {
    refreshView();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(refreshViewOf48x48);

// After an undo or redo of a whole picture: every cell changes.
void refreshViewOf48x48AfterAWholeChange(benchmark::State& bench) {
  resetGraphics();
  resetState();
  int pattern = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    drawPattern(pattern ^= 1);
    bench.ResumeTiming();
    refreshView();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(refreshViewOf48x48AfterAWholeChange);
}  // namespace

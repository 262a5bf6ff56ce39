// The undo history: one undo and one redo of a whole 48 x 48 picture (the
// view's redraw after them is refreshViewOf48x48), and the worst case of the
// bound, ten slots of 1,000 whole-picture steps.
#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
void freshScreen() {
  resetGraphics();
  resetState();
  resetHistory();
  detectVideoChip();
  setMode800x600();
}

// Slot k's picture in a pattern of its own, as one step.
void patternStep(int k, int seed) {
  openStep(k);
  state.currentSlot = static_cast<int16_t>(k);
  for (int j = 0; j < 48; ++j)
    drawLine(modeReplace, (seed * 7 + j) & 255, slotOriginX(k), slotOriginY(k) + j, slotOriginX(k) + 47, slotOriginY(k) + j);
  closeSteps();
}

void undoOfAWholePicture(benchmark::State& bench) {
  freshScreen();
  patternStep(1, 1);
  state.currentSlot = 1;
  for (auto _ : bench) {
    undoStep(1);
    bench.PauseTiming();
    redoStep(1);
    bench.ResumeTiming();
  }
}
BENCHMARK(undoOfAWholePicture)->Unit(benchmark::kMicrosecond);

void redoOfAWholePicture(benchmark::State& bench) {
  freshScreen();
  patternStep(1, 1);
  state.currentSlot = 1;
  for (auto _ : bench) {
    bench.PauseTiming();
    undoStep(1);
    bench.ResumeTiming();
    redoStep(1);
  }
}
BENCHMARK(redoOfAWholePicture)->Unit(benchmark::kMicrosecond);

void worstCaseHistory(benchmark::State& bench) {
  for (auto _ : bench) {
    freshScreen();
    for (int n = 1; n <= 1000; ++n)
      for (int k = 1; k <= slotCount; ++k) patternStep(k, n);
    int kept = 0;
    for (int k = 1; k <= slotCount; ++k) kept += stepsBehind(k);
    bench.counters["history_KiB"] = static_cast<double>(historyBytes()) / 1024;
    bench.counters["steps_kept"] = kept;
    bench.counters["steps_dropped"] = static_cast<double>(droppedSteps());
  }
}
BENCHMARK(worstCaseHistory)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

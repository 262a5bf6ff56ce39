// The cost of one playback frame on the headless backend: with framePause 0
// a frame is one putBlock, one fillRect and a poll, and should take
// microseconds. With framePause n the virtual clock shows how long a frame
// lasts: n retraces of 1/60 s.
#include <benchmark/benchmark.h>

#include "animation/frame_store.h"
#include "animation/playback.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
// Pictures 1..4 of 48 x 48 with a pattern, grabbed, walking right by 2.
void setUpStage(int framePause) {
  resetHeadless();
  resetKeyboard();
  resetGraphics();
  resetState();
  detectVideoChip();
  setMode800x600();
  for (int k = 1; k <= 4; ++k) {
    int x0 = slotOriginX(k), y0 = slotOriginY(k);
    for (int j = 0; j < 48; ++j) drawLine(modeReplace, 16 * k + j, x0, y0 + j, x0 + 47 - j, y0 + j);
    slotTable.offsetX[k] = 2;
  }
  state.animation.lastPicture = 4;
  state.animation.framePause = static_cast<int16_t>(framePause);
  createFrameStore();
  grabFrames(4);
  resetRun();
  restartMovement();
}

void BM_FrameWithoutPause(benchmark::State& bench) {
  setUpStage(0);
  for (auto _ : bench) benchmark::DoNotOptimize(showFrame());
  releaseFrameStore();
}
BENCHMARK(BM_FrameWithoutPause);

void BM_FrameWithPause(benchmark::State& bench) {
  int framePause = static_cast<int>(bench.range(0));
  setUpStage(framePause);
  int64_t start = timerMicros();
  int64_t frames = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(showFrame());
    ++frames;
  }
  double perFrame = static_cast<double>(timerMicros() - start) / static_cast<double>(frames);
  bench.counters["virtual_retraces_per_frame"] = perFrame * 60 / 1e6;
  releaseFrameStore();
}
BENCHMARK(BM_FrameWithPause)->Arg(1)->Arg(4)->Arg(40);
}  // namespace

// Loading and saving a sequence of ten 48 x 48 pictures through the drive
// layer, as the load and save commands do after their dialogs. A save
// writes a temporary file, flushes it to the disk and renames it.
#include <benchmark/benchmark.h>

#include "bench/bench_drive.h"
#include "files/file_access.h"
#include "files/slot_files.h"
#include "files/picture_loads.h"
#include "platform/dos/dosfs.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
// Ten pictures of 48 x 48 in the strip.
void drawTenPictures(const std::string&) {
  resetGraphics();
  resetState();
  detectVideoChip();
  setMode800x600();
  for (int k = 1; k <= 10; ++k) {
    for (int j = 0; j < 48; ++j)
      drawLine(modeReplace, (k * 29 + j) & 255, slotOriginX(k), slotOriginY(k) + j, slotOriginX(k) + 47 - j % 7,
               slotOriginY(k) + j);
  }
}

void folder() { static BenchDrive drive("sequence-bench", drawTenPictures); }

void saveTenPictureSequence(benchmark::State& bench) {
  folder();
  for (auto _ : bench) benchmark::DoNotOptimize(saveFile("C:\\WALK.KEL", pictureFileBytes(10, 1, 10)));
}
BENCHMARK(saveTenPictureSequence)->Unit(benchmark::kMicrosecond);

void loadTenPictureSequence(benchmark::State& bench) {
  folder();
  saveFile("C:\\WALK.KEL", pictureFileBytes(10, 1, 10));
  for (auto _ : bench) benchmark::DoNotOptimize(loadSequenceFile(1, "C:\\WALK.KEL"));
}
BENCHMARK(loadTenPictureSequence)->Unit(benchmark::kMicrosecond);
}  // namespace

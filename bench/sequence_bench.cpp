// Loading and saving a sequence of ten 48 x 48 pictures through the drive
// layer, as the load and save commands do after their dialogs. A save
// writes a temporary file, flushes it to the disk and renames it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/file_access.h"
#include "files/slot_files.h"
#include "files/picture_loads.h"
#include "platform/dos/dosfs.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
struct SequenceFolder {
  SequenceFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/sequence-bench-XXXXXX";
    path = mkdtemp(pattern.data());
    unmapAllDrives();
    mapDrive('C', path);
    resetGraphics();
    resetState();
    detectVideoChip();
    setMode800x600();
    for (int k = 1; k <= 10; ++k) {
      state.currentSlot = static_cast<int16_t>(k);
      for (int j = 0; j < 48; ++j)
        drawLine(modeReplace, (k * 29 + j) & 255, slotOriginX(), slotOriginY() + j, slotOriginX() + 47 - j % 7,
                 slotOriginY() + j);
    }
    state.currentSlot = 1;
  }
  ~SequenceFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

SequenceFolder& folder() {
  static SequenceFolder f;
  return f;
}

void saveTenPictureSequence(benchmark::State& bench) {
  folder();
  for (auto _ : bench) benchmark::DoNotOptimize(saveFile("C:\\WALK.KEL", pictureFileBytes(10, 1, 10)));
}
BENCHMARK(saveTenPictureSequence)->Unit(benchmark::kMicrosecond);

void loadTenPictureSequence(benchmark::State& bench) {
  folder();
  saveFile("C:\\WALK.KEL", pictureFileBytes(10, 1, 10));
  for (auto _ : bench) {
    state.currentSlot = 1;
    benchmark::DoNotOptimize(loadSequenceFile("C:\\WALK.KEL"));
  }
}
BENCHMARK(loadTenPictureSequence)->Unit(benchmark::kMicrosecond);
}  // namespace

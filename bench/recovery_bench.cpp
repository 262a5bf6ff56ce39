// One write of the recovery copy: ten 48 x 48 pictures read from the strip,
// encoded, written to a temporary file, flushed and renamed over the copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/recovery_copy.h"
#include "platform/graphics.h"
#include "platform/recovery_store.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
void tenChangedPictures() {
  resetGraphics();
  resetState();
  detectVideoChip();
  setMode800x600();
  for (int k = 1; k <= slotCount; ++k) {
    for (int j = 0; j < maxPictureSize; ++j)
      drawLine(modeReplace, (k * 7 + j) & 255, slotOriginX(k), slotOriginY(k) + j, slotOriginX(k) + 47, slotOriginY(k) + j);
    slotTable.changed[k] = true;
  }
}

void recoveryWriteOfTenPictures(benchmark::State& bench) {
  tenChangedPictures();
  std::string pattern = (std::filesystem::temp_directory_path() / "sw-recovery-bench-XXXXXX").string();
  std::string folder = mkdtemp(pattern.data());
  setRecoveryFolder(folder);
  for (auto _ : bench) writeSessionCopy();
  endRecovery();
  setRecoveryFolder("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(recoveryWriteOfTenPictures)->Unit(benchmark::kMicrosecond);
}  // namespace

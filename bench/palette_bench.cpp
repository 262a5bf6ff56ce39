// The two inks' cost: a cursor move and a redraw of the whole view, each
// drawn and converted for the window as the display presents it, with the
// standard table (0) and with a session palette (1) loaded. bench/run
// prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/palette.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"
#include "store/view_dots.h"

namespace {
std::vector<uint32_t> window(static_cast<size_t>(screenWidth) * screenHeight * 2 * 2);

void setUp(int withPalette, int pattern) {
  resetGraphics();
  resetState();
  std::array<uint32_t, 256> palette = paletteRgb();
  if (withPalette)
    for (uint32_t i = 0; i < 16; ++i) palette[i] = i * 0x100F01 + 0x01FF40;
  setSessionPalette(palette);
  PictureInk ink;
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j) setPixel(modeReplace, (i * 7 + j + pattern) & 255, slotOriginX(1) + i, slotOriginY(1) + j);
}

void present(const DirtyRect& r) { convertToRgb(framebuffer(), inkPlane(), r, window.data(), screenWidth * 2, 2); }

// The cell left and the cell entered, as the editor redraws them, at scale 2.
void cursorMoveDrawnAndPresented(benchmark::State& bench) {
  setUp(static_cast<int>(bench.range(0)), 0);
  refreshView();
  int i = 0;
  for (auto _ : bench) {
    int next = (i + 1) % 48;
    drawZoomCell(i, 5);
    drawRect(modeReplace, 14, zoomCellX(next), zoomCellY(5), zoomCellX(next) + 9, zoomCellY(5) + 9);
    present({zoomCellX(i), zoomCellY(5), zoomCellX(next) + 9, zoomCellY(5) + 9});
    i = next;
    benchmark::ClobberMemory();
  }
  resetSessionPalette();
}
BENCHMARK(cursorMoveDrawnAndPresented)->Arg(0)->Arg(1);

// After an undo of a whole picture: every cell changes, at scale 2.
void wholeViewDrawnAndPresented(benchmark::State& bench) {
  int withPalette = static_cast<int>(bench.range(0)), pattern = 0;
  setUp(withPalette, pattern);
  for (auto _ : bench) {
    bench.PauseTiming();
    setUp(withPalette, pattern ^= 1);
    bench.ResumeTiming();
    refreshView();
    present({291, 80, 798, 598});
    benchmark::ClobberMemory();
  }
  resetSessionPalette();
}
BENCHMARK(wholeViewDrawnAndPresented)->Arg(0)->Arg(1);
}  // namespace

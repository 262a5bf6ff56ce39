#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/backend.h"

namespace {
void startScreen() {
  resetGraphics();
  resetDisplay();
  detectVideoChip();
  setMode800x600();
}

// One cell of the magnified view, alternating colours so every call writes.
void BM_FillRectCell(benchmark::State& state) {
  startScreen();
  int colour = 0;
  for (auto _ : state) {
    fillRect(modeReplace, colour, 300, 100, 310, 110);
    colour ^= 1;
  }
}
BENCHMARK(BM_FillRectCell);

// A help table: 16 lines of 36 characters in the help panel.
void BM_DrawTextHelpTable(benchmark::State& state) {
  startScreen();
  const std::string line = ">F1..F10< Bild waehlen, >ESC< Ende.";
  int colour = 7;
  for (auto _ : state) {
    for (int row = 0; row < 16; ++row) drawText(modeReplace, colour, 0, line, 8, 84 + 14 * row);
    colour ^= 8;
  }
}
BENCHMARK(BM_DrawTextHelpTable);

void BM_FloodFillWholeScreen(benchmark::State& state) {
  startScreen();
  for (auto _ : state) {
    int colour = getPixel(400, 300);
    floodFill(400, 300, colour, (colour + 1) % 256);
  }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_GetPutBlock48(benchmark::State& state) {
  startScreen();
  std::vector<uint16_t> block(2 + 48 * 48 / 2);
  fillRect(modeReplace, 5, 10, 10, 57, 57);
  for (auto _ : state) {
    getBlock(10, 10, 57, 57, block);
    putBlock(modeReplace, 100, 100, block);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_GetPutBlock48);

// What the window does for a full update: every index through the palette.
void BM_PresentFullFrame(benchmark::State& state) {
  startScreen();
  for (int y = 0; y < screenHeight; ++y) drawLine(modeReplace, y % 256, 0, y, screenWidth - 1, y);
  int scale = static_cast<int>(state.range(0));
  std::vector<uint32_t> out(static_cast<size_t>(screenWidth * scale) * screenHeight * scale);
  const DirtyRect whole{0, 0, screenWidth - 1, screenHeight - 1};
  for (auto _ : state) {
    convertToRgb(framebuffer(), inkPlane(), whole, out.data(), screenWidth * scale, scale);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentFullFrame)->Arg(1)->Arg(2);

// The rectangle an undo of a whole 48 x 48 picture presents: the magnified
// view with its grid, each cell row nine times.
void BM_PresentZoomView(benchmark::State& state) {
  startScreen();
  for (int j = 0; j < 48; ++j) {
    for (int i = 0; i < 48; ++i)
      fillRect(modeReplace, (i * 7 + j) & 255, 300 + 10 * i, 100 + 10 * j, 309 + 10 * i, 109 + 10 * j);
    drawLine(modeReplace, 8, 300, 100 + 10 * j, 780, 100 + 10 * j);
  }
  for (int i = 0; i <= 48; ++i) drawLine(modeReplace, 8, 300 + 10 * i, 100, 300 + 10 * i, 580);
  std::vector<uint32_t> out(static_cast<size_t>(screenWidth) * screenHeight);
  const DirtyRect view{301, 101, 779, 579};
  for (auto _ : state) {
    convertToRgb(framebuffer(), inkPlane(), view, out.data(), screenWidth, 1);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentZoomView);
}  // namespace

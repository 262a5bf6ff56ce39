// Blocks: width - 1 and height - 1 as words, then the pixels row by row,
// two to a little-endian word. And single rows of pixels, a byte each.
#include <algorithm>
#include <cstring>

#include "platform/graphics_core.h"

using namespace gfx;

namespace {
constexpr size_t headerWords = 2;

size_t wordsFor(int64_t width, int64_t height) { return headerWords + static_cast<size_t>((width * height + 1) / 2); }

uint8_t blockByte(std::span<const uint16_t> block, size_t k) {
  uint16_t word = block[headerWords + k / 2];
  return static_cast<uint8_t>(k % 2 ? word >> 8 : word);
}

// The part of n pixels from x that lies across the screen: [first, end),
// empty when first >= end.
struct Visible {
  int64_t first, end;
};
Visible visiblePart(int x, size_t n) {
  return {std::max<int64_t>(0, -int64_t{x}), std::min<int64_t>(static_cast<int64_t>(n), int64_t{screenWidth} - x)};
}
}  // namespace

int getBlock(int x1, int y1, int x2, int y2, std::span<uint16_t> block) {
  displayTick();
  bool inside = 0 <= x1 && x1 <= x2 && x2 < screenWidth && 0 <= y1 && y1 <= y2 && y2 < screenHeight;
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (!inside || block.size() < wordsFor(w, h)) {
    for (size_t i = 0; i < std::min(block.size(), headerWords); ++i) block[i] = 0;
    return 0;
  }
  block[0] = static_cast<uint16_t>(w - 1);
  block[1] = static_cast<uint16_t>(h - 1);
  size_t k = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x, ++k) {
      uint16_t& word = block[headerWords + k / 2];
      uint8_t v = row(y)[x];
      // An even byte starts its word afresh, so an odd count ends in a clean high byte.
      word = k % 2 ? static_cast<uint16_t>((word & 0x00FF) | v << 8) : v;
    }
  }
  return 1;
}

void putBlock(int mode, int x, int y, std::span<const uint16_t> block) {
  displayTick();
  if (block.size() < headerWords) return;
  int w = block[0] + 1, h = block[1] + 1;
  if (block.size() < wordsFor(w, h)) return;
  ChangeBox box;
  for (int j = std::max(0, -y); j < h && y + j < screenHeight; ++j) {
    for (int i = std::max(0, -x); i < w && x + i < screenWidth; ++i)
      plot(mode, blockByte(block, static_cast<size_t>(j) * w + i), x + i, y + j, box);
  }
  box.report();
}

// Copied at once: after a key that changes a picture the recovery copy
// reads every slot through here.
void getRow(int x, int y, std::span<uint8_t> pixels) {
  displayTick();
  auto [first, end] = visiblePart(x, pixels.size());
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(screenHeight) || first >= end) {
    std::fill(pixels.begin(), pixels.end(), 0);
    return;
  }
  std::fill(pixels.begin(), pixels.begin() + first, 0);
  std::memcpy(pixels.data() + first, row(y) + x + first, static_cast<size_t>(end - first));
  std::fill(pixels.begin() + end, pixels.end(), 0);
}

void putRow(int mode, int x, int y, std::span<const uint8_t> pixels) {
  displayTick();
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(screenHeight)) return;
  auto [first, end] = visiblePart(x, pixels.size());
  if (first >= end) return;
  ChangeBox box;
  if (mode == modeReplace) {
    writeRow(y, static_cast<int>(x + first), pixels.data() + first, static_cast<int>(end - first), box);
  } else {
    for (int64_t i = first; i < end; ++i) plot(mode, pixels[i], static_cast<int>(x + i), y, box);
  }
  box.report();
}

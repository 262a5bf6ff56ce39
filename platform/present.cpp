#include "platform/present.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/graphics.h"
#include "platform/palette.h"

namespace {
uint32_t widen(uint8_t component) { return static_cast<uint32_t>(component << 2 | component >> 4); }

const std::array<uint32_t, 256>& rgbTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    const PaletteEntry* palette = paletteTable();
    for (int c = 0; c < 256; ++c)
      t[c] = widen(palette[c].red) << 16 | widen(palette[c].green) << 8 | widen(palette[c].blue);
    return t;
  }();
  return table;
}
}  // namespace

uint32_t rgbOfColour(int colour) { return rgbTable()[static_cast<uint8_t>(colour)]; }

void convertToRgb(const uint8_t* frame, const DirtyRect& rect, uint32_t* out, int pitch, int scale) {
  const std::array<uint32_t, 256>& rgb = rgbTable();
  int x1 = std::max(rect.x1, 0), x2 = std::min(rect.x2, screenWidth - 1);
  int y1 = std::max(rect.y1, 0), y2 = std::min(rect.y2, screenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  int width = (x2 - x1 + 1) * scale;
  for (int y = y1; y <= y2; ++y) {
    const uint8_t* src = frame + y * screenWidth;
    uint32_t* first = out + static_cast<ptrdiff_t>(y) * scale * pitch + x1 * scale;
    if (scale == 1) {
      for (int x = x1; x <= x2; ++x) first[x - x1] = rgb[src[x]];
      continue;
    }
    uint32_t* dst = first;
    for (int x = x1; x <= x2; ++x) dst = std::fill_n(dst, scale, rgb[src[x]]);
    // The other rows of the scaled pixel repeat the first.
    for (int k = 1; k < scale; ++k) std::copy_n(first, width, first + static_cast<ptrdiff_t>(k) * pitch);
  }
}

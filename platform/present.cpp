#include "platform/backend.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/graphics.h"
#include "platform/palette.h"

namespace {
const std::array<uint32_t, 256>& rgbTable() {
  static const std::array<uint32_t, 256> table = paletteRgb();
  return table;
}

// n indices through the table; on a little-endian machine eight at a time
// from one load, twice as fast as byte by byte.
void lookUpRow(const uint32_t* __restrict rgb, const uint8_t* __restrict src, int n, uint32_t* __restrict dst) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 8 <= n; x += 8) {
      uint64_t eight;
      std::memcpy(&eight, src + x, sizeof eight);
      for (int k = 0; k < 8; ++k) dst[x + k] = rgb[(eight >> (8 * k)) & 0xFF];
    }
  }
  for (; x < n; ++x) dst[x] = rgb[src[x]];
}

template <int scale>
void widenRowBy(const uint32_t* __restrict pixels, int n, uint32_t* __restrict dst) {
  for (int x = 0; x < n; ++x)
    for (int k = 0; k < scale; ++k) dst[x * scale + k] = pixels[x];
}

// Each pixel scale times across; the usual scales with the count known to
// the compiler, which makes them three times as fast.
void widenRow(const uint32_t* pixels, int n, int scale, uint32_t* dst) {
  switch (scale) {
    case 2: return widenRowBy<2>(pixels, n, dst);
    case 3: return widenRowBy<3>(pixels, n, dst);
    default:
      for (int x = 0; x < n; ++x) dst = std::fill_n(dst, scale, pixels[x]);
  }
}
}  // namespace

uint32_t rgbOfColour(int colour) { return rgbTable()[static_cast<uint8_t>(colour)]; }

void convertToRgb(const uint8_t* frame, const DirtyRect& rect, uint32_t* out, int pitch, int scale) {
  convertThrough(rgbTable().data(), frame, rect, out, pitch, scale);
}

void convertThrough(const uint32_t* table, const uint8_t* frame, const DirtyRect& rect, uint32_t* out, int pitch,
                    int scale) {
  int x1 = std::max(rect.x1, 0), x2 = std::min(rect.x2, screenWidth - 1);
  int y1 = std::max(rect.y1, 0), y2 = std::min(rect.y2, screenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  int n = x2 - x1 + 1, width = n * scale;
  uint32_t pixels[screenWidth];
  for (int y = y1; y <= y2; ++y) {
    const uint8_t* src = frame + y * screenWidth + x1;
    uint32_t* first = out + static_cast<ptrdiff_t>(y) * scale * pitch + x1 * scale;
    // A row like the one above - the magnified view repeats each of its
    // rows nine or ten times - is copied from the output above it.
    if (y > y1 && std::memcmp(src, src - screenWidth, n) == 0) {
      for (int k = 0; k < scale; ++k) std::copy_n(first - pitch, width, first + static_cast<ptrdiff_t>(k) * pitch);
      continue;
    }
    if (scale == 1) {
      lookUpRow(table, src, n, first);
      continue;
    }
    lookUpRow(table, src, n, pixels);
    widenRow(pixels, n, scale, first);
    // The other rows of the scaled pixel repeat the first.
    for (int k = 1; k < scale; ++k) std::copy_n(first, width, first + static_cast<ptrdiff_t>(k) * pitch);
  }
}

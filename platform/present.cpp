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

// The standard table, then the session palette: colour c of ink k at 256 * k + c.
const uint32_t* inkTables() {
  static std::array<uint32_t, 512> tables{};
  std::copy(rgbTable().begin(), rgbTable().end(), tables.begin());
  std::copy(sessionPalette().begin(), sessionPalette().end(), tables.begin() + 256);
  return tables.data();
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

// The same through both tables, each pixel's ink choosing: a row of one
// ink through its table alone; a mixed one (the view's cells between grid
// lines) through the session palette, its own pixels then put right.
void lookUpInkedRow(const uint32_t* rgb, const uint8_t* src, const uint8_t* ink, int n, uint32_t* dst) {
  if (!std::memchr(ink, inkPicture, n)) return lookUpRow(rgb, src, n, dst);
  lookUpRow(rgb + 256, src, n, dst);
  int x = 0;
  static_assert(inkOwn == 0 && inkPicture == 1);
  constexpr uint64_t lowBits = 0x0101010101010101;
  for (; x + 8 <= n; x += 8) {
    uint64_t eight;
    std::memcpy(&eight, ink + x, sizeof eight);
    // Bit 0 of each own pixel's byte, one at a time.
    for (uint64_t own = ~eight & lowBits; own; own &= own - 1) {
      int k = std::countr_zero(own) / 8;
      dst[x + k] = rgb[src[x + k]];
    }
  }
  for (; x < n; ++x)
    if (ink[x] == inkOwn) dst[x] = rgb[src[x]];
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

uint32_t rgbOfInk(int colour, int ink) {
  return ink == inkPicture ? sessionPalette()[static_cast<uint8_t>(colour)] : rgbOfColour(colour);
}

void convertToRgb(const uint8_t* frame, const uint8_t* inks, const DirtyRect& rect, uint32_t* out, int pitch,
                  int scale) {
  convertThrough(inkTables(), frame, inks, rect, out, pitch, scale);
}

void convertThrough(const uint32_t* tables, const uint8_t* frame, const uint8_t* inks, const DirtyRect& rect,
                    uint32_t* out, int pitch, int scale) {
  int x1 = std::max(rect.x1, 0), x2 = std::min(rect.x2, screenWidth - 1);
  int y1 = std::max(rect.y1, 0), y2 = std::min(rect.y2, screenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  // While both tables agree (the standard table is loaded) the inks change nothing.
  if (std::equal(tables, tables + 256, tables + 256)) inks = nullptr;
  int n = x2 - x1 + 1, width = n * scale;
  uint32_t pixels[screenWidth];
  for (int y = y1; y <= y2; ++y) {
    const uint8_t* src = frame + y * screenWidth + x1;
    const uint8_t* ink = inks ? inks + y * screenWidth + x1 : nullptr;
    uint32_t* first = out + static_cast<ptrdiff_t>(y) * scale * pitch + x1 * scale;
    // A row like the one above - the magnified view repeats each of its
    // rows nine or ten times - is copied from the output above it.
    if (y > y1 && std::memcmp(src, src - screenWidth, n) == 0 &&
        (!ink || std::memcmp(ink, ink - screenWidth, n) == 0)) {
      for (int k = 0; k < scale; ++k) std::copy_n(first - pitch, width, first + static_cast<ptrdiff_t>(k) * pitch);
      continue;
    }
    uint32_t* row = scale == 1 ? first : pixels;
    if (ink)
      lookUpInkedRow(tables, src, ink, n, row);
    else
      lookUpRow(tables, src, n, row);
    if (scale == 1) continue;
    widenRow(pixels, n, scale, first);
    // The other rows of the scaled pixel repeat the first.
    for (int k = 1; k < scale; ++k) std::copy_n(first, width, first + static_cast<ptrdiff_t>(k) * pitch);
  }
}

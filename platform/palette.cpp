#include "platform/palette.h"

#include <array>

namespace {
// The VGA default palette, built from its well-known rules: the 16 EGA
// colours, a grey ramp, then 24 hues for each of three intensities times
// three saturations, and 8 blacks.
constexpr PaletteEntry ega[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// The five component levels of each block: high, medium, low intensity,
// each with high, medium and low saturation.
constexpr uint8_t levels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
// Level indices (red, green, blue) of the 24 hues, from blue through
// magenta, red, yellow, green and cyan back towards blue.
constexpr uint8_t hues[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};

constexpr std::array<PaletteEntry, 256> buildPalette() {
  std::array<PaletteEntry, 256> table{};
  for (int i = 0; i < 16; ++i) table[i] = ega[i];
  for (int i = 0; i < 16; ++i) table[16 + i] = {greys[i], greys[i], greys[i]};
  for (int block = 0; block < 9; ++block) {
    for (int h = 0; h < 24; ++h) {
      const uint8_t* v = levels[block];
      table[32 + 24 * block + h] = {v[hues[h][0]], v[hues[h][1]], v[hues[h][2]]};
    }
  }
  return table;  // 248..255 stay black
}

constexpr std::array<PaletteEntry, 256> palette = buildPalette();
}  // namespace

PaletteEntry readPaletteEntry(int colour) { return palette[static_cast<uint8_t>(colour)]; }

const PaletteEntry* paletteTable() { return palette.data(); }

std::array<uint32_t, 256> paletteRgb() {
  std::array<uint32_t, 256> rgb{};
  for (int c = 0; c < 256; ++c)
    rgb[c] = uint32_t{widenComponent(palette[c].red)} << 16 | uint32_t{widenComponent(palette[c].green)} << 8 |
             widenComponent(palette[c].blue);
  return rgb;
}

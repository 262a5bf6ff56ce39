#include "convert/colours.h"

#include "platform/palette.h"

namespace {
// 63 is odd, so there is never a tie to break.
uint8_t widen(uint8_t component) { return static_cast<uint8_t>((component * 255 + 31) / 63); }
}  // namespace

std::array<Rgb, 256> displayColours() {
  std::array<Rgb, 256> colours{};
  const PaletteEntry* table = paletteTable();
  for (int i = 0; i < 256; ++i)
    colours[i] = {widen(table[i].red), widen(table[i].green), widen(table[i].blue)};
  return colours;
}

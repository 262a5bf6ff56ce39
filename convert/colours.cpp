/*
 * Widens the palette table to 8-bit components and matches colours against the palette by their
 * distance in OkLab.
 */
#include "convert/colours.h"

#include <vector>

#include "formats/colour_match.h"
#include "platform/palette.h"

std::array<Rgb, 256> displayColours() {
  std::array<Rgb, 256> colours{};
  const PaletteEntry* table = paletteTable();
  for (int i = 0; i < 256; ++i)
    colours[i] = {widenComponent(table[i].red), widenComponent(table[i].green), widenComponent(table[i].blue)};
  return colours;
}

uint8_t nearestColour(Rgb colour) {
  // Converted to OkLab on the first call and kept for later ones; {250, 3, 3} is looked up as
  // 0xFA0303.
  static const std::vector<OkLab> palette = [] {
    std::array<uint32_t, 256> rgb = paletteRgb();
    return okLabs(rgb);
  }();
  return static_cast<uint8_t>(nearestOf(okLab(uint32_t{colour.red} << 16 | colour.green << 8 | colour.blue), palette));
}

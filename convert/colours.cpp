#include "convert/colours.h"

#include "platform/palette.h"

std::array<Rgb, 256> displayColours() {
  std::array<Rgb, 256> colours{};
  const PaletteEntry* table = paletteTable();
  for (int i = 0; i < 256; ++i)
    colours[i] = {widenComponent(table[i].red), widenComponent(table[i].green), widenComponent(table[i].blue)};
  return colours;
}

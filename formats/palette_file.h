#pragma once
// Palette files over bytes: GIMP, JASC, hex lists, Adobe colour tables,
// raw VGA values, and the palettes of indexed PNG, 256-colour BMP and PCX
// files. The kind is told by the content alone; a save's kind by the
// name's ending. Colours are 0xRRGGBB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bytes.h"
#include "formats/picture.h"

// A larger file is refused before it is read.
constexpr size_t paletteFileLimit = 1 << 20;
constexpr std::string_view paletteTooLarge = "larger than 1 MiB";
constexpr int paletteLargest = 256;

struct PaletteRead {
  std::vector<uint32_t> colours;  // 1..256 in the file's order
  std::string refusal;            // why the file is no palette; empty when read
};

// A 6-bit component as 8 bits, the display's rule (widenComponent,
// platform/palette.h), for raw VGA values.
using WidenSixBits = uint8_t (*)(uint8_t component);

PaletteRead readPaletteFile(FileBytes file, WidenSixBits widen);
// All 256 entries as the name's ending asks (in any case): .PAL JASC,
// .HEX a hex list, .ACT an Adobe colour table, .PNG a 16 x 16 indexed PNG
// whose pixel (i mod 16, i div 16) is i; any other name a GIMP palette.
std::vector<uint8_t> encodePaletteFile(std::string_view name, const ColourTable& colours);

// 256 RGB triples with no header: raw VGA values (6 bits, every byte
// 0..63) or an Adobe colour table (8 bits), the latter also in its
// 772-byte form with the count and a transparent index after them.
#include <algorithm>

#include "formats/palette_kinds.h"

namespace {
constexpr size_t tableSize = 768;
constexpr size_t actCountedSize = 772;
}  // namespace

bool isBinaryPalette(FileBytes file) { return file.size() == tableSize || file.size() == actCountedSize; }

PaletteRead readBinaryPalette(FileBytes file, WidenSixBits widen) {
  bool sixBits = file.size() == tableSize && std::all_of(file.begin(), file.end(), [](uint8_t b) { return b <= 63; });
  // The transparent index (the last two bytes) has no meaning here.
  int count = file.size() == actCountedSize ? byteAt(file, 768) << 8 | byteAt(file, 769) : 256;
  if (count > 256)
    return {{}, "an Adobe colour table that counts " + std::to_string(count) + " colours, more than its 256"};
  PaletteRead read;
  for (int i = 0; i < count; ++i) {
    uint8_t r = file[3 * i], g = file[3 * i + 1], b = file[3 * i + 2];
    if (sixBits) r = widen(r), g = widen(g), b = widen(b);
    read.colours.push_back(uint32_t{r} << 16 | uint32_t{g} << 8 | b);
  }
  return read;
}

std::vector<uint8_t> writeActPalette(const ColourTable& colours) {
  std::vector<uint8_t> bytes;
  for (uint32_t c : colours)
    for (int shift : {16, 8, 0}) bytes.push_back(static_cast<uint8_t>(c >> shift));
  return bytes;
}

#include "formats/palette_file.h"

#include <algorithm>

#include "formats/bmp_file.h"
#include "formats/palette_kinds.h"
#include "formats/picture_format.h"
#include "formats/png_file.h"

namespace {
// A kind of palette file: how its content is recognised, how it is read
// and, for the kinds the save writes, the name's ending and the writer.
struct PaletteKind {
  bool (*recognises)(FileBytes file);
  PaletteRead (*read)(FileBytes file, WidenSixBits widen);
  std::string_view nameEnding;
  std::vector<uint8_t> (*write)(const ColourTable& colours);
};

template <PaletteRead (*read)(FileBytes)>
PaletteRead ignoringWiden(FileBytes file, WidenSixBits) {
  return read(file);
}

// A file of 768 or 772 bytes that reads as a hex list (96 lines of
// "#RRGGBB\n", say) is one, not a table of bytes.
bool isBinaryNotHex(FileBytes file) {
  return isBinaryPalette(file) && !(isText(file) && readHexPalette(file).refusal.empty());
}

// In the order a file is tried: by magic first, then by size, then text.
constexpr PaletteKind kinds[] = {
    {isPngFile, ignoringWiden<readPngPalette>, ".PNG", writePngPalette},
    {isBmpFile, ignoringWiden<readBmpPalette>, "", nullptr},
    {isPcxFile, ignoringWiden<readPcxPalette>, "", nullptr},
    {isGimpPalette, ignoringWiden<readGimpPalette>, "", writeGimpPalette},
    {isJascPalette, ignoringWiden<readJascPalette>, ".PAL", writeJascPalette},
    {isBinaryNotHex, readBinaryPalette, ".ACT", writeActPalette},
    {isText, ignoringWiden<readHexPalette>, ".HEX", writeHexPalette},
};
}  // namespace

PaletteRead readPaletteFile(FileBytes file, WidenSixBits widen) {
  if (file.size() > paletteFileLimit) return {{}, std::string(paletteTooLarge)};
  const PaletteKind* kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const PaletteKind& k) {
    return k.recognises(file);
  });
  if (kind == std::end(kinds)) return {{}, "unknown content (binary, not of a palette kind)"};
  PaletteRead read = kind->read(file, widen);
  if (!read.refusal.empty()) return {{}, read.refusal};
  if (read.colours.empty()) return {{}, "no colours"};
  if (read.colours.size() > paletteLargest)
    return {{}, std::to_string(read.colours.size()) + " colours, more than 256"};
  return read;
}

std::vector<uint8_t> encodePaletteFile(std::string_view name, const ColourTable& colours) {
  for (const PaletteKind& kind : kinds)
    if (kind.write && nameEndsWith(name, kind.nameEnding)) return kind.write(colours);
  return writeGimpPalette(colours);
}

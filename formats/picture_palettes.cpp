// The palettes inside picture files: an indexed PNG's PLTE, a 256-colour
// BMP's colour table and a 256-colour PCX's table at its end.
#include <zlib.h>

#include "formats/bmp_file.h"
#include "formats/palette_kinds.h"
#include "formats/png_file.h"

namespace {
// `at` is the chunk's start, its length field, so the type lies at bytes 4 to 7 from there.
bool isChunk(FileBytes file, size_t at, std::string_view type) {
  for (size_t i = 0; i < 4; ++i)
    if (byteAt(file, at + 4 + i) != static_cast<uint8_t>(type[i])) return false;
  return true;
}

constexpr size_t pcxHeaderSize = 128;
// The marker byte 0x0C and 256 entries of 3 bytes: 1 + 768.
constexpr size_t pcxPaletteTail = 769;
constexpr size_t bmpTableOffset = 54;
}  // namespace

// The chunks up to the image data; PLTE's entries in their order.
PaletteRead readPngPalette(FileBytes file) {
  if (!isChunk(file, 8, "IHDR") || word32At(file, 8) != 13) return {{}, "a damaged PNG (no IHDR first)"};
  // IHDR's data starts at byte 16; after the width and height (4 bytes each) and the bit depth
  // comes the colour type at 25, where 3 means indexed.
  if (byteAt(file, 25) != 3) return {{}, "a PNG that is not indexed, without a palette"};
  for (size_t at = 8; at + 12 <= file.size();) {
    size_t length = word32At(file, at);
    // The loop's condition keeps at + 12 within the file, so this subtraction cannot wrap, and the
    // CRC below reads no byte past the end.
    if (length > file.size() - at - 12) return {{}, "a damaged PNG (a chunk runs past the end)"};
    // A chunk's CRC covers its type and data but not its length, hence length + 4 bytes from at +
    // 4.
    uint32_t crc = static_cast<uint32_t>(crc32(0, file.data() + at + 4, static_cast<uInt>(length + 4)));
    if (crc != word32At(file, at + 8 + length)) return {{}, "a damaged PNG (a chunk's CRC is wrong)"};
    if (isChunk(file, at, "IDAT") || isChunk(file, at, "IEND")) break;
    if (isChunk(file, at, "PLTE")) {
      if (length == 0 || length % 3 != 0 || length > 768)
        return {{}, "a PNG whose palette chunk has " + std::to_string(length) + " bytes, not 3 to 768 in threes"};
      PaletteRead read;
      for (size_t i = at + 8; i < at + 8 + length; i += 3)
        read.colours.push_back(rgbAt(file, i));
      return read;
    }
    at += 12 + length;
  }
  return {{}, "an indexed PNG without a palette chunk (PLTE) before its image data"};
}

std::vector<uint8_t> writePngPalette(const ColourTable& colours) {
  Picture swatches = blankPicture(16, 16);
  // Each pixel holds its own position, so the picture shows all 256 colours: row 2, column 5 is
  // index 37.
  for (int i = 0; i < 256; ++i) swatches.pixels[i] = static_cast<uint8_t>(i);
  return encodeIndexedPng(swatches, colours, "");
}

// As the picture loads read it: 256 entries of blue, green, red and 0 from
// byte 54.
PaletteRead readBmpPalette(FileBytes file) {
  BmpHeader header = readBmpHeader(file);
  if (header.bitsPerPixel != 8)
    return {{}, "a BMP of " + std::to_string(header.bitsPerPixel) + " bits per pixel, without a 256-colour table"};
  if (file.size() < bmpTableOffset + 4 * 256) return {{}, "a BMP that ends inside its colour table"};
  PaletteRead read;
  // Bytes 00 80 FF 00 become 0xFF8000.
  for (size_t i = bmpTableOffset; i < bmpTableOffset + 4 * 256; i += 4)
    read.colours.push_back(uint32_t{file[i + 2]} << 16 | uint32_t{file[i + 1]} << 8 | file[i]);
  return read;
}

// Manufacturer 10, a version up to 5 and run-length encoding.
bool isPcxFile(FileBytes file) { return byteAt(file, 0) == 10 && byteAt(file, 1) <= 5 && byteAt(file, 2) == 1; }

PaletteRead readPcxPalette(FileBytes file) {
  // The size is tested before the marker is read, since size() - 769 would wrap on a shorter file.
  if (byteAt(file, 1) != 5 || byteAt(file, 3) != 8 || byteAt(file, 65) != 1 ||
      file.size() < pcxHeaderSize + pcxPaletteTail || file[file.size() - pcxPaletteTail] != 0x0C)
    return {{}, "a PCX without a 256-colour palette at its end"};
  PaletteRead read;
  for (size_t i = file.size() - 768; i < file.size(); i += 3)
    read.colours.push_back(rgbAt(file, i));
  return read;
}

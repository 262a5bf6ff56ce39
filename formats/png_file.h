#pragma once
// PNG through libpng, over bytes. The editor writes indexed PNGs of 8 bits a
// pixel whose PLTE is the palette it is given; it reads indexed PNGs of any
// bit depth as their indices. True colour and grey are decoded to RGBA for
// the converter, which maps them to the palette.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bytes.h"
#include "formats/picture.h"

// A load reads no more of a file than this; a PNG that needs more is
// damaged as far as the editor is concerned.
constexpr size_t pngFileReadLimit = 1 << 20;
// The longest side of any PNG decoded: a sheet of a whole sequence of the
// largest pictures in one row or one column. Larger ones are refused unread.
constexpr int pngLargestSide = slotCount * maxPictureSize;
// The keyword of the tEXt chunk that keeps what PNG cannot hold: the count,
// the sheet's columns and each picture's size and attribute.
constexpr std::string_view pngLayoutKeyword = "Spritewerk";

struct PngColour {
  uint8_t red, green, blue, alpha;
  bool operator==(const PngColour&) const = default;
};

struct PngImage {
  int width = 0, height = 0;
  bool indexed = false;
  bool grey = false;  // grey levels rather than colours, when not indexed
  // Indexed: one colour index a pixel; otherwise red, green, blue and
  // alpha a pixel. Row by row from the top.
  std::vector<uint8_t> pixels;
  std::vector<PngColour> palette;  // PLTE, alpha from tRNS (255 where it has none)
  std::string layout;              // the text of the Spritewerk chunk, empty when none
};

constexpr uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
inline bool isPngFile(FileBytes file) {
  return file.size() >= sizeof pngSignature && std::equal(pngSignature, pngSignature + 8, file.begin());
}

enum class PngRefusal { none, damaged, tooLarge };
struct PngDecoded {
  std::optional<PngImage> image;
  PngRefusal refusal = PngRefusal::none;
  std::string why;  // libpng's words for a damaged file
  int width = 0, height = 0;  // IHDR's, for one too large
};
PngDecoded decodePng(FileBytes file);

// An indexed PNG of the picture's indices (its attribute is not written),
// the palette in PLTE; `transparent` 0..255 makes that index fully
// transparent in tRNS; `layout` non-empty adds the Spritewerk chunk.
std::vector<uint8_t> encodeIndexedPng(const Picture& picture, const ColourTable& palette, std::string_view layout,
                                      int transparent = -1);
// A true-colour PNG of width x height pixels, 0xRRGGBB each, row by row.
std::vector<uint8_t> encodeRgbPng(int width, int height, const std::vector<uint32_t>& pixels);

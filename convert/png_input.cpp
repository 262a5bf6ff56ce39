/*
 * Reads a PNG into pictures of colour indices in three steps: decode, turn every pixel into an
 * index, then cut the result into pictures. The cutting follows --cell first, then the file's own
 * chunk, and otherwise takes the whole image as one picture. When indices are kept as they are, a
 * count of used palette entries that differ from the editor's becomes a warning.
 */
#include "convert/png_input.h"

#include <cstdlib>

#include "convert/colours.h"
#include "convert/sheet.h"
#include "formats/png_sheet.h"

namespace {
// A 6-bit 42 widens to 42 * 4 = 168 or to 168 + 42 / 16 = 170; both must count as the same colour.
constexpr int paletteTolerance = 3;

// The bytes are widened to int before subtracting, so a negative difference reaches abs intact.
// Alpha is not compared.
bool sameColour(const PngColour& entry, const Rgb& ours) {
  return std::abs(entry.red - ours.red) <= paletteTolerance && std::abs(entry.green - ours.green) <= paletteTolerance &&
         std::abs(entry.blue - ours.blue) <= paletteTolerance;
}

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Each pixel's colour, 0..255 as a palette index; an entry beyond the PLTE
// counts as black and opaque.
PngColour colourAt(const PngImage& image, size_t pixel) {
  // True-colour pixels take four bytes each, red, green, blue and alpha; indexed ones take one.
  if (!image.indexed) {
    const uint8_t* p = &image.pixels[pixel * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  uint8_t index = image.pixels[pixel];
  return index < image.palette.size() ? image.palette[index] : PngColour{0, 0, 0, 255};
}

// The picture of indices the options ask for.
Picture indicesOf(const PngImage& image, const ConvertOptions& options) {
  if (!image.indexed && !options.remap)
    throw ConvertError("a true-colour PNG: its pixels are colours, not colour indices; --remap maps them to the "
                       "nearest colours of the editor's palette");
  Picture picture = blankPicture(image.width, image.height);
  std::array<Rgb, 256> ours = displayColours();
  // The order of the cases matters: transparency comes first, even for indexed pixels without
  // --remap, and the nearest colour is the last resort.
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    PngColour colour = colourAt(image, i);
    // A negative options.transparent switches this off. Only alpha 0 counts; a pixel of alpha 1
    // keeps its colour.
    if (options.transparent >= 0 && colour.alpha == 0) {
      picture.pixels[i] = static_cast<uint8_t>(options.transparent);
    } else if (image.indexed && !options.remap) {
      // The index is kept even if its colour differs from the editor's or lies beyond the PLTE.
      picture.pixels[i] = image.pixels[i];
    } else if (image.indexed && image.pixels[i] < image.palette.size() &&
               colour == PngColour{ours[image.pixels[i]].red, ours[image.pixels[i]].green, ours[image.pixels[i]].blue,
                                   colour.alpha}) {
      // Alpha is compared with itself, so only red, green and blue decide. Were entries 0 and 16
      // the same colour, a pixel of 16 would stay 16.
      picture.pixels[i] = image.pixels[i];  // already the editor's colour: its own index, not a twin
    } else {
      picture.pixels[i] = nearestColour({colour.red, colour.green, colour.blue});
    }
  }
  return picture;
}

PictureSet picturesOf(Picture sheet, const PngImage& image, const ConvertOptions& options) {
  // --cell wins over a chunk in the file, and even a single cell makes a sequence.
  if (options.cellWidth > 0) return {splitSheet(sheet, options.cellWidth, options.cellHeight), true};
  if (!image.layout.empty()) {
    std::optional<PictureSet> set = picturesOfSheet(sheet, image.layout);
    // A chunk that does not fit is an error; the sheet is not quietly taken as one picture.
    if (!set) throw ConvertError("damaged: its Spritewerk chunk does not describe its pixels");
    return std::move(*set);
  }
  if (!validPictureSize(sheet.width, sheet.height)) {
    std::string largest = std::to_string(maxPictureSize);
    throw ConvertError("a picture of " + sizeText(sheet.width, sheet.height) + " pixels is larger than " + largest +
                       " x " + largest + "; a sprite sheet needs --cell WxH");
  }
  return {{std::move(sheet)}, false};
}
}  // namespace

// Meant for indexed images, where each byte of pixels is an index. An entry counts once however
// many pixels use it, and an index past the end of the palette is counted without being looked up.
int foreignEntries(const PngImage& image) {
  std::array<Rgb, 256> ours = displayColours();
  std::array<bool, 256> used{};
  for (uint8_t index : image.pixels) used[index] = true;
  int foreign = 0;
  for (int i = 0; i < 256; ++i)
    if (used[i] && (i >= static_cast<int>(image.palette.size()) || !sameColour(image.palette[i], ours[i]))) ++foreign;
  return foreign;
}

PictureSet readPngInput(std::span<const uint8_t> bytes, const ConvertOptions& options,
                        std::vector<std::string>& warnings) {
  // An oversized PNG is told apart from a damaged one, so the user learns which it is.
  PngDecoded decoded = decodePng(bytes);
  if (decoded.refusal == PngRefusal::tooLarge)
    throw ConvertError("a PNG wider or higher than " + std::to_string(pngLargestSide) +
                       " pixels is larger than any picture or sprite sheet");
  if (!decoded.image) throw ConvertError("damaged PNG: " + decoded.why);
  const PngImage& image = *decoded.image;
  PictureSet set = picturesOf(indicesOf(image, options), image, options);
  // With --remap, or in true colour, no index of the file is kept, so there is nothing to warn of.
  // The warning is added only after the pictures were made, so a refused file adds none.
  if (image.indexed && !options.remap)
    if (int foreign = foreignEntries(image); foreign > 0)
      warnings.push_back(std::to_string(foreign) + " of its used palette entries " +
                             (foreign == 1 ? "differs" : "differ") +
                             " from the editor's palette; the indices are kept (--remap maps the colours)");
  return set;
}

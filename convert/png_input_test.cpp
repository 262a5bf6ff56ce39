/*
 * Exercises readPngInput through PNGs built in memory, most of them chunk by chunk with the
 * png_test helpers. paletteVariant and rgbaPng assemble the files, remapped sets the options, and
 * read returns the pictures together with their warnings so that one value can be checked for
 * both. Expected indices are written out where the palette has the exact colour; where it has not,
 * nearestColour supplies them, so those cases check that the mapping is applied, not how the
 * nearest colour is chosen.
 */
#include "convert/png_input.h"

#include <png.h>

#include <gtest/gtest.h>

#include <numeric>

#include "convert/colours.h"
#include "convert/conversion.h"
#include "formats/png_sheet.h"
#include "formats/png_test_support.h"
#include "platform/palette.h"

namespace {
using namespace png_test;

struct Read {
  PictureSet set;
  std::vector<std::string> warnings;
};

// A ConvertError passes straight through, so the refusal tests can wrap this call in EXPECT_THROW.
Read read(const Bytes& file, ConvertOptions options = {}) {
  Read r;
  r.set = readPngInput(file, options, r.warnings);
  return r;
}

// With the default of -1 no index stands for transparency, and alpha then has no effect on the
// result.
ConvertOptions remapped(int transparent = -1) {
  ConvertOptions options;
  options.remap = true;
  options.transparent = transparent;
  return options;
}

// An indexed PNG of the rows whose PLTE is the editor's palette but for
// the entries given, and whose tRNS is `alpha`.
Bytes paletteVariant(const std::vector<Bytes>& rows, const std::vector<std::pair<int, Rgb>>& changed,
                     const Bytes& alpha = {}) {
  std::array<Rgb, 256> colours = displayColours();
  // The key is a palette index from 0 to 255; it is used unchecked.
  for (auto [index, colour] : changed) colours[index] = colour;
  Bytes plte;
  for (const Rgb& c : colours) plte.insert(plte.end(), {c.red, c.green, c.blue});
  // Width and height come from the rows, so there must be at least one, all equally long. The 8
  // and 3 are PNG's bit depth and its colour type for indexed pixels. The tRNS chunk has to stand
  // between PLTE and IDAT, and is left out altogether when no alpha is given.
  return join({signature(), ihdr(static_cast<uint32_t>(rows[0].size()), static_cast<uint32_t>(rows.size()), 8, 3),
               chunk("PLTE", plte), alpha.empty() ? Bytes{} : chunk("tRNS", alpha), idat(rows), chunk("IEND", {})});
}

Bytes rgbaPng(int width, int height, const Bytes& rgba) {
  std::vector<Bytes> rows;
  for (int y = 0; y < height; ++y)
    rows.emplace_back(rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
  // Colour type 6 is RGB with alpha: four bytes a pixel, hence the stride of width * 4.
  return join({signature(), ihdr(width, height, 8, 6), idat(rows), chunk("IEND", {})});
}

TEST(PngInput, OwnPngsComeBackWithSizesAndAttributes) {
  Picture a = blankPicture(16, 24), b = blankPicture(10, 20);
  // 384 pixels are more than a byte can count, so the values run from 0 to 255 and then from 0 to
  // 127, which puts every index in the picture.
  std::iota(a.pixels.begin(), a.pixels.end(), 0);
  std::iota(b.pixels.begin(), b.pixels.end(), 100);
  a.attribute = 3;
  b.attribute = 250;
  // The smaller b sits between two larger pictures, so its own 10 x 20 size has to be recovered
  // from a larger cell, and the order has to hold too.
  Read sheet = read(encodePngPictures({{a, b, a}, true}, paletteRgb()));
  EXPECT_TRUE(sheet.set.sequence);
  EXPECT_EQ(sheet.set.pictures, (std::vector<Picture>{a, b, a}));
  EXPECT_TRUE(sheet.warnings.empty());
  Read single = read(encodePngPictures({{b}, false}, paletteRgb()));
  EXPECT_FALSE(single.set.sequence);
  EXPECT_EQ(single.set.pictures, std::vector<Picture>{b});

  // --cell cuts another tool's sheet, with or without our chunk.
  ConvertOptions cells;
  cells.cellWidth = 16;
  cells.cellHeight = 24;
  EXPECT_EQ(read(encodeIndexedPng(layoutSheet({a, a}, 2), paletteRgb(), ""), cells).set.pictures.size(), 2u);
  // Without --cell this is read as one picture, and 49 is one pixel wider than a picture may be.
  EXPECT_THROW(read(encodeIndexedPng(blankPicture(49, 2), paletteRgb(), "")), ConvertError);
}

TEST(PngInput, WarnsOfUsedPaletteEntriesThatAreNotTheEditors) {
  // The used indices are 1, 2, 3, 40 and 200. Several of them repeat, so a count of pixels instead
  // of entries would give other numbers than the cases expect.
  std::vector<Bytes> rows = {{1, 2, 3, 40}, {40, 40, 200, 1}};
  struct Case {
    const char* what;
    std::vector<std::pair<int, Rgb>> changed;
    int foreign;
  } cases[] = {
      {"the editor's palette", {}, 0},
      {"unused entries changed", {{0, {9, 9, 9}}, {255, {255, 255, 255}}}, 0},
      {"within 3: 6-bit components times 4", {{40, {252, 0, 0}}, {1, {0, 0, 168}}}, 0},
      {"two used entries off by 4 or more", {{40, {251, 0, 0}}, {200, {1, 2, 3}}}, 2},
      {"one used entry", {{3, {0, 170, 160}}}, 1},
  };
  for (const Case& c : cases) {
    Read r = read(paletteVariant(rows, c.changed));
    EXPECT_EQ(r.set.pictures[0].pixels, (Bytes{1, 2, 3, 40, 40, 40, 200, 1})) << c.what;  // indices kept
    // However many entries are foreign, they share one warning, which starts with their number.
    ASSERT_EQ(r.warnings.size(), c.foreign ? 1u : 0u) << c.what;
    if (c.foreign) {
      EXPECT_EQ(r.warnings[0].find(std::to_string(c.foreign) + " of its used palette entries"), 0u);
    }
  }
  // A PLTE of four greys: indices beyond it count as foreign too.
  Read short_ = read(indexedPng({{0, 1, 2, 3, 9}}, 4));
  ASSERT_EQ(short_.warnings.size(), 1u);
  EXPECT_EQ(short_.warnings[0].substr(0, 2), "4 ");  // entries 1..3 are greys, not ours; 9 lies beyond the PLTE
  // --remap leaves entries that are the editor's as they are and maps the others.
  Read mapped = read(paletteVariant(rows, {{200, {250, 5, 5}}, {16, {0, 0, 0}}}), remapped());
  // Only entry 200 is both used and changed, so it alone moves to another index.
  EXPECT_EQ(mapped.set.pictures[0].pixels, (Bytes{1, 2, 3, 40, 40, 40, nearestColour({250, 5, 5}), 1}));
  EXPECT_TRUE(mapped.warnings.empty());
}

TEST(PngInput, TrueColourNeedsRemap) {
  Bytes rgba = {255, 0, 0, 255, 0, 0, 170, 255, 12, 200, 99, 255, 7, 7, 7, 0};
  // A plain EXPECT_THROW would not show the text, and the message has to name the option that
  // helps.
  try {
    read(rgbaPng(2, 2, rgba));
    ADD_FAILURE() << "true colour read without --remap";
  } catch (const ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("--remap"), std::string::npos);
  }
  Read r = read(rgbaPng(2, 2, rgba), remapped());
  // The last pixel has alpha 0 but is mapped by its colour like the others, as no transparent
  // index was given.
  EXPECT_EQ(r.set.pictures[0].pixels, (Bytes{40, 1, nearestColour({12, 200, 99}), nearestColour({7, 7, 7})}));
  Read grey = read(join({signature(), ihdr(2, 1, 8, 0), idat({{0, 255}}), chunk("IEND", {})}), remapped());
  // Black stands at both 0 and 255 in the palette; the lower index is expected.
  EXPECT_EQ(grey.set.pictures[0].pixels, (Bytes{0, 15}));
}

TEST(PngInput, TransparentPixelsBecomeTheTransparentIndex) {
  Bytes rgba = {255, 0, 0, 0, 0, 0, 170, 255, 0, 0, 170, 1, 7, 7, 7, 0};
  // Only alpha 0 counts as transparent: the third pixel, with alpha 1, is still mapped by its
  // colour to 1.
  EXPECT_EQ(read(rgbaPng(2, 2, rgba), remapped(5)).set.pictures[0].pixels, (Bytes{5, 1, 1, 5}));
  // tRNS of an indexed PNG: entries 2 and 3 fully transparent, 1 half.
  std::vector<Bytes> rows = {{1, 2, 3, 4}};
  // The list ends at entry 3. Entry 4 has no alpha of its own, which PNG takes as opaque, so it
  // stays 4.
  Bytes alpha = {255, 128, 0, 0};
  ConvertOptions transparent;
  transparent.transparent = 0;
  EXPECT_EQ(read(paletteVariant(rows, {}, alpha), transparent).set.pictures[0].pixels, (Bytes{1, 0, 0, 4}));
  EXPECT_EQ(read(paletteVariant(rows, {}, alpha)).set.pictures[0].pixels, (Bytes{1, 2, 3, 4}));  // without the option
  // Our own --transparent output reads back to the same indices.
  Picture picture = blankPicture(3, 1);
  picture.pixels = {0, 9, 0};
  EXPECT_EQ(read(encodeIndexedPng(picture, paletteRgb(), "", 0), transparent).set.pictures[0].pixels, picture.pixels);
}

TEST(PngInput, RefusesHostilePngs) {
  // Each file goes through plain reading, remapping with a transparent index, and the general
  // input reader, since each of these routes must end in a ConvertError.
  for (const Hostile& h : hostilePngs()) {
    EXPECT_THROW(read(h.file), ConvertError) << h.what;
    EXPECT_THROW(read(h.file, remapped(0)), ConvertError) << h.what;
    EXPECT_THROW(readInputBytes(h.file, {}), ConvertError) << h.what;
  }
}
}  // namespace

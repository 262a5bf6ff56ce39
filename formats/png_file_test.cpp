/*
 * Drives encodeIndexedPng and decodePng against each other, then feeds the decoder with files from
 * outside the encoder. foreignPng makes those through libpng's simplified interface, and the
 * hand-built and hostile ones come from png_test_support.h. Most cases go through decoded, which
 * turns a refusal into a test failure with the decoder's own words. The refusal cases call
 * decodePng directly, since there the missing image is the expected result.
 */
#include "formats/png_file.h"

#include <png.h>

#include <gtest/gtest.h>

#include <numeric>

#include "formats/png_test_support.h"

namespace {
using namespace png_test;

// A PNG written by libpng's own simplified interface, not by our encoder.
Bytes foreignPng(int width, int height, png_uint_32 format, const Bytes& pixels, const Bytes& colourMap = {}) {
  // libpng's simplified writer runs twice: with a null buffer it only reports the room needed in
  // size, then it fills a buffer of that room. The second call sets size to the bytes really
  // written, so the vector is cut to it afterwards.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  // Entries rather than bytes: 48 bytes of an RGB map give 16, and 4 bytes an entry are counted
  // when the format has alpha.
  image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / (format & PNG_FORMAT_FLAG_ALPHA ? 4 : 3));
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, colourMap.data());
  Bytes bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0,
                                        colourMap.empty() ? nullptr : colourMap.data()));
  bytes.resize(size);
  return bytes;
}

// On a refusal the test is marked as failed but goes on with an empty image, so later checks
// compare against width 0 instead of reading an absent optional.
PngImage decoded(const Bytes& file) {
  PngDecoded result = decodePng(file);
  EXPECT_TRUE(result.image) << result.why;
  return result.image ? *result.image : PngImage{};
}

TEST(PngFile, EveryIndexAndTheLayoutSurviveTheRoundTrip) {
  Picture picture = blankPicture(16, 16);
  std::iota(picture.pixels.begin(), picture.pixels.end(), 0);
  // The 256 pixels hold each index once; from position 100 on they run 255 down to 100, so the
  // data is not one plain ramp.
  std::reverse(picture.pixels.begin() + 100, picture.pixels.end());
  PngImage back = decoded(encodeIndexedPng(picture, png_test::palette(), "count 0 columns 1 16x16:90"));
  EXPECT_TRUE(back.indexed);
  EXPECT_EQ(back.width, 16);
  EXPECT_EQ(back.height, 16);
  EXPECT_EQ(back.pixels, picture.pixels);
  EXPECT_EQ(back.layout, "count 0 columns 1 16x16:90");
  // 480 by 1 is the widest picture the decoder takes, ten pictures of 48.
  EXPECT_EQ(decoded(encodeIndexedPng(blankPicture(480, 1), png_test::palette(), "")).layout, "");
}

TEST(PngFile, PlteIsTheGivenPalette) {
  PngImage image = decoded(encodeIndexedPng(blankPicture(1, 1), png_test::palette(), ""));
  ASSERT_EQ(image.palette.size(), 256u);
  // Index 40 must come back as (215, 40, 20) with alpha 255, as no transparent index was asked
  // for.
  for (int i : {0, 1, 40, 128, 255})
    EXPECT_EQ(image.palette[i], (PngColour{uint8_t(255 - i), uint8_t(i), uint8_t(i / 2), 255})) << i;
}

TEST(PngFile, TransparentIndexGoesIntoTrns) {
  // Both ends of the table and one index between them; the other 255 entries must stay opaque.
  for (int index : {0, 7, 255}) {
    PngImage image = decoded(encodeIndexedPng(blankPicture(2, 2), png_test::palette(), "", index));
    ASSERT_EQ(image.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(image.palette[i].alpha, i == index ? 0 : 255) << index << " " << i;
  }
}

TEST(PngFile, OtherToolsPngsAreDecoded) {
  // Sixteen colours: libpng writes 4 bits a pixel; the indices stay.
  Bytes map(16 * 3, 0);
  // Red alone varies, in steps of 16, so entry 3 is (48, 0, 0).
  for (int i = 0; i < 16; ++i) map[i * 3] = static_cast<uint8_t>(i * 16);
  Bytes pixels(5 * 3);
  std::iota(pixels.begin(), pixels.end(), 0);
  PngImage indexed = decoded(foreignPng(5, 3, PNG_FORMAT_RGB_COLORMAP, pixels, map));
  EXPECT_TRUE(indexed.indexed);
  EXPECT_EQ(indexed.pixels, pixels);
  EXPECT_EQ(indexed.palette[3], (PngColour{48, 0, 0, 255}));

  // True colour, grey and grey with alpha come as RGBA.
  PngImage rgb = decoded(foreignPng(2, 1, PNG_FORMAT_RGB, {10, 20, 30, 40, 50, 60}));
  EXPECT_FALSE(rgb.indexed);
  // RGB gains an alpha of 255, while grey with alpha has its level copied into red, green and blue
  // and keeps its own alpha.
  EXPECT_EQ(rgb.pixels, (Bytes{10, 20, 30, 255, 40, 50, 60, 255}));
  PngImage grey = decoded(foreignPng(2, 1, PNG_FORMAT_GA, {9, 0, 200, 255}));
  EXPECT_EQ(grey.pixels, (Bytes{9, 9, 9, 0, 200, 200, 200, 255}));
  EXPECT_TRUE(grey.palette.empty());
}

TEST(PngFile, ReadsPackedFiles) {
  // Four colours: libpng writes 2 bits a pixel, rows not ending on a byte.
  Bytes map(4 * 3, 0);
  Bytes pixels(9 * 9);
  // Nine pixels of 2 bits take 18 bits, so a row fills three bytes with 6 bits left over. As 9 is
  // no multiple of 4, neighbouring rows start with different indices, and a reader that ran on
  // into the padding would show.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 4);
  EXPECT_EQ(decoded(foreignPng(9, 9, PNG_FORMAT_RGB_COLORMAP, pixels, map)).pixels, pixels);
}

TEST(PngFile, SignatureDecidesWhatIsAPng) {
  Bytes png = encodeIndexedPng(blankPicture(1, 1), png_test::palette(), "");
  EXPECT_TRUE(isPngFile(png));
  // One byte short of the signature, so the length has to be tested before the bytes.
  EXPECT_FALSE(isPngFile(Bytes(png.begin(), png.begin() + 7)));
  Bytes almost = png;
  almost[4] = '\n';
  EXPECT_FALSE(isPngFile(almost));
  EXPECT_FALSE(isPngFile(Bytes{'K', '&', 'E', 'L', 'v', '3', '.', '0', 0}));
}

TEST(PngFile, RefusesHostileFiles) {
  for (const Hostile& h : hostilePngs()) {
    PngDecoded result = decodePng(h.file);
    EXPECT_FALSE(result.image) << h.what;
    EXPECT_NE(result.refusal, PngRefusal::none) << h.what;
  }
  // The sides are refused from IHDR, before anything is allocated.
  EXPECT_EQ(decodePng(join({signature(), ihdr(481, 1, 8, 3)})).refusal, PngRefusal::tooLarge);
  // The file ends after IHDR, so tooLarge instead of damaged shows that the sides are judged
  // before the missing chunks are noticed. 481 is one past the limit, and 480 just below is still
  // taken.
  EXPECT_EQ(decodePng(join({signature(), ihdr(1, 0x7FFFFFFF, 8, 3)})).refusal, PngRefusal::tooLarge);
  EXPECT_TRUE(decodePng(indexedPng({Bytes(480, 1)})).image);
  EXPECT_FALSE(decodePng(join({signature(), ihdr(4, 4, 8, 3)})).why.empty());
}
}  // namespace

/*
 * Tests the indexed PNG encoder and decoder against each other and against libpng used directly.
 * foreignPng makes files our encoder had no part in, and paletteOf reads a palette without our
 * decoder, so an error made alike on both sides would still show. The rest covers refusals: pixels
 * without indices, cut or altered files, and pictures beyond the size limit.
 */
#include "convert/png_io.h"

#include <png.h>

#include <gtest/gtest.h>

#include <numeric>

namespace {
// A PNG written by libpng's own simplified interface, not by our encoder.
std::vector<uint8_t> foreignPng(int width, int height, png_uint_32 format, const std::vector<uint8_t>& pixels,
                                const std::vector<uint8_t>& colourMap = {}) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  // Three bytes an entry, so a colour map has to be plain RGB. Without a map the count is 0.
  image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 3);
  png_alloc_size_t size = 0;
  // With no buffer libpng only reports the size needed; the second call then writes into a vector
  // of that size.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, colourMap.data());
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0,
                                        colourMap.empty() ? nullptr : colourMap.data()));
  bytes.resize(size);
  return bytes;
}

// The PLTE as libpng reads it back.
std::vector<png_color> paletteOf(const std::vector<uint8_t>& bytes) {
  struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
  } reader{&bytes};
  // No error handlers and no setjmp here: a damaged file would abort the whole test run, so pass
  // only PNGs known to be good.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    std::copy_n(r->bytes->data() + r->at, n, data);
    r->at += n;
  });
  png_read_info(png, info);
  png_colorp plte = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &plte, &count);
  // The palette belongs to the info structure, so it is copied before that is destroyed below.
  std::vector<png_color> colours(plte, plte + count);
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  png_destroy_read_struct(&png, &info, nullptr);
  return colours;
}

TEST(IndexedPng, EveryIndexSurvivesTheRoundTrip) {
  Picture picture = blankPicture(16, 16);
  std::iota(picture.pixels.begin(), picture.pixels.end(), 0);
  // Pixels 100 to 255 now run downwards. Every index still occurs exactly once, but the picture is
  // no longer a plain ramp.
  std::reverse(picture.pixels.begin() + 100, picture.pixels.end());
  Picture back = decodeIndexedPng(encodeIndexedPng(picture));
  EXPECT_EQ(back.width, 16);
  EXPECT_EQ(back.height, 16);
  EXPECT_EQ(back.pixels, picture.pixels);

  Picture wide = blankPicture(48, 1);
  wide.pixels.back() = 255;
  EXPECT_EQ(decodeIndexedPng(encodeIndexedPng(wide)).pixels, wide.pixels);
}

TEST(IndexedPng, PlteIsTheDisplayPaletteWidenedAndRounded) {
  std::vector<png_color> plte = paletteOf(encodeIndexedPng(blankPicture(1, 1)));
  ASSERT_EQ(plte.size(), 256u);
  // Palette components have 6 bits, 0 to 63, and are widened by c * 255 / 63 with rounding.
  // Cutting off instead would give 64 for 16, where 65 is expected.
  struct Case {
    int index;
    png_color rgb;
  } cases[] = {
      {0, {0, 0, 0}},        {1, {0, 0, 170}},      {6, {170, 85, 0}},  {15, {255, 255, 255}},
      {17, {20, 20, 20}},    // grey 5: 5 * 255 / 63 = 20.2
      {18, {32, 32, 32}},    // grey 8: 32.4
      {23, {97, 97, 97}},    // grey 24: 97.1
      {40, {255, 0, 0}},     {33, {65, 0, 255}},  // 16 * 255 / 63 = 64.8
      {255, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(plte[c.index].red, c.rgb.red);
    EXPECT_EQ(plte[c.index].green, c.rgb.green);
    EXPECT_EQ(plte[c.index].blue, c.rgb.blue);
  }
}

TEST(IndexedPng, IndexedPngsOfOtherToolsAreReadAsIndices) {
  // Sixteen colours: libpng writes 4 bits a pixel; the indices stay.
  std::vector<uint8_t> map(16 * 3, 0);
  // Five pixels of 4 bits fill two and a half bytes, so each row ends in padding that must not
  // turn up as a pixel.
  std::vector<uint8_t> pixels(5 * 3);
  std::iota(pixels.begin(), pixels.end(), 0);
  Picture picture = decodeIndexedPng(foreignPng(5, 3, PNG_FORMAT_RGB_COLORMAP, pixels, map));
  EXPECT_EQ(picture.width, 5);
  EXPECT_EQ(picture.pixels, pixels);
}

TEST(IndexedPng, RefusesPngsWithoutIndicesAndDamagedOnes) {
  std::vector<uint8_t> rgb(4 * 4 * 3, 40);
  EXPECT_THROW(decodeIndexedPng(foreignPng(4, 4, PNG_FORMAT_RGB, rgb)), ConvertError);
  // Grey has one byte a pixel just as indices do, but those bytes are brightnesses, so it is
  // refused like RGB.
  std::vector<uint8_t> grey(4 * 4, 40);
  EXPECT_THROW(decodeIndexedPng(foreignPng(4, 4, PNG_FORMAT_GRAY, grey)), ConvertError);

  std::vector<uint8_t> good = encodeIndexedPng(blankPicture(8, 8));
  // The end chunk takes 12 bytes and the checksum of the image data 4, so the cut also loses the
  // last 4 bytes of the data itself.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size()) - 20);
  EXPECT_THROW(decodeIndexedPng(cut), ConvertError);
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() - 30] ^= 0x55;  // inside the image data: its CRC fails
  EXPECT_THROW(decodeIndexedPng(flipped), ConvertError);
  // The signature alone: looksLikePng would accept it, but there is no header to read.
  EXPECT_THROW(decodeIndexedPng(std::vector<uint8_t>(good.begin(), good.begin() + 8)), ConvertError);
}

TEST(IndexedPng, RefusesPicturesLargerThanAnySheet) {
  // The limit of 480 is ten pictures of 48 pixels in a row. It holds for each side by itself, so a
  // picture of 481 x 1 is refused although it has few pixels.
  EXPECT_NO_THROW(decodeIndexedPng(encodeIndexedPng(blankPicture(480, 48))));
  EXPECT_THROW(decodeIndexedPng(encodeIndexedPng(blankPicture(481, 1))), ConvertError);
}

TEST(IndexedPng, KnowsThePngSignature) {
  std::vector<uint8_t> png = encodeIndexedPng(blankPicture(1, 1));
  EXPECT_TRUE(looksLikePng(png));
  EXPECT_FALSE(looksLikePng(std::vector<uint8_t>{'K', '&', 'E', 'L', 'v', '3', '.', '0', 0}));
  // One byte short of the signature: must be answered with false without reading beyond the end.
  EXPECT_FALSE(looksLikePng(std::vector<uint8_t>(png.begin(), png.begin() + 7)));
}
}  // namespace

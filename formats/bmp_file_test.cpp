/*
 * Runs hand-made BMP files through the header reader and the decoder. One table covers accepted
 * files, with sample pixels to compare, and refused ones, which must give no picture; a separate
 * test covers the RLE8 read limit.
 */
#include "formats/bmp_file.h"

#include <gtest/gtest.h>

#include "formats/picture_bytes_test_support.h"

namespace {
// One file and what it should decode to; size and pixels are left at their defaults for refused
// files, where they are not compared.
struct BmpCase {
  const char* what;
  Bytes file;
  bool accepted;
  int width = 0, height = 0;
  std::vector<Pixel> pixels = {};
};

// GoogleTest finds this by argument lookup and prints the description in place of the raw bytes.
void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.what; }

// Several cases sit just beside a valid value. 261 is 256 + 5, so a reader taking only the low
// byte of the width would see a valid 5; compression 0x10000 has a low half of 0, which alone
// would pass as uncompressed. The short RLE8 data paints only the bottom row, y = 2, before its
// end mark.
std::vector<BmpCase> bmpCases() {
  return {
      {"padded rows", bmpFile({3, 2}, bmp3x2Rows), true, 3, 2, bmp3x2Pixels},
      {"another palette", bmpFile({.width = 3, .height = 2, .paletteSeed = 99}, bmp3x2Rows), true, 3, 2, bmp3x2Pixels},
      {"RLE8", bmpFile({.width = 5, .height = 3, .compression = 1}, rle5x3), true, 5, 3, rle5x3Pixels},
      {"RLE8 that never reaches the top rows", bmpFile({.width = 2, .height = 3, .compression = 1}, Bytes{2, 9, 0, 1}),
       true, 2, 3, {{0, 2, 9}, {1, 2, 9}, {0, 0, 0}, {1, 1, 0}}},
      {"rows cut short: missing pixels are 0", bmpFile({3, 2}, Bytes{4, 5}), true, 3, 2,
       {{0, 1, 4}, {1, 1, 5}, {2, 1, 0}, {0, 0, 0}}},
      {"48 x 48", bmpFile({48, 48}, Bytes(48 * 48, 33)), true, 48, 48, {{0, 0, 33}, {47, 47, 33}}},
      {"49 wide", bmpFile({49, 48}, Bytes(52 * 48, 1)), false},
      {"width field 261", bmpFile({261, 2}, Bytes(264 * 2, 1)), false},
      {"stored top row first", bmpFile({3, -2}, bmp3x2Rows), false},
      {"width 0", bmpFile({0, 2}, Bytes{}), false},
      {"height 0", bmpFile({4, 0}, Bytes{}), false},
      {"data offset 54", bmpFile({.width = 3, .height = 2, .dataOffset = 54}, bmp3x2Rows), false},
      {"data offset 118", bmpFile({.width = 3, .height = 2, .dataOffset = 118}, bmp3x2Rows), false},
      {"4 bits per pixel", bmpFile({.width = 3, .height = 2, .bitsPerPixel = 4}, bmp3x2Rows), false},
      {"24 bits per pixel", bmpFile({.width = 3, .height = 2, .bitsPerPixel = 24}, bmp3x2Rows), false},
      {"RLE4", bmpFile({.width = 3, .height = 2, .compression = 2}, bmp3x2Rows), false},
      {"bit fields", bmpFile({.width = 3, .height = 2, .compression = 3}, bmp3x2Rows), false},
      {"compression in the high half", bmpFile({.width = 3, .height = 2, .compression = 0x10000}, bmp3x2Rows), false},
      {"the signature alone", bytesOf("BM"), false},
  };
}

class DecodeBmp : public ::testing::TestWithParam<BmpCase> {};

TEST_P(DecodeBmp, ReadsEightBitRowsAndRle8BottomRowFirstAndRefusesTheRest) {
  const BmpCase& c = GetParam();
  BmpHeader header = readBmpHeader(c.file);
  std::optional<Picture> picture = decodeBmp(c.file);
  EXPECT_EQ(header.accepted, c.accepted);
  // Must stop the test on a mismatch, since the lines below read the picture.
  ASSERT_EQ(picture.has_value(), c.accepted);
  if (!picture) return;
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
  EXPECT_EQ(picture->attribute, 0);
  for (const Pixel& p : c.pixels) EXPECT_EQ(picture->at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Test names may hold only letters, digits and underscores, so testName replaces the rest; two
// descriptions must not become equal that way.
INSTANTIATE_TEST_SUITE_P(Files, DecodeBmp, ::testing::ValuesIn(bmpCases()),
                         [](const auto& test) { return testName(test.param.what); });

TEST(DecodeBmp, Rle8BeyondItsReadLimitIsNotRead) {
  // Deltas that move nowhere up to the limit, then a run that would paint the pixel.
  Bytes data;
  while (data.size() < bmpRle8ReadLimit) data = data + Bytes{0, 2, 0, 0};
  // The 4-byte deltas fill exactly 65536 bytes, 16384 of them, so the run starts at the first byte
  // that is not read.
  Bytes file = bmpFile({.width = 1, .height = 1, .compression = 1}, data + Bytes{1, 99});
  ASSERT_TRUE(decodeBmp(file));
  EXPECT_EQ(decodeBmp(file)->at(0, 0), 0);
  // The same run at the start of the data does paint, which shows that the limit alone kept the
  // pixel 0 above.
  Bytes within = bmpFile({.width = 1, .height = 1, .compression = 1}, Bytes{1, 99});
  EXPECT_EQ(decodeBmp(within)->at(0, 0), 99);
}
}  // namespace

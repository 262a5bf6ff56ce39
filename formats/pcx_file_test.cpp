/*
 * Encodes small images and compares the PCX bytes with expected ones: the header fields, the
 * run-length data of each line and the palette behind it. The palette's entries all differ, so a
 * shifted or swapped entry would show.
 */
#include "formats/pcx_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

// Reads a 16-bit header field, low byte first; the caller must keep at + 1 inside the data.
int word(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }

// Colour i is (i, 255 - i, i / 2): every entry differs.
ColourTable testPalette() {
  ColourTable palette{};
  for (uint32_t i = 0; i < 256; ++i) palette[i] = i << 16 | (255 - i) << 8 | i / 2;
  return palette;
}

// A 130 x 3 image whose lines cover the run lengths 63 and 64, single
// bytes at and around 0xC0, and a line split into runs of 63, 63 and 4.
TEST(Pcx, SmallImageHasHeaderRunsAndPaletteTail) {
  // The width is even, so no pad byte mixes with the runs under test.
  Picture image = blankPicture(130, 3);
  for (int x = 0; x < 64; ++x) image.at(x, 0) = 7;  // 64 of colour 7, then 66 of 0
  image.at(0, 1) = 0xC0;
  image.at(1, 1) = image.at(2, 1) = 5;
  image.at(3, 1) = 0xC5;
  image.at(4, 1) = 0xBF;
  for (int x = 0; x < 130; ++x) image.at(x, 2) = 1;
  Bytes pcx = encodePcx(image, 800, 600, testPalette());

  const Bytes runs = {
      0xFF, 7, 7, 0xFF, 0, 0xC3, 0,                             // 63 + 1 of 7, 63 + 3 of 0
      0xC1, 0xC0, 0xC2, 5, 0xC1, 0xC5, 0xBF, 0xFF, 0, 0xFE, 0,  // singles and runs
      0xFF, 1, 0xFF, 1, 0xC4, 1,                                 // 130 of 1
  };
  // Header, runs, one mark byte and 256 * 3 palette bytes; stopping on a wrong size keeps the
  // fixed offsets below within the data.
  ASSERT_EQ(pcx.size(), 128 + runs.size() + 1 + 768);
  EXPECT_EQ(pcx[0], 10);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 8);
  EXPECT_EQ(word(pcx, 4), 0);
  EXPECT_EQ(word(pcx, 6), 0);
  // The header holds the last column and row, not the size: 130 x 3 gives 129 and 2.
  EXPECT_EQ(word(pcx, 8), 129);
  EXPECT_EQ(word(pcx, 10), 2);
  EXPECT_EQ(word(pcx, 12), 800);
  EXPECT_EQ(word(pcx, 14), 600);
  for (size_t i = 16; i < 65; ++i) EXPECT_EQ(pcx[i], 0) << i;
  EXPECT_EQ(pcx[65], 1);
  EXPECT_EQ(word(pcx, 66), 130);
  EXPECT_EQ(word(pcx, 68), 1);
  for (size_t i = 70; i < 128; ++i) EXPECT_EQ(pcx[i], 0) << i;
  EXPECT_EQ(Bytes(pcx.begin() + 128, pcx.begin() + 128 + runs.size()), runs);

  size_t tail = 128 + runs.size();
  EXPECT_EQ(pcx[tail], 0x0C);
  // Entry n starts 3 * n bytes after the mark, in the order red, green, blue.
  for (int colour : {0, 7, 40, 255})
    EXPECT_EQ(Bytes(pcx.begin() + tail + 1 + 3 * colour, pcx.begin() + tail + 4 + 3 * colour),
              (Bytes{uint8_t(colour), uint8_t(255 - colour), uint8_t(colour / 2)}))
        << colour;
}

TEST(Pcx, OddWidthLinesArePaddedToBytesPerLine) {
  Picture image = blankPicture(3, 2);
  std::fill(image.pixels.begin(), image.pixels.end(), 3);
  Bytes pcx = encodePcx(image, 800, 600, testPalette());
  EXPECT_EQ(word(pcx, 66), 4);
  // Each line is three pixels of 3 and a pad byte 0, coded as 0xC3, 3, 0. The second line begins a
  // run of its own.
  EXPECT_EQ(Bytes(pcx.begin() + 128, pcx.begin() + 134), (Bytes{0xC3, 3, 0, 0xC3, 3, 0}));
  EXPECT_EQ(pcx[134], 0x0C);
}

// Covers a width of 1, a height of 1 and an image without pixels.
TEST(Pcx, ImagesNarrowerOrLowerThanTwoGiveNothing) {
  for (auto [w, h] : {std::pair{1, 9}, {9, 1}, {0, 0}})
    EXPECT_TRUE(encodePcx(blankPicture(w, h), 800, 600, testPalette()).empty()) << w << " x " << h;
}
}  // namespace

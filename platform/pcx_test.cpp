/*
 * Draws small shapes on the 800 x 600 screen, encodes a rectangle of it with encodeScreenPcx and
 * compares the bytes. The fixture resets graphics and display and sets the mode before each test,
 * because the encoder reads the framebuffer. The file is taken apart by position: 128 header
 * bytes, the encoded lines, one mark byte and 768 palette bytes.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Header words are stored low byte first: 129 is 0x81, 0x00.
int word(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }

class Pcx : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGraphics();
    resetDisplay();
    // A failed ASSERT in SetUp makes GoogleTest skip the test's body, so nothing is drawn without
    // the mode.
    ASSERT_EQ(detectVideoChip(), 16);
    ASSERT_EQ(setMode800x600(), 1);
  }
};

// A 130 x 3 rectangle whose lines cover the run lengths 63 and 64, single
// bytes at and around 0xC0, and a line split into runs of 63, 63 and 4.
TEST_F(Pcx, SmallRectangleHasHeaderRunsAndPaletteTail) {
  fillRect(modeReplace, 7, 10, 20, 73, 20);  // 64 of colour 7, then 66 of 0
  setPixel(modeReplace, 0xC0, 10, 21);
  fillRect(modeReplace, 5, 11, 21, 12, 21);
  setPixel(modeReplace, 0xC5, 13, 21);
  setPixel(modeReplace, 0xBF, 14, 21);
  fillRect(modeReplace, 1, 10, 22, 139, 22);
  Bytes pcx = encodeScreenPcx(10, 20, 139, 22);

  // A count byte is 0xC0 plus the run, so 0xFF is 63 and 0xC3 is 3. A single 0xBF stands bare, but
  // a single 0xC0 needs 0xC1 before it. The second line ends in 125 zeros, split into 63 and 62
  // (0xFE).
  const Bytes image = {
      0xFF, 7, 7, 0xFF, 0, 0xC3, 0,                         // 63 + 1 of 7, 63 + 3 of 0
      0xC1, 0xC0, 0xC2, 5, 0xC1, 0xC5, 0xBF, 0xFF, 0, 0xFE, 0,  // singles and runs
      0xFF, 1, 0xFF, 1, 0xC4, 1,                             // 130 of 1
  };
  ASSERT_EQ(pcx.size(), 128 + image.size() + 1 + 768);
  EXPECT_EQ(pcx[0], 10);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 8);
  EXPECT_EQ(word(pcx, 4), 0);
  EXPECT_EQ(word(pcx, 6), 0);
  EXPECT_EQ(word(pcx, 8), 129);
  EXPECT_EQ(word(pcx, 10), 2);
  EXPECT_EQ(word(pcx, 12), 800);
  EXPECT_EQ(word(pcx, 14), 600);
  for (size_t i = 16; i < 65; ++i) EXPECT_EQ(pcx[i], 0) << i;
  EXPECT_EQ(pcx[65], 1);
  EXPECT_EQ(word(pcx, 66), 130);
  EXPECT_EQ(word(pcx, 68), 1);
  for (size_t i = 70; i < 128; ++i) EXPECT_EQ(pcx[i], 0) << i;
  EXPECT_EQ(Bytes(pcx.begin() + 128, pcx.begin() + 128 + image.size()), image);

  size_t tail = 128 + image.size();
  EXPECT_EQ(pcx[tail], 0x0C);
  // The palette follows the mark byte, three bytes a colour, each 6-bit component times 4: 42
  // becomes 168.
  auto entry = [&](int colour) { return Bytes(pcx.begin() + tail + 1 + 3 * colour, pcx.begin() + tail + 4 + 3 * colour); };
  EXPECT_EQ(entry(0), (Bytes{0, 0, 0}));
  EXPECT_EQ(entry(7), (Bytes{168, 168, 168}));
  EXPECT_EQ(entry(14), (Bytes{252, 252, 84}));
  EXPECT_EQ(entry(40), (Bytes{252, 0, 0}));
  EXPECT_EQ(entry(255), (Bytes{0, 0, 0}));
}

TEST_F(Pcx, OddWidthLinesArePaddedToBytesPerLine) {
  fillRect(modeReplace, 3, 0, 0, 2, 1);
  Bytes pcx = encodeScreenPcx(0, 0, 2, 1);
  EXPECT_EQ(word(pcx, 66), 4);
  // Three pixels and one pad byte make each line C3 3 0. Two lines take six bytes, which puts the
  // mark at 134.
  EXPECT_EQ(Bytes(pcx.begin() + 128, pcx.begin() + 134), (Bytes{0xC3, 3, 0, 0xC3, 3, 0}));
  EXPECT_EQ(pcx[134], 0x0C);
}

TEST_F(Pcx, BadRectanglesGiveNothing) {
  // Both corners are inclusive, yet equal ones are refused, so a single column or row gives
  // nothing. The other rows have swapped or negative corners, or touch 800 and 600, one past the
  // last pixel.
  const int cases[][4] = {{5, 0, 5, 9}, {0, 5, 9, 5}, {9, 0, 5, 9}, {-1, 0, 9, 9}, {0, -1, 9, 9}, {0, 0, 800, 9}, {0, 0, 9, 600}};
  for (const auto& c : cases) {
    EXPECT_TRUE(encodeScreenPcx(c[0], c[1], c[2], c[3]).empty()) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
  }
}
}  // namespace

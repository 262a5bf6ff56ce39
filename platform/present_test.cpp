/*
 * Holds the row conversion to a plain reference: patterned frames go through convertToRgb, and the
 * output is compared mostly with rgbOfColour of the frame pixel at (x / scale, y / scale). The
 * colour test is the base for that, since it ties rgbOfColour itself to the palette entries. The
 * patterns lead the converter through its groups of eight, leftover pixels, repeated rows,
 * clipping and mixed inks. The session palette outlives a test, so a test that sets it must also
 * reset it.
 */
#include "platform/backend.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/graphics.h"
#include "platform/palette.h"

namespace {
TEST(Present, ColoursWidenToEightBits) {
  EXPECT_EQ(rgbOfColour(0), 0x000000u);
  EXPECT_EQ(rgbOfColour(7), 0xAAAAAAu);
  EXPECT_EQ(rgbOfColour(8), 0x555555u);
  EXPECT_EQ(rgbOfColour(14), 0xFFFF55u);
  EXPECT_EQ(rgbOfColour(15), 0xFFFFFFu);
  EXPECT_EQ(rgbOfColour(40), 0xFF0000u);
  // 11 * 255 / 63 is 44.5 and 50 * 255 / 63 is 202.4, so these two hold only with rounding to
  // nearest; repeating the top bits would give 0x2C and 0xCB.
  EXPECT_EQ(rgbOfColour(19), 0x2D2D2Du) << "grey 11 of 63";
  EXPECT_EQ(rgbOfColour(29), 0xCACACAu) << "grey 50 of 63";
  for (int c = 0; c < 256; ++c) {
    PaletteEntry p = readPaletteEntry(c);
    uint32_t rgb = uint32_t{widenComponent(p.red)} << 16 | uint32_t{widenComponent(p.green)} << 8 | widenComponent(p.blue);
    EXPECT_EQ(rgbOfColour(c), rgb) << c;
  }
}

// Only the rectangle's pixels are written, each as a scale x scale square.
TEST(Present, ConvertsTheRectangleScaled) {
  std::vector<uint8_t> frame(screenWidth * screenHeight, 0);
  frame[10 * screenWidth + 20] = 40;
  frame[10 * screenWidth + 21] = 15;
  frame[11 * screenWidth + 20] = 7;
  // The top byte is not zero, so no converted 0x00RRGGBB pixel can pass for an untouched one.
  const uint32_t untouched = 0x12345678;
  for (int scale : {1, 3}) {
    // Five spare pixels per row show a mix-up of pitch and picture width.
    int pitch = screenWidth * scale + 5;
    std::vector<uint32_t> out(static_cast<size_t>(pitch) * screenHeight * scale, untouched);
    convertToRgb(frame.data(), nullptr, DirtyRect{20, 10, 21, 11}, out.data(), pitch, scale);
    for (int y = 0; y < screenHeight * scale; ++y) {
      for (int x = 0; x < pitch; ++x) {
        int sx = x / scale, sy = y / scale;
        bool inside = x < screenWidth * scale && sx >= 20 && sx <= 21 && sy >= 10 && sy <= 11;
        uint32_t expected = inside ? rgbOfColour(frame[sy * screenWidth + sx]) : untouched;
        ASSERT_EQ(out[static_cast<size_t>(y) * pitch + x], expected) << "scale " << scale << " at " << x << "," << y;
      }
    }
  }
}

// Rows are converted several pixels at a time: each keeps its own colour
// and place, the odd ones at the end of a row included.
TEST(Present, EveryPixelOfAWideRowKeepsItsPlace) {
  std::vector<uint8_t> frame(screenWidth * screenHeight);
  // Neighbours differ by 37 and a row from the one above by 161 (mod 256), so swapped pixels show
  // and no row takes the copying shortcut.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 37 + i / screenWidth);
  for (int scale : {1, 2, 3, 5}) {
    // 800 pixels are 100 groups of eight with none left; the 19 from column 3 are two groups and
    // three single pixels.
    for (DirtyRect r : {DirtyRect{0, 0, screenWidth - 1, 1}, DirtyRect{3, 5, 3 + 18, 6}}) {
      std::vector<uint32_t> out(static_cast<size_t>(screenWidth) * scale * screenHeight * scale);
      convertToRgb(frame.data(), nullptr, r, out.data(), screenWidth * scale, scale);
      for (int y = r.y1 * scale; y < (r.y2 + 1) * scale; ++y)
        for (int x = r.x1 * scale; x < (r.x2 + 1) * scale; ++x)
          ASSERT_EQ(out[static_cast<size_t>(y) * screenWidth * scale + x],
                    rgbOfColour(frame[y / scale * screenWidth + x / scale]))
              << "scale " << scale << " at " << x << "," << y;
    }
  }
}

// Runs of equal rows, as the magnified view has them, beside rows that
// differ only in their last pixel.
TEST(Present, RowsLikeTheOneAboveConvertAlike) {
  std::vector<uint8_t> frame(screenWidth * screenHeight);
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) frame[y * screenWidth + x] = static_cast<uint8_t>(y / 7 * 13 + x / 10);
  // Column 120 is the rectangle's last, so a row comparison one pixel short would copy row 40 over
  // row 41.
  for (int y = 40; y < 60; y += 2) frame[y * screenWidth + 120] ^= 1;
  const uint32_t untouched = 0x12345678;
  for (int scale : {1, 2, 3}) {
    int pitch = screenWidth * scale + 3;
    std::vector<uint32_t> out(static_cast<size_t>(pitch) * screenHeight * scale, untouched);
    // Row 3 equals row 2, yet must be looked up: the output above the rectangle was never written.
    const DirtyRect r{5, 3, 120, 90};
    convertToRgb(frame.data(), nullptr, r, out.data(), pitch, scale);
    for (int y = 0; y < 100 * scale; ++y) {
      for (int x = 0; x < 130 * scale; ++x) {
        int sx = x / scale, sy = y / scale;
        bool inside = sx >= r.x1 && sx <= r.x2 && sy >= r.y1 && sy <= r.y2;
        uint32_t expected = inside ? rgbOfColour(frame[sy * screenWidth + sx]) : untouched;
        ASSERT_EQ(out[static_cast<size_t>(y) * pitch + x], expected) << "scale " << scale << " at " << x << "," << y;
      }
    }
  }
}

TEST(Present, RectanglesAreClippedToTheFrame) {
  std::vector<uint8_t> frame(screenWidth * screenHeight, 15);
  std::vector<uint32_t> out(screenWidth * screenHeight, 0);
  convertToRgb(frame.data(), nullptr, DirtyRect{790, 590, 900, 700}, out.data(), screenWidth, 1);
  EXPECT_EQ(out[599 * screenWidth + 799], 0xFFFFFFu);
  EXPECT_EQ(out[589 * screenWidth + 799], 0u);
  // Clipping leaves x from 0 to -1, an empty range, so nothing is written.
  convertToRgb(frame.data(), nullptr, DirtyRect{-5, -5, -1, 3}, out.data(), screenWidth, 1);
  EXPECT_EQ(out[0], 0u);
}
// With a session palette, each pixel through its ink's table; a row whose
// pixels repeat the row above but whose inks do not is converted anew.
TEST(Present, EachPixelThroughItsInksPalette) {
  std::array<uint32_t, 256> session = paletteRgb();
  session[7] = 0x123456;
  setSessionPalette(session);
  std::vector<uint8_t> frame(screenWidth * screenHeight, 7), inks(screenWidth * screenHeight, inkOwn);
  // Row 11 has picture ink at 0, 3, ... 18: both groups of eight and the four leftover pixels are
  // mixed.
  for (int x = 0; x < 20; x += 3) inks[11 * screenWidth + x] = inkPicture;
  std::vector<uint32_t> out(screenWidth * screenHeight, 0);
  convertToRgb(frame.data(), inks.data(), DirtyRect{0, 10, 19, 12}, out.data(), screenWidth, 1);
  for (int y = 10; y <= 12; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(out[y * screenWidth + x], y == 11 && x % 3 == 0 ? 0x123456u : 0xAAAAAAu) << x << "," << y;
  EXPECT_EQ(rgbOfInk(7, inkPicture), 0x123456u);
  EXPECT_EQ(rgbOfInk(7, inkOwn), 0xAAAAAAu);
  resetSessionPalette();
  // Pixel (0, 11) still has picture ink and held 0x123456, so the new value comes from the reset
  // palette.
  convertToRgb(frame.data(), inks.data(), DirtyRect{0, 11, 0, 11}, out.data(), screenWidth, 1);
  EXPECT_EQ(out[11 * screenWidth], 0xAAAAAAu) << "the standard table loaded: both inks alike";
}
}  // namespace

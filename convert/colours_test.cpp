/*
 * Checks nearestColour on the palette itself: where two indices share a colour the lower may
 * answer, so colours are compared and the index must not exceed i.
 */
#include "convert/colours.h"

#include <gtest/gtest.h>

namespace {
TEST(Colours, NearestIsThePalettesOwnColourAndTheLowestOfTwins) {
  std::array<Rgb, 256> palette = displayColours();
  for (int i = 0; i < 256; ++i) {
    uint8_t nearest = nearestColour(palette[i]);
    EXPECT_EQ(palette[nearest], palette[i]) << i;
    EXPECT_LE(nearest, i) << i;
  }
  EXPECT_EQ(nearestColour({0, 0, 0}), 0);  // black is 0, 16 and 248..255 too
  EXPECT_EQ(nearestColour({250, 3, 3}), 40);
}
}  // namespace

/*
 * Checks the OKLab conversion against known values, then the nearest-colour search against the
 * palette itself and one colour outside it.
 */
#include "convert/colours.h"

#include <gtest/gtest.h>

namespace {
TEST(Colours, OkLabOfKnownColours) {
  // Reference values of the OKLab definition.
  struct Case {
    Rgb rgb;
    OkLab lab;
  } cases[] = {
      {{255, 255, 255}, {1.0, 0.0, 0.0}},
      {{0, 0, 0}, {0.0, 0.0, 0.0}},
      {{255, 0, 0}, {0.627955, 0.224863, 0.125846}},
      {{0, 255, 0}, {0.866440, -0.233888, 0.179498}},
      {{0, 0, 255}, {0.452014, -0.032457, -0.311528}},
  };
  for (const Case& c : cases) {
    OkLab lab = okLab(c.rgb);
    EXPECT_NEAR(lab.lightness, c.lab.lightness, 1e-4) << int(c.rgb.red) << " " << int(c.rgb.green);
    EXPECT_NEAR(lab.a, c.lab.a, 1e-4);
    EXPECT_NEAR(lab.b, c.lab.b, 1e-4);
  }
}

TEST(Colours, NearestIsThePalettesOwnColourAndTheLowestOfTwins) {
  std::array<Rgb, 256> palette = displayColours();
  for (int i = 0; i < 256; ++i) {
    // Twins may give another index than i, so the colours are compared. Entry i is itself at
    // distance 0, hence the result can't lie above i.
    uint8_t nearest = nearestColour(palette[i]);
    EXPECT_EQ(palette[nearest], palette[i]) << i;
    EXPECT_LE(nearest, i) << i;
  }
  EXPECT_EQ(nearestColour({0, 0, 0}), 0);  // black is 0, 16 and 248..255 too
  // Not a palette colour: the nearest is the pure red at 40.
  EXPECT_EQ(nearestColour({250, 3, 3}), 40);
}
}  // namespace

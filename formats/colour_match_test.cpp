/*
 * Checks the OKLab conversion against reference values and the choice nearestOf makes among
 * duplicates.
 */
#include "formats/colour_match.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
TEST(ColourMatch, OkLabOfKnownColours) {
  // Reference values of the OKLab definition.
  struct Case {
    uint32_t rgb;
    OkLab lab;
  } cases[] = {
      {0xFFFFFF, {1.0, 0.0, 0.0}},
      {0x000000, {0.0, 0.0, 0.0}},
      {0xFF0000, {0.627955, 0.224863, 0.125846}},
      {0x00FF00, {0.866440, -0.233888, 0.179498}},
      {0x0000FF, {0.452014, -0.032457, -0.311528}},
  };
  for (const Case& c : cases) {
    OkLab lab = okLab(c.rgb);
    // The tolerance leaves room for the rounding of the six-decimal references and of the matrix
    // factors.
    EXPECT_NEAR(lab.lightness, c.lab.lightness, 1e-4) << std::hex << c.rgb;
    EXPECT_NEAR(lab.a, c.lab.a, 1e-4) << std::hex << c.rgb;
    EXPECT_NEAR(lab.b, c.lab.b, 1e-4) << std::hex << c.rgb;
  }
}

TEST(ColourMatch, NearestTakesTheLowestOfEquallyNearOnes) {
  // Red stands at 0 and 2, black at 3 and 4, so a result of 2 or 4 would show that a tie went to
  // the later one.
  std::vector<OkLab> labs = okLabs(std::vector<uint32_t>{0xFF0000, 0x00FF00, 0xFF0000, 0x000000, 0x000000});
  EXPECT_EQ(nearestOf(okLab(0xF00505), labs), 0);
  EXPECT_EQ(nearestOf(okLab(0x101010), labs), 3);
  EXPECT_EQ(nearestOf(okLab(0x20E010), labs), 1);
  EXPECT_EQ(nearestOf(okLab(0x123456), std::vector<OkLab>{okLab(0)}), 0);
}
}  // namespace

/*
 * Checks the palette at three levels: chosen colours against fixed 6-bit values, the whole table
 * against single reads, and the widening to 8 bits, first for one component and then for packed
 * colours. The expected numbers are written out or computed separately in floating point, so a
 * slip in the table's construction cannot hide in them.
 */
#include "platform/palette.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
struct Entry {
  int colour, red, green, blue;
};

TEST(Palette, IsTheVgaDefaultPalette) {
  // Beyond the 16 EGA colours and the greys, the rows sample each block of 24 hues, which start at
  // 32, 56, 80 and so on up to 224. Colour 247 is the last hue of the last block: level indices 0,
  // 1, 4 of {11, 12, 13, 15, 16} give 11, 12, 16.
  const Entry entries[] = {
      {0, 0, 0, 0},       {1, 0, 0, 42},      {6, 42, 21, 0},     {7, 42, 42, 42},   {8, 21, 21, 21},
      {9, 21, 21, 63},    {14, 63, 63, 21},   {15, 63, 63, 63},   {16, 0, 0, 0},     {23, 24, 24, 24},
      {25, 32, 32, 32},   {31, 63, 63, 63},   {32, 0, 0, 63},     {36, 63, 0, 63},   {40, 63, 0, 0},
      {42, 63, 31, 0},    {44, 63, 63, 0},    {48, 0, 63, 0},     {52, 0, 63, 63},   {55, 0, 16, 63},
      {56, 31, 31, 63},   {64, 63, 31, 31},   {68, 63, 63, 31},   {80, 45, 45, 63},   {88, 63, 45, 45},  {104, 0, 0, 28},
      {112, 28, 0, 0},    {128, 14, 14, 28},  {152, 20, 20, 28},  {176, 0, 0, 16},   {184, 16, 0, 0},
      {200, 8, 8, 16},    {224, 11, 11, 16},  {247, 11, 12, 16},  {248, 0, 0, 0},    {255, 0, 0, 0},
  };
  for (const Entry& e : entries) {
    PaletteEntry p = readPaletteEntry(e.colour);
    EXPECT_EQ(p.red, e.red) << e.colour;
    EXPECT_EQ(p.green, e.green) << e.colour;
    EXPECT_EQ(p.blue, e.blue) << e.colour;
  }
}

TEST(Palette, TableAgreesWithSingleReads) {
  const PaletteEntry* table = paletteTable();
  for (int c = 0; c < 256; ++c) {
    PaletteEntry p = readPaletteEntry(c);
    EXPECT_EQ(table[c].red, p.red);
    EXPECT_EQ(table[c].green, p.green);
    EXPECT_EQ(table[c].blue, p.blue);
    // Above 63 the conversions to 8 bits would wrap: 64 * 4 is already 256.
    EXPECT_LE(p.red, 63);
    EXPECT_LE(p.green, 63);
    EXPECT_LE(p.blue, 63);
  }
}

// Each component becomes the 8-bit value nearest to c * 255 / 63; the
// shortcut c << 2 | c >> 4 is one off for 11..15 and 48..52.
TEST(Palette, ComponentsWidenToTheNearestEightBitValue) {
  for (int c = 0; c < 64; ++c) {
    double exact = c * 255.0 / 63;
    int widened = widenComponent(static_cast<uint8_t>(c));
    // For 11 the exact value is 44.52 and the integer formula gives 2836 / 63 = 45, a distance of
    // 0.48.
    EXPECT_LT(std::abs(widened - exact), 0.5) << c;
  }
  EXPECT_EQ(widenComponent(0), 0);
  EXPECT_EQ(widenComponent(11), 45);
  EXPECT_EQ(widenComponent(21), 85);
  EXPECT_EQ(widenComponent(42), 170);
  EXPECT_EQ(widenComponent(48), 194);
  EXPECT_EQ(widenComponent(63), 255);
}
// Each 6-bit component times 255 / 63, rounded.
TEST(Palette, WidenedIsEachComponentRounded) {
  // Red lands in the top byte of the three: colour 6 is 42, 21, 0, which widens to 170, 85, 0 and
  // packs to 0xAA5500.
  std::array<uint32_t, 256> rgb = paletteRgb();
  struct Case {
    int colour;
    uint32_t rgb;
  } cases[] = {
      {0, 0x000000},  {1, 0x0000AA},  {6, 0xAA5500}, {15, 0xFFFFFF}, {17, 0x141414},  // grey 5: 20.2
      {18, 0x202020},                                                                  // grey 8: 32.4
      {23, 0x616161},                                                                  // grey 24: 97.1
      {40, 0xFF0000}, {33, 0x4100FF},                                                  // 16 * 255 / 63 = 64.8
      {255, 0x000000},
  };
  for (const Case& c : cases) EXPECT_EQ(rgb[c.colour], c.rgb) << c.colour;
}
}  // namespace

/*
 * Checks where a picture of a given size lands in its slot, which pixels its outline and its
 * clearing touch, and that the shared tables refuse a bad index. Each geometry case starts from a
 * fresh screen and state with one slot resized, then compares origins and single pixels with
 * literal coordinates.
 */
#include "store/slots.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "store/state.h"

namespace {
struct OriginCase {
  int slot, w, h, x0, y0;
};

class SlotGeometry : public ::testing::TestWithParam<OriginCase> {
 protected:
  void SetUp() override {
    resetGraphics();
    resetState();
    const OriginCase& c = GetParam();
    state.currentSlot = static_cast<int16_t>(c.slot);
    // Set after resetState, which would put slots 1..10 back to 48 x 48 and slot 11 to 0 x 0.
    slotTable.width[c.slot] = static_cast<int16_t>(c.w);
    slotTable.height[c.slot] = static_cast<int16_t>(c.h);
  }
};

TEST_P(SlotGeometry, OriginRoundsHalvesToEvenInTheStripAndDownAtSlot11) {
  EXPECT_EQ(slotOriginX(state.currentSlot), GetParam().x0);
  EXPECT_EQ(slotOriginY(state.currentSlot), GetParam().y0);
}

using StripGeometry = SlotGeometry;

// Under the alias this runs as a suite of its own, over stripCases only.
TEST_P(StripGeometry, FrameLiesDirectlyAroundThePicture) {
  const OriginCase& c = GetParam();
  drawSlotFrame(state.currentSlot);
  EXPECT_EQ(getPixel(c.x0 - 1, c.y0 - 1), 8);
  EXPECT_EQ(getPixel(c.x0 + c.w, c.y0 + c.h), 8);
  EXPECT_EQ(getPixel(c.x0 + c.w, c.y0 - 1), 8);
  EXPECT_EQ(getPixel(c.x0, c.y0), 0);
  EXPECT_EQ(getPixel(c.x0 + c.w - 1, c.y0 + c.h - 1), 0);
  EXPECT_EQ(getPixel(c.x0 - 2, c.y0 - 1), 0);
}

TEST_P(SlotGeometry, ClearSlotAreaTakesOneMoreColumnAndRow) {
  const OriginCase& c = GetParam();
  // Colour 5 everywhere tells untouched pixels from cleared ones: slot 1 at 48 x 48 loses columns
  // 14 to 64, and 65 stays 5.
  fillRect(modeReplace, 5, 0, 0, 799, 599);
  clearSlotArea(state.currentSlot);
  EXPECT_EQ(getPixel(c.x0 - 1, c.y0 - 1), 0);
  EXPECT_EQ(getPixel(c.x0 + c.w + 1, c.y0 + c.h + 1), 0);
  EXPECT_EQ(getPixel(c.x0 + c.w + 2, c.y0 + c.h + 1), 5);
  EXPECT_EQ(getPixel(c.x0 - 2, c.y0), 5);
}

std::string caseName(const ::testing::TestParamInfo<OriginCase>& info) {
  const OriginCase& c = info.param;
  return "slot" + std::to_string(c.slot) + "_" + std::to_string(c.w) + "x" + std::to_string(c.h);
}

// Odd sizes give the halves: 47 in slot 1 makes x 15.5, so 16, and y 10.5, so 10.
const OriginCase stripCases[] = {{1, 48, 48, 15, 10}, {10, 48, 48, 735, 10}, {1, 8, 8, 35, 30},
                                 {1, 47, 47, 16, 10}, {1, 45, 45, 16, 12},   {1, 1, 1, 38, 34},
                                 {3, 16, 16, 191, 26}};
// 121 - 47 / 2 is 97.5 and goes down to 97; rounding to even would give 98.
const OriginCase previewCases[] = {{11, 48, 48, 97, 249}, {11, 16, 24, 113, 261}, {11, 47, 47, 97, 249}};

INSTANTIATE_TEST_SUITE_P(Strip, SlotGeometry, ::testing::ValuesIn(stripCases), caseName);
INSTANTIATE_TEST_SUITE_P(Preview, SlotGeometry, ::testing::ValuesIn(previewCases), caseName);
INSTANTIATE_TEST_SUITE_P(Strip, StripGeometry, ::testing::ValuesIn(stripCases), caseName);

TEST(CheckedIndices, AnIndexOutOfRangeIsTheInternalError9) {
  resetState();
  try {
    slotTable.width[12] = 1;
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_EQ(e.number, 9);
  }
  EXPECT_THROW(resizeBuffer[48][0] = 0, InternalError);
  EXPECT_THROW(blockScratch.words[1201] = 0, InternalError);
  // Index 0 is in range, so it gives an origin without an error; -1 throws at the width lookup.
  state.currentSlot = 0;
  EXPECT_NO_THROW(slotOriginX(state.currentSlot));
  state.currentSlot = -1;
  EXPECT_THROW(slotOriginX(state.currentSlot), InternalError);
}
}  // namespace

#include "store/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGraphics();
    resetState();
  }
  void useSize(int w, int h) {
    slotTable.width[1] = static_cast<int16_t>(w);
    slotTable.height[1] = static_cast<int16_t>(h);
  }
};

struct GridCase {
  int w;
  std::vector<int> ticksX;  // x of the tick marks above and below the view
};

class GridTicks : public ViewTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTicks, TickMarksStandOnEveryEighthBoundaryOutsideTheView) {
  const GridCase& c = GetParam();
  useSize(c.w, c.w);
  refreshView();
  int bottom = 100 + 10 * c.w;
  for (int x = 300; x <= 300 + 10 * c.w; x += 10) {
    bool tick = std::find(c.ticksX.begin(), c.ticksX.end(), x) != c.ticksX.end();
    EXPECT_EQ(getPixel(x, 95), tick ? 7 : 0) << "above, x " << x;
    EXPECT_EQ(getPixel(x, 99), tick ? 7 : 0) << "above, x " << x;
    EXPECT_EQ(getPixel(x, bottom + 1), tick ? 7 : 0) << "below, x " << x;
    EXPECT_EQ(getPixel(x, bottom + 5), tick ? 7 : 0) << "below, x " << x;
    EXPECT_EQ(getPixel(x, 150 < bottom ? 105 : 100), 8) << "grid line, x " << x;
  }
  // The rows repeat the pattern on the left and right.
  for (int y : c.ticksX) {
    int ty = y - 300 + 100;
    EXPECT_EQ(getPixel(295, ty), 7);
    EXPECT_EQ(getPixel(299, ty), 7);
    EXPECT_EQ(getPixel(301 + 10 * c.w, ty), 7);
    EXPECT_EQ(getPixel(305 + 10 * c.w, ty), 7);
  }
  EXPECT_EQ(getPixel(294, 100), 0);
  EXPECT_EQ(getPixel(300, 94), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, GridTicks,
                         ::testing::Values(GridCase{48, {300, 380, 460, 540, 620, 700, 780}}, GridCase{8, {300, 380}},
                                           GridCase{1, {300}}, GridCase{47, {300, 380, 460, 540, 620, 700}}),
                         [](const auto& test) { return "width" + std::to_string(test.param.w); });

TEST_F(ViewTest, CellsShowNineByNineWithTheGridAndTenByTenWithout) {
  useSize(2, 2);
  setPixel(modeReplace, 40, slotOriginX() + 1, slotOriginY());  // picture pixel (1, 0)
  refreshView();
  EXPECT_EQ(getPixel(311, 101), 40);
  EXPECT_EQ(getPixel(319, 109), 40);
  EXPECT_EQ(getPixel(310, 105), 8);  // grid line on the cell's left edge
  EXPECT_EQ(getPixel(320, 105), 8);  // the outline
  state.gridOn = false;
  refreshView();
  EXPECT_EQ(getPixel(310, 100), 40);
  EXPECT_EQ(getPixel(319, 109), 40);
  EXPECT_EQ(getPixel(320, 105), 8);   // the outline on the right
  EXPECT_EQ(getPixel(299, 99), 8);    // one pixel further out at the top left
  EXPECT_EQ(getPixel(300, 100), 0);   // the first cell keeps its first row and column
  EXPECT_EQ(getPixel(295, 100), 0);   // no tick marks
}

TEST_F(ViewTest, RefreshHighlightsTheCurrentLabelAndClearsTheRightHandArea) {
  fillRect(modeReplace, 3, 291, 80, 798, 598);
  state.currentSlot = 3;
  refreshView();
  EXPECT_EQ(getPixel(790, 590), 0);
  // The yellow label is F3 at (175, 60); every other label is grey.
  bool yellow = false, grey = false;
  for (int y = 60; y < 74; ++y)
    for (int x = 175; x < 191; ++x) yellow |= getPixel(x, y) == 14;
  for (int y = 60; y < 74; ++y)
    for (int x = 15; x < 31; ++x) grey |= getPixel(x, y) == 7;
  EXPECT_TRUE(yellow);
  EXPECT_TRUE(grey);
}

TEST_F(ViewTest, ZeroPaddingOfNumbers) {
  EXPECT_EQ(zeroPadded(15, 3), "015");
  EXPECT_EQ(zeroPadded(7, 2), "07");
  EXPECT_EQ(zeroPadded(255, 3), "255");
  EXPECT_EQ(zeroPadded(0, 2), "00");
}
}  // namespace

/*
 * Checks what refreshView puts on the screen by reading pixels back. Some tests probe chosen
 * points: tick marks, grid lines, outline and labels. Another compares the whole screen with
 * drawViewPlainly, a simpler drawing of the same view, after filling the screen with the same
 * noise before each. The last screen test goes through the display and looks at which rectangle a
 * redraw presents. Each test starts from reset graphics and state, then sets the slot sizes and
 * grid flag it needs.
 */
#include "store/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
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
  // Eight cells are 80 pixels, so ticks stand at 300, 380 and so on up to the far edge. Width 48
  // ends at 780 and has a tick there; width 47 ends at 770 and has none.
  std::vector<int> ticksX;  // x of the tick marks above and below the view
};

class GridTicks : public ViewTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTicks, TickMarksStandOnEveryEighthBoundaryOutsideTheView) {
  const GridCase& c = GetParam();
  useSize(c.w, c.w);
  refreshView();
  int bottom = 100 + 10 * c.w;
  for (int x = 300; x <= 300 + 10 * c.w; x += 10) {
    // Boundaries without a tick are checked too and must stay 0, so a tick too many fails as well
    // as one missing.
    bool tick = std::find(c.ticksX.begin(), c.ticksX.end(), x) != c.ticksX.end();
    EXPECT_EQ(getPixel(x, 95), tick ? 7 : 0) << "above, x " << x;
    EXPECT_EQ(getPixel(x, 99), tick ? 7 : 0) << "above, x " << x;
    EXPECT_EQ(getPixel(x, bottom + 1), tick ? 7 : 0) << "below, x " << x;
    EXPECT_EQ(getPixel(x, bottom + 5), tick ? 7 : 0) << "below, x " << x;
    EXPECT_EQ(getPixel(x, 150 < bottom ? 105 : 100), 8) << "grid line, x " << x;
  }
  // The rows repeat the pattern on the left and right.
  for (int y : c.ticksX) {
    // The picture is square, so the x positions serve for the rows once the origin is moved from
    // 300 to 100: 380 becomes 180.
    int ty = y - 300 + 100;
    EXPECT_EQ(getPixel(295, ty), 7);
    EXPECT_EQ(getPixel(299, ty), 7);
    EXPECT_EQ(getPixel(301 + 10 * c.w, ty), 7);
    EXPECT_EQ(getPixel(305 + 10 * c.w, ty), 7);
  }
  // A tick covers the five pixels 295 to 299, or 95 to 99 above the view, so one pixel further out
  // must be blank.
  EXPECT_EQ(getPixel(294, 100), 0);
  EXPECT_EQ(getPixel(300, 94), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, GridTicks,
                         ::testing::Values(GridCase{48, {300, 380, 460, 540, 620, 700, 780}}, GridCase{8, {300, 380}},
                                           GridCase{1, {300}}, GridCase{47, {300, 380, 460, 540, 620, 700}}),
                         [](const auto& test) { return "width" + std::to_string(test.param.w); });

TEST_F(ViewTest, CellsShowNineByNineWithTheGridAndTenByTenWithout) {
  useSize(2, 2);
  setPixel(modeReplace, 40, slotOriginX(state.currentSlot) + 1, slotOriginY(state.currentSlot));  // picture pixel (1, 0)
  refreshView();
  // Cell (1, 0) begins at (310, 100). The grid takes its first column and row, which leaves 311 to
  // 319 and 101 to 109 for the colour.
  EXPECT_EQ(getPixel(311, 101), 40);
  EXPECT_EQ(getPixel(319, 109), 40);
  EXPECT_EQ(getPixel(310, 105), 8);  // grid line on the cell's left edge
  EXPECT_EQ(getPixel(320, 105), 8);  // the outline
  state.gridOn = false;
  refreshView();
  // With no grid lines the cell shows from its very first pixel. The outline therefore moves out
  // to 299 and 99 at the top left, while on the right it stays at 320, just past the last cell.
  EXPECT_EQ(getPixel(310, 100), 40);
  EXPECT_EQ(getPixel(319, 109), 40);
  EXPECT_EQ(getPixel(320, 105), 8);   // the outline on the right
  EXPECT_EQ(getPixel(299, 99), 8);    // one pixel further out at the top left
  EXPECT_EQ(getPixel(300, 100), 0);   // the first cell keeps its first row and column
  EXPECT_EQ(getPixel(295, 100), 0);   // no tick marks
}

TEST_F(ViewTest, RefreshHighlightsTheCurrentLabelAndClearsTheRightHandArea) {
  // Colour 3 is laid down first so that the 0 read at (790, 590) must come from the refresh. That
  // point lies beyond even a 48 x 48 view, which ends at (780, 580) with ticks 5 pixels longer.
  fillRect(modeReplace, 3, 291, 80, 798, 598);
  state.currentSlot = 3;
  refreshView();
  EXPECT_EQ(getPixel(790, 590), 0);
  // The yellow label is F3 at (175, 60); every other label is grey.
  bool yellow = false, grey = false;
  // A label is two characters of 8 x 14, so 16 x 14 pixels are searched; one pixel of the colour
  // is enough, as the rest may be background.
  for (int y = 60; y < 74; ++y)
    for (int x = 175; x < 191; ++x) yellow |= getPixel(x, y) == 14;
  for (int y = 60; y < 74; ++y)
    for (int x = 15; x < 31; ++x) grey |= getPixel(x, y) == 7;
  EXPECT_TRUE(yellow);
  EXPECT_TRUE(grey);
}

// The view drawn the plain way: the area cleared, each cell 11 pixels a
// side over its neighbours, the grid and the outline over the cells.
void drawViewPlainly() {
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  fillRect(modeReplace, 0, 291, 80, 798, 598);
  for (int k = 1; k <= slotCount; ++k) drawSlotLabel(k, k == state.currentSlot ? 14 : 7);
  // The ascending order matters: each cell spills into the first column and row of the cells after
  // it, and their later fills put that right. The spill of the last column and row ends up under
  // the outline.
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j)
      fillRect(modeReplace, getPixel(x0 + i, y0 + j), zoomCellX(i), zoomCellY(j), zoomCellX(i + 1), zoomCellY(j + 1));
  if (state.gridOn) {
    drawGrid();
    drawRect(modeReplace, 8, zoomCellX(0), zoomCellY(0), zoomCellX(w), zoomCellY(h));
  } else {
    drawRect(modeReplace, 8, zoomCellX(0) - 1, zoomCellY(0) - 1, zoomCellX(w), zoomCellY(h));
  }
}

// Every pixel of the screen random, the picture in the strip included; the
// seed shifts one random screen.
void noisyScreen(unsigned seed) {
  // Made once, from a fixed seed, so that every run sees the same bytes. It is two screens long
  // because a screen is read from an offset of up to one screen less a pixel.
  static const std::vector<uint8_t> noise = [] {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(2 * screenWidth * screenHeight);
    for (uint8_t& p : bytes) p = static_cast<uint8_t>(random());
    return bytes;
  }();
  const uint8_t* from = noise.data() + seed % (screenWidth * screenHeight);
  for (int y = 0; y < screenHeight; ++y) putRow(modeReplace, 0, y, std::span(from + y * screenWidth, screenWidth));
}

std::vector<uint8_t> screenCopy() { return {framebuffer(), framebuffer() + screenWidth * screenHeight}; }

// "" when equal, else the first pixel that differs.
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Reads as many bytes of b as a has, so both must be the same length, as two screen copies are.
  auto [p, q] = std::mismatch(a.begin(), a.end(), b.begin());
  if (p == a.end()) return "";
  size_t at = p - a.begin();
  std::ostringstream text;
  // The braces turn the bytes into numbers; streamed as they are, they would come out as
  // characters.
  text << "(" << at % screenWidth << ", " << at / screenWidth << ") is " << int{*p} << ", not " << int{*q};
  return text.str();
}

// Every square size, and pictures wider than high and higher than wide.
TEST_F(ViewTest, RefreshDrawsEveryPixelAsThePlainDrawingDoes) {
  std::vector<std::pair<int, int>> sizes{{1, 48}, {48, 1}, {2, 47}, {47, 2}, {7, 33},
                                         {33, 7}, {9, 8},   {8, 9},  {31, 48}};
  for (int n = 1; n <= 48; ++n) sizes.push_back({n, n});
  for (auto [w, h] : sizes) {
    for (bool grid : {true, false}) {
      state.currentSlot = static_cast<int16_t>(1 + (w + h) % slotCount);
      useSize(w, h);
      state.gridOn = grid;
      unsigned seed = static_cast<unsigned>(w * 100 + h);
      noisyScreen(seed);
      refreshView();
      std::vector<uint8_t> refreshed = screenCopy();
      // The same seed brings back the same strip and the same background, so a difference can come
      // only from the drawing.
      noisyScreen(seed);
      drawViewPlainly();
      EXPECT_EQ(firstDifference(refreshed, screenCopy()), "")
          << w << " x " << h << (grid ? " with" : " without") << " the grid";
    }
  }
}

TEST_F(ViewTest, ARedrawPresentsOnlyTheCellsThatChanged) {
  struct Case {
    bool grid;
    int colour;
    DirtyRect cell;
  };
  // Cell (3, 2) begins at (330, 120). With the grid its first column and row belong to the lines
  // and do not change, so the rectangle starts at (331, 121). The two colours differ so that the
  // second round changes the pixel again.
  const Case cases[] = {{true, 5, {331, 121, 339, 129}}, {false, 6, {330, 120, 339, 129}}};
  for (auto [grid, colour, cell] : cases) {
    resetDisplay();
    useSize(48, 48);
    state.gridOn = grid;
    refreshView();
    displayUpdate();
    displayChangedSincePoll();
    refreshView();
    EXPECT_FALSE(displayChangedSincePoll()) << "the same view again changes nothing";
    setPixel(modeReplace, colour, slotOriginX(state.currentSlot) + 3, slotOriginY(state.currentSlot) + 2);
    // The strip's own pixel is presented here, apart from the view, or the final update would hold
    // a second change.
    displayUpdate();
    refreshView();
    displayUpdate();
    // Must stop the test on failure, since the first rectangle is read next.
    ASSERT_EQ(presentedRects().size(), 1u);
    const DirtyRect& r = presentedRects()[0];
    EXPECT_EQ(std::vector<int>({r.x1, r.y1, r.x2, r.y2}), std::vector<int>({cell.x1, cell.y1, cell.x2, cell.y2}))
        << "cell (3, 2)" << (grid ? " with" : " without") << " the grid";
  }
}

TEST_F(ViewTest, ZeroPaddingOfNumbers) {
  EXPECT_EQ(zeroPadded(15, 3), "015");
  EXPECT_EQ(zeroPadded(7, 2), "07");
  // A number that already fills the digits gets no zeros.
  EXPECT_EQ(zeroPadded(255, 3), "255");
  EXPECT_EQ(zeroPadded(0, 2), "00");
}
}  // namespace

/*
 * Checks the onion-skin dots at two levels: the colour dotColour returns for given cells, and the
 * pixels that refreshView and drawZoomCell leave on the screen. The fixture fills three slots so
 * that a pixel's colour tells its slot and place, then makes the middle one current with both
 * sides on. The screen tests copy the view area after one drawing and compare it with the copy
 * after another, or ask the display what was presented.
 */
#include "store/view_dots.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
// Slots 1 to 3 of 4 x 3, 6 x 2 and 2 x 5 pixels, slot 2 current: colour 0
// wherever i + j is even, 20 + 10k + i + j elsewhere.
class ViewDots : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGraphics();
    resetState();
    resetDisplay();
    const int sizes[3][2] = {{4, 3}, {6, 2}, {2, 5}};
    for (int k = 1; k <= 3; ++k) {
      state.currentSlot = static_cast<int16_t>(k);
      slotTable.width[k] = static_cast<int16_t>(sizes[k - 1][0]);
      slotTable.height[k] = static_cast<int16_t>(sizes[k - 1][1]);
      for (int i = 0; i < sizes[k - 1][0]; ++i)
        for (int j = 0; j < sizes[k - 1][1]; ++j)
          setPixel(modeReplace, (i + j) % 2 == 0 ? 0 : 20 + 10 * k + i + j, slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j);
    }
    // The loop above moved the current slot along to find each picture's origin, so it has to be
    // put back to the middle one.
    state.currentSlot = 2;
    state.onionSkin = 3;
    showViewDots(true);
  }
  // The flag is kept outside state, in a variable of its own, so it is switched off here lest it
  // stay on for later tests.
  void TearDown() override { showViewDots(false); }
};

// Row by row from (291, 80) to (798, 598), that is 508 x 519 pixels.
std::vector<uint8_t> viewArea() {
  std::vector<uint8_t> area;
  for (int y = 80; y <= 598; ++y)
    for (int x = 291; x <= 798; ++x) area.push_back(static_cast<uint8_t>(getPixel(x, y)));
  return area;
}

TEST_F(ViewDots, ADotIsTheNeighboursPixelWhereItHasOneOfAnotherColour) {
  struct Case {
    int clear, i, j, pixel, previous, next;  // -1: no dot
  };
  // The colours follow from 20 + 10k + i + j: at (1, 0) slots 1 to 3 hold 31, 41 and 51, at (3, 0)
  // slot 1 holds 33, and at (1, 4) slot 3 holds 55. The cell's own pixel is passed in and need not
  // match slot 2, which is how (1, 4) can be asked for although slot 2 is 2 high.
  const Case cases[] = {
      {0, 0, 0, 0, -1, -1},    // both neighbours clear there too
      {0, 1, 1, 0, -1, -1},
      {41, 1, 0, 41, 31, 51},  // slot 2's (1, 0) is 41
      {41, 0, 1, 41, 31, 51},
      {41, 3, 0, 41, 33, -1},  // slot 3 is 2 wide
      {41, 1, 4, 41, -1, 55},  // slot 1 is 3 high
      {41, 5, 1, 41, -1, -1},  // beyond both
      {41, 1, 0, 42, -1, -1},  // the cell is not clear
      {31, 1, 0, 31, -1, 51},  // the previous pixel is the clear colour
  };
  for (const Case& c : cases) {
    state.clearColour = static_cast<int16_t>(c.clear);
    EXPECT_EQ(dotColour(DotSide::previous, c.i, c.j, c.pixel), c.previous) << c.clear << ": " << c.i << "," << c.j;
    EXPECT_EQ(dotColour(DotSide::next, c.i, c.j, c.pixel), c.next) << c.clear << ": " << c.i << "," << c.j;
  }
}

TEST_F(ViewDots, TheStateSaysWhichSidesAndHiddenThereAreNone) {
  state.clearColour = 41;
  // Indexed by state.onionSkin: bit 1 turns on the previous side, bit 2 the next, so 3 gives both.
  const int expected[4][2] = {{-1, -1}, {31, -1}, {-1, 51}, {31, 51}};
  for (int16_t onionSkin = 0; onionSkin < 4; ++onionSkin) {
    state.onionSkin = onionSkin;
    EXPECT_EQ(dotColour(DotSide::previous, 1, 0, 41), expected[onionSkin][0]) << onionSkin;
    EXPECT_EQ(dotColour(DotSide::next, 1, 0, 41), expected[onionSkin][1]) << onionSkin;
  }
  // onionSkin is still 3 from the last round, so only the flag can hide the dots here.
  showViewDots(false);
  EXPECT_EQ(dotColour(DotSide::previous, 1, 0, 41), -1);
  EXPECT_EQ(dotColour(DotSide::next, 1, 0, 41), -1);
}

// The lookups go to slots 0 and 11, which slotPixel turns down before it reads the slot table.
TEST_F(ViewDots, NoNeighbourBeforeSlot1OrAfterSlot10) {
  state.currentSlot = 1;
  EXPECT_EQ(dotColour(DotSide::previous, 0, 0, 0), -1);
  state.currentSlot = 10;
  EXPECT_EQ(dotColour(DotSide::next, 0, 0, 0), -1);
}

TEST_F(ViewDots, ACellDrawnAloneIsTheCellOfTheRefresh) {
  state.clearColour = 41;
  for (bool grid : {true, false}) {
    state.gridOn = grid;
    refreshView();
    std::vector<uint8_t> refreshed = viewArea();
    for (int i = 0; i < slotTable.width[2]; ++i)
      for (int j = 0; j < slotTable.height[2]; ++j) {
        // Colour 99 is painted over the cell first, so that a pixel drawZoomCell failed to cover
        // would show in the comparison.
        fillRect(modeReplace, 99, zoomCellX(i), zoomCellY(j), zoomCellX(i) + 9, zoomCellY(j) + 9);
        drawZoomCell(i, j);
        // The fills above wiped the grid lines on the cell's left and top edges. A rectangle
        // reaching 10 pixels further draws those again, along with the lines shared with the next
        // cells. Without the grid the outline lies outside the cells and is not touched.
        if (grid) drawRect(modeReplace, 8, zoomCellX(i), zoomCellY(j), zoomCellX(i) + 10, zoomCellY(j) + 10);
      }
    EXPECT_TRUE(viewArea() == refreshed) << (grid ? "with" : "without") << " the grid";
  }
}

TEST_F(ViewDots, HiddenTheViewIsDrawnAsWithoutTheOnionSkin) {
  state.clearColour = 41;
  showViewDots(false);
  refreshView();
  std::vector<uint8_t> hidden = viewArea();
  state.onionSkin = 0;
  showViewDots(true);
  refreshView();
  EXPECT_TRUE(viewArea() == hidden);
  state.onionSkin = 3;
  refreshView();
  // Shows that the dots do alter the area, without which the equality above would prove nothing.
  EXPECT_FALSE(viewArea() == hidden);
}

TEST_F(ViewDots, ARedrawOfTheSameDotsChangesNothingAndANewDotOnlyItsCell) {
  state.clearColour = 41;
  refreshView();
  displayUpdate();
  // Polled for its effect: the first refresh is used up here, so the next poll answers for the
  // second refresh alone.
  displayChangedSincePoll();
  refreshView();
  EXPECT_FALSE(displayChangedSincePoll()) << "the same view again changes nothing";
  // Slot 3's pixel (1, 0) changes colour: only the next dot of cell (1, 0) changes.
  state.currentSlot = 3;
  setPixel(modeReplace, 77, slotOriginX(state.currentSlot) + 1, slotOriginY(state.currentSlot));
  state.currentSlot = 2;
  // Presents the changed strip pixel by itself, so that the last update holds only what
  // refreshView changed.
  displayUpdate();
  refreshView();
  displayUpdate();
  ASSERT_EQ(presentedRects().size(), 1u);
  const DirtyRect& r = presentedRects()[0];
  // Cell (1, 0) begins at (310, 100) and the next picture's dot is offset by 6, so it spans 316 to
  // 318 across and 106 to 108 down.
  EXPECT_EQ(std::vector<int>({r.x1, r.y1, r.x2, r.y2}), std::vector<int>({316, 106, 318, 108}));
}
}  // namespace

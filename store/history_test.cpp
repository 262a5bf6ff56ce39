#include "store/history.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
class History : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGraphics();
    resetState();
    resetHistory();
    for (int k = 1; k <= slotCount; ++k) {
      state.currentSlot = static_cast<int16_t>(k);
      drawSlotFrame(state.currentSlot);
    }
    state.currentSlot = 1;
  }

  // The whole picture, one column, one row or one pixel of slot k.
  static void paint(int k, int colour, int col = -1, int row = -1) {
    int16_t current = state.currentSlot;
    state.currentSlot = static_cast<int16_t>(k);
    int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
    int x1 = col < 0 ? x0 : x0 + col, x2 = col < 0 ? x0 + slotTable.width[k] - 1 : x0 + col;
    int y1 = row < 0 ? y0 : y0 + row, y2 = row < 0 ? y0 + slotTable.height[k] - 1 : y0 + row;
    fillRect(modeReplace, colour, x1, y1, x2, y2);
    state.currentSlot = current;
  }

  // A whole picture of one colour, as a step.
  static void paintStep(int k, int colour, int col = -1, int row = -1) {
    openStep(k);
    paint(k, colour, col, row);
    slotTable.changed[k] = true;
    closeSteps();
  }

  static int pixel(int k, int col, int row) {
    int16_t current = state.currentSlot;
    state.currentSlot = static_cast<int16_t>(k);
    int c = getPixel(slotOriginX(state.currentSlot) + col, slotOriginY(state.currentSlot) + row);
    state.currentSlot = current;
    return c;
  }
};

TEST_F(History, AStepIsKeptOnlyWhenThePictureChanged) {
  openStep(1);
  EXPECT_TRUE(stepOpen(1));
  closeSteps();
  EXPECT_FALSE(stepOpen(1));
  EXPECT_EQ(stepsBehind(1), 0);
  // A pixel set to the colour it had changes nothing either.
  openStep(1);
  paint(1, 0, 3, 4);
  closeSteps();
  EXPECT_EQ(stepsBehind(1), 0);
  EXPECT_EQ(historyBytes(), 0u);
  paintStep(1, 7, 3, 4);
  EXPECT_EQ(stepsBehind(1), 1);
  EXPECT_GT(historyBytes(), 0u);
}

TEST_F(History, UndoAndRedoSwapSinglePixelsAndWholePictures) {
  paintStep(1, 5, 2, 3);   // one pixel
  paintStep(1, 9);         // the whole picture
  paintStep(1, 6, -1, 0);  // one row
  ASSERT_EQ(stepsBehind(1), 3);
  EXPECT_TRUE(undoStep(1));
  EXPECT_EQ(pixel(1, 10, 0), 9);
  EXPECT_TRUE(undoStep(1));
  EXPECT_EQ(pixel(1, 2, 3), 5);
  EXPECT_EQ(pixel(1, 2, 4), 0);
  EXPECT_TRUE(undoStep(1));
  EXPECT_EQ(pixel(1, 2, 3), 0);
  EXPECT_FALSE(undoStep(1));
  EXPECT_EQ(stepsAhead(1), 3);
  EXPECT_TRUE(redoStep(1));
  EXPECT_TRUE(redoStep(1));
  EXPECT_TRUE(redoStep(1));
  EXPECT_FALSE(redoStep(1));
  EXPECT_EQ(pixel(1, 47, 0), 6);
  EXPECT_EQ(pixel(1, 47, 1), 9);
  // The other slots are untouched; their outlines stay.
  EXPECT_EQ(pixel(2, 0, 0), 0);
  EXPECT_EQ(getPixel(14, 9), 8);
}

TEST_F(History, ASizeChangeComesBackWithItsOutline) {
  paint(3, 4);
  openStep(3);
  state.currentSlot = 3;
  clearSlotArea(state.currentSlot);
  slotTable.width[3] = 8;
  slotTable.height[3] = 10;
  drawSlotFrame(state.currentSlot);
  state.currentSlot = 1;
  closeSteps();
  state.currentSlot = 3;
  state.cursorX = 40;
  state.prevCursorY = 47;
  ASSERT_TRUE(undoStep(3));
  EXPECT_EQ(slotTable.width[3], 48);
  EXPECT_EQ(slotTable.height[3], 48);
  EXPECT_EQ(getPixel(174, 9), 8);   // the outline around 48 x 48 again
  EXPECT_EQ(getPixel(223, 58), 8);
  EXPECT_EQ(pixel(3, 47, 47), 4);
  ASSERT_TRUE(redoStep(3));
  EXPECT_EQ(slotTable.width[3], 8);
  EXPECT_EQ(getPixel(174, 9), 0);   // the old outline cleared
  EXPECT_EQ(getPixel(194, 28), 8);  // the new one directly around (195, 29)
  EXPECT_EQ(pixel(3, 0, 0), 0);
  // The cursor is kept inside the picture.
  EXPECT_EQ(state.cursorX, 7);
  EXPECT_EQ(state.prevCursorY, 9);
}

TEST_F(History, ChangedIsFalseExactlyAtTheFilePoint) {
  paintStep(1, 3, 0, 0);
  markFilePoint(1);  // saved here
  slotTable.changed[1] = false;
  paintStep(1, 4, 1, 0);
  EXPECT_TRUE(undoStep(1));
  EXPECT_FALSE(slotTable.changed[1]);
  EXPECT_TRUE(undoStep(1));
  EXPECT_TRUE(slotTable.changed[1]);
  EXPECT_TRUE(redoStep(1));
  EXPECT_FALSE(slotTable.changed[1]);
  // A new change after an undo drops the steps ahead, and with them a file
  // point that lay there.
  EXPECT_TRUE(undoStep(1));
  paintStep(1, 5, 2, 0);
  EXPECT_EQ(stepsAhead(1), 0);
  EXPECT_FALSE(redoStep(1));
  EXPECT_TRUE(undoStep(1));
  EXPECT_TRUE(slotTable.changed[1]);
  EXPECT_EQ(pixel(1, 0, 0), 0);
}

TEST_F(History, EverySlotHoldsAThousandSteps) {
  for (int n = 1; n <= 1000; ++n)
    for (int k = 1; k <= slotCount; ++k) paintStep(k, n % 255 + 1, n % 48, n / 48 % 48);
  for (int k = 1; k <= slotCount; ++k) EXPECT_EQ(stepsBehind(k), 1000);
  EXPECT_LE(historyBytes(), historyBound);
  // One slot holds a thousand whole pictures too.
  resetHistory();
  for (int n = 1; n <= 1000; ++n) paintStep(1, n % 255 + 1);
  EXPECT_EQ(stepsBehind(1), 1000);
  while (undoStep(1)) {
  }
  EXPECT_EQ(pixel(1, 0, 0), 0);
  EXPECT_EQ(pixel(1, 47, 47), 0);
  while (redoStep(1)) {
  }
  EXPECT_EQ(pixel(1, 20, 20), 1000 % 255 + 1);
}

// Ten slots of a thousand whole pictures each: the oldest steps of the
// longest timeline go, so every slot keeps about as many, the newest.
TEST_F(History, TheBoundDropsTheOldestStepsOfTheLongestHistory) {
  size_t most = 0;
  for (int n = 1; n <= 1000; ++n) {
    for (int k = 1; k <= slotCount; ++k) {
      paintStep(k, n % 255 + 1);
      most = std::max(most, historyBytes());
    }
  }
  EXPECT_LE(most, historyBound);
  int fewest = 1000, longest = 0, total = 0;
  for (int k = 1; k <= slotCount; ++k) {
    fewest = std::min(fewest, stepsBehind(k));
    longest = std::max(longest, stepsBehind(k));
    total += stepsBehind(k);
  }
  EXPECT_LE(longest - fewest, 1);
  EXPECT_GT(fewest, 100);
  std::printf("worst case, 10 slots x 1000 whole 48 x 48 pictures: %zu bytes in %d steps (%zu a step)\n",
              historyBytes(), total, historyBytes() / total);
  // Undoing all that is left ends at the picture of the oldest kept step.
  int kept = stepsBehind(4);
  while (undoStep(4)) {
  }
  EXPECT_EQ(pixel(4, 5, 5), (1000 - kept) % 255 + 1);
  EXPECT_LE(historyBytes(), historyBound);
}

TEST_F(History, ADroppedFilePointIsNeverReachedAgain) {
  markFilePoint(1);
  for (int n = 1; n <= 2000; ++n) paintStep(1, n % 255 + 1);
  ASSERT_LT(stepsBehind(1), 2000);
  while (undoStep(1)) EXPECT_TRUE(slotTable.changed[1]);
}

TEST_F(History, NoStepsNoChange) {
  paint(1, 6);
  EXPECT_FALSE(undoStep(1));
  EXPECT_FALSE(redoStep(1));
  EXPECT_EQ(pixel(1, 0, 0), 6);
  EXPECT_FALSE(slotTable.changed[1]);
  EXPECT_THROW(undoStep(11), InternalError);
}
}  // namespace

/*
 * Checks the frame store against pictures painted into the strip. The fixture creates the store
 * before each test and releases it after; paintSlot sets a slot's size and fills it with a
 * pattern, which grabFrames then copies. One test compares the blocks with the strip, the other
 * follows the store through release and a new creation.
 */
#include "animation/frame_store.h"

#include <gtest/gtest.h>

#include "platform/ending.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
class FrameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGraphics();
    resetState();
    createFrameStore();
  }
  void TearDown() override { releaseFrameStore(); }

  // Pixel (i, j) of slot k takes a colour of its own.
  static void paintSlot(int k, int w, int h) {
    state.currentSlot = static_cast<int16_t>(k);
    slotTable.width[k] = static_cast<int16_t>(w);
    slotTable.height[k] = static_cast<int16_t>(h);
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) setPixel(modeReplace, (k * 40 + i * 3 + j) & 255, slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j);
  }
};

TEST_F(FrameStoreTest, GrabsPicturesOneToLastAsBlocksOfTheirOwnSize) {
  paintSlot(1, 48, 48);
  paintSlot(2, 15, 47);
  paintSlot(3, 8, 8);
  // A slot other than 2, so that the move made by grabFrames shows.
  state.currentSlot = 7;
  grabFrames(2);
  EXPECT_EQ(state.currentSlot, 2);
  for (int k : {1, 2}) {
    std::span<uint16_t> block = frameBlock(k);
    int w = slotTable.width[k], h = slotTable.height[k];
    // A block's first two words hold width and height less one: 14 and 46 for picture 2.
    ASSERT_EQ(block[0], w - 1) << k;
    ASSERT_EQ(block[1], h - 1) << k;
    // Drawn elsewhere, the block shows the picture pixel for pixel.
    putBlock(modeReplace, 400, 300, block);
    state.currentSlot = static_cast<int16_t>(k);
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j)
        ASSERT_EQ(getPixel(400 + i, 300 + j), getPixel(slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j)) << k << ": " << i << "," << j;
  }
  // Picture 3 was painted but lies beyond lastPicture, so its block is still zero.
  for (uint16_t word : frameBlock(3)) ASSERT_EQ(word, 0);
  for (uint16_t word : frameBlock(0)) ASSERT_EQ(word, 0);
}

TEST_F(FrameStoreTest, StartsEmptyOnEachVisitAndIsGoneAfterRelease) {
  paintSlot(1, 48, 48);
  grabFrames(1);
  releaseFrameStore();
  EXPECT_THROW(frameBlock(1), InternalError);
  createFrameStore();
  for (uint16_t word : frameBlock(1)) ASSERT_EQ(word, 0);
  // The store has blocks 0 to 10, so 11 is the first index refused.
  EXPECT_THROW(frameBlock(11), InternalError);
  EXPECT_EQ(frameBlock(10).size(), 1201u);
}
}  // namespace

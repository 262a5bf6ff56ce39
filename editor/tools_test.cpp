/*
 * Paints a known picture into a slot of the strip, runs one editing tool on it, and compares the
 * pixels read back with the ones expected. The flips and the wrap-around scroll run over a list of
 * picture sizes through a parameterised fixture, while the colour swap and the area fill use small
 * pictures built by hand. Besides the picture, the tests look at the outline, at pixels just
 * beyond it and at the slot's changed flag, since a tool may draw nowhere else in the strip.
 */
#include "editor/tools.h"

#include <gtest/gtest.h>

#include "editor/picture_test_support.h"

namespace {
using namespace testpicture;

// The index is size / 2 - 1 with halves going to even: 5 gives 1.5 and so 2, 7 gives 2.5 and also
// 2. For 5 and 9 the loop thus ends on the middle line, which swaps with itself; for 7 and 11 it
// stops just before it. Either way each pair is swapped once.
TEST(FlipLastIndex, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int size, last;
  };
  for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{5, 2}, Case{7, 2}, Case{9, 4}, Case{11, 4}, Case{48, 23}})
    EXPECT_EQ(flipLastIndex(c.size), c.last) << "size " << c.size;
}

struct Size {
  int w, h;
};

class ToolsOnSize : public ::testing::TestWithParam<Size> {
 protected:
  // Slot 3 is the one whose changed flag expectPictureOnlyChanged reads, so the two numbers must
  // stay equal.
  void SetUp() override {
    usePicture(3, GetParam().w, GetParam().h);
    paintPattern();
    before = picturePixels();
  }
  // The strip outside the picture: its outline and the neighbours' boxes.
  void expectPictureOnlyChanged() {
    EXPECT_TRUE(outlineIntact());
    // The outline lies directly around the picture, so width() + 1 and -2 are the first columns
    // past it on each side.
    EXPECT_EQ(getPixel(slotOriginX(state.currentSlot) + width() + 1, slotOriginY(state.currentSlot)), 0);
    EXPECT_EQ(getPixel(slotOriginX(state.currentSlot) - 2, slotOriginY(state.currentSlot)), 0);
    EXPECT_TRUE(slotTable.changed[3]);
  }
  // The picture each result is compared with; the scroll test replaces it after every move.
  Pixels before;
};

// The second flip must bring back the start exactly, because the left-right half still compares
// with the same `before`.
TEST_P(ToolsOnSize, FlipsMirrorAndTwiceRestore) {
  int w = width(), h = height();
  flipTopBottom();
  Pixels flipped = picturePixels();
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) ASSERT_EQ(flipped[i][j], before[i][h - 1 - j]) << i << "," << j;
  expectPictureOnlyChanged();
  flipTopBottom();
  EXPECT_EQ(picturePixels(), before);
  flipLeftRight();
  flipped = picturePixels();
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) ASSERT_EQ(flipped[i][j], before[w - 1 - i][j]) << i << "," << j;
  flipLeftRight();
  EXPECT_EQ(picturePixels(), before);
}

// The moves build on each other: each is compared with the result of the one before, not with the
// painted pattern.
TEST_P(ToolsOnSize, ScrollWrapRotatesInEachDirection) {
  struct Move {
    ScrollDirection direction;
    int dx, dy;  // the picture pixel that arrives at (i, j) comes from (i + dx, j + dy)
  };
  int w = width(), h = height();
  for (Move m : {Move{scrollLeft, 1, 0}, Move{scrollRight, -1, 0}, Move{scrollUp, 0, 1}, Move{scrollDown, 0, -1}}) {
    scrollWrap(m.direction);
    Pixels moved = picturePixels();
    // Adding w and h before the remainder keeps the index from going negative: with w = 5, dx = -1
    // and i = 0 it is (0 - 1 + 5) % 5 = 4, the column that wrapped round.
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j)
        ASSERT_EQ(moved[i][j], before[(i + m.dx + w) % w][(j + m.dy + h) % h]) << "direction " << m.direction << " at " << i << "," << j;
    expectPictureOnlyChanged();
    before = moved;
  }
}

// Sizes that only files give are included: odd, and one pixel wide or high.
INSTANTIATE_TEST_SUITE_P(Sizes, ToolsOnSize,
                         ::testing::Values(Size{48, 48}, Size{7, 7}, Size{5, 9}, Size{2, 3}, Size{1, 10}, Size{10, 1},
                                           Size{1, 1}));

// A width of 1 sends scrollWrap through its pixel-by-pixel path instead of scrollRect. The column
// 20..29 becomes 21..29 followed by 20.
TEST(ScrollWrap, UpOnAPictureOnePixelWideMovesTheTopPixelToTheBottom) {
  usePicture(1, 1, 10);
  for (int j = 0; j < 10; ++j) setPicturePixel(0, j, 20 + j);
  scrollWrap(scrollUp);
  for (int j = 0; j < 9; ++j) EXPECT_EQ(pixel(0, j), 21 + j);
  EXPECT_EQ(pixel(0, 9), 20);
  EXPECT_TRUE(outlineIntact());
}

// Rows 0 and 6, 1 and 5, 2 and 4 change places; row 3 keeps 33, which is also 36 - 3.
TEST(FlipTopBottom, SevenRowsSwapAroundTheMiddleRow) {
  usePicture(1, 4, 7);
  for (int j = 0; j < 7; ++j) setPicturePixel(2, j, 30 + j);
  flipTopBottom();
  for (int j = 0; j < 7; ++j) EXPECT_EQ(pixel(2, j), 36 - j);
}

// Colour 8 is the outline's own colour, and it is put in two opposite corners, where the picture
// touches the outline.
TEST(SwapColour, ReplacesOnlyInsideThePictureAndAlwaysMarksTheSlot) {
  usePicture(2, 6, 4);
  setPicturePixel(0, 0, 8);
  setPicturePixel(5, 3, 8);
  setPicturePixel(2, 1, 3);
  state.setColour = 15;
  swapColour(8);
  EXPECT_EQ(pixel(0, 0), 15);
  EXPECT_EQ(pixel(5, 3), 15);
  EXPECT_EQ(pixel(2, 1), 3);
  EXPECT_EQ(pixel(1, 0), 0);
  EXPECT_TRUE(outlineIntact());
  EXPECT_TRUE(slotTable.changed[2]);

  // Old and new colour are both 0, so each write puts back what was there; swapColour sets the
  // flag without comparing.
  usePicture(2, 6, 4);
  state.setColour = 0;
  swapColour(0);
  EXPECT_TRUE(slotTable.changed[2]) << "set although nothing changes";
  EXPECT_EQ(pixel(3, 3), 0);
}

class FillConnected : public ::testing::Test {
 protected:
  void SetUp() override { usePicture(4, 8, 6); }
  // Colour 8 everywhere but column 3, which splits the picture.
  void splitInColour8() {
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 6; ++j) setPicturePixel(i, j, i == 3 ? 0 : 8);
  }
};

// The set colour is taken from the start pixel itself. Unlike swapColour, the fill must then leave
// the changed flag alone.
TEST_F(FillConnected, OnTheSetColourDoesNothing) {
  paintPattern();
  Pixels before = picturePixels();
  state.setColour = static_cast<int16_t>(pixel(2, 2));
  fillConnected(2, 2, state.setColour);
  EXPECT_EQ(picturePixels(), before);
  EXPECT_FALSE(slotTable.changed[4]);
}

// The region has the outline's colour and touches it, so a fill that stopped merely at a different
// colour would run on into the outline. Columns 0 to 2 turn 15, and the 0s in column 3 keep the
// fill from columns 4 to 7.
TEST_F(FillConnected, Colour8AtTheEdgeFillsItsRegionAndKeepsTheOutline) {
  splitInColour8();
  state.setColour = 15;
  fillConnected(1, 1, 8);
  for (int j = 0; j < 6; ++j) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(i, j), 15);
    EXPECT_EQ(pixel(3, j), 0);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(pixel(i, j), 8) << "not connected";
  }
  EXPECT_TRUE(outlineIntact());
  EXPECT_EQ(getPixel(slotOriginX(state.currentSlot) - 2, slotOriginY(state.currentSlot)), 0);
  EXPECT_TRUE(slotTable.changed[4]);
}

// The strip beyond the outline is 0 like the picture, so a fill that got across would show at
// column -2 or, the picture being 8 wide, at column 9.
TEST_F(FillConnected, OtherColoursStopAtTheOutline) {
  state.setColour = 40;
  fillConnected(0, 0, 0);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 6; ++j) ASSERT_EQ(pixel(i, j), 40);
  EXPECT_TRUE(outlineIntact());
  EXPECT_EQ(getPixel(slotOriginX(state.currentSlot) - 2, slotOriginY(state.currentSlot) + 2), 0);
  EXPECT_EQ(getPixel(slotOriginX(state.currentSlot) + 9, slotOriginY(state.currentSlot) + 2), 0);
}
}  // namespace

/*
 * Checks pasting and filling an area by running the tools on queued keys and reading picture,
 * outline and changed flag back. A test calls usePicture first, because it resets the state and
 * the keyboard, and then sets copyRect, clipboard, cursor and keys. The last key must confirm or
 * be ESC, as the tool goes on polling until it gets such a key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/picture_test_support.h"
#include "editor/tools.h"

namespace {
using namespace testpicture;

class PlaceRect : public ::testing::Test {
 protected:
  // A 10 x 10 clipboard area at columns and rows 5..14, each cell its own colour.
  void markTenByTen() {
    state.copyRect[0] = 5;
    state.copyRect[1] = 5;
    state.copyRect[2] = 14;
    state.copyRect[3] = 14;
    for (int i = 5; i <= 14; ++i)
      for (int j = 5; j <= 14; ++j) clipboard[i][j] = static_cast<int16_t>(patternColour(i, j));
  }
  void placeAt(int col, int row) {
    state.cursorX = static_cast<int16_t>(col);
    state.cursorY = static_cast<int16_t>(row);
  }
};

TEST_F(PlaceRect, PasteIsClippedAtTheRightAndBottomEdges) {
  struct Case {
    int col, row, columnsWritten, rowsWritten;
  };
  // From column 44 of 48, columns 44..47 take 4 of the 10; at (3, 7) the whole area fits.
  for (Case c : {Case{44, 0, 4, 10}, Case{0, 44, 10, 4}, Case{44, 44, 4, 4}, Case{3, 7, 10, 10}}) {
    usePicture(1, 48, 48);
    markTenByTen();
    placeAt(c.col, c.row);
    queueKeys({keyEnter});
    pasteClipboard();
    for (int i = 0; i < 48; ++i) {
      for (int j = 0; j < 48; ++j) {
        bool written = i >= c.col && i < c.col + c.columnsWritten && j >= c.row && j < c.row + c.rowsWritten;
        // Pixel column 47 of a paste at 44 must show clipboard column 5 + 47 - 44 = 8.
        int expected = written ? patternColour(5 + i - c.col, 5 + j - c.row) : 0;
        ASSERT_EQ(pixel(i, j), expected) << "at " << c.col << "," << c.row << ": pixel " << i << "," << j;
      }
    }
    EXPECT_TRUE(outlineIntact());
    EXPECT_TRUE(slotTable.changed[1]);
  }
}

TEST_F(PlaceRect, AWholePictureAreaPastedIntoASmallerPictureStopsAtItsEdges) {
  usePicture(2, 16, 16);
  // The top-left corner stays at 0, 0 from the fresh state, so the area is 48 x 48 cells.
  state.copyRect[2] = 47;
  state.copyRect[3] = 47;
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j) clipboard[i][j] = static_cast<int16_t>(patternColour(i, j));
  queueKeys({keyEsc});
  pasteClipboard();
  // The target outline ends at the view's edge.
  EXPECT_EQ(getPixel(460, 150), 14);
  // Cell 16 would start at x 460 and y 260, where the outline is cut; x 470 is one cell further.
  EXPECT_EQ(getPixel(380, 260), 14);
  EXPECT_EQ(getPixel(470, 150), 0);
  EXPECT_EQ(pixel(0, 0), 0) << "ESC writes nothing";
  EXPECT_FALSE(slotTable.changed[2]);
  // Nothing is reset in between, so the second paste uses the same clipboard and cursor.
  queueKeys({keySpace});
  pasteClipboard();
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) ASSERT_EQ(pixel(i, j), patternColour(i, j));
  EXPECT_TRUE(outlineIntact());
  // Column 16 holds the picture's outline, so column 17 is the first pixel past it.
  EXPECT_EQ(getPixel(slotOriginX(state.currentSlot) + 17, slotOriginY(state.currentSlot)), 0);
}

// Keys that do not confirm are ignored; RIGHT moves the target first.
TEST_F(PlaceRect, ConfirmKeysOfPasteAndFillArea) {
  struct Case {
    void (*tool)();
    std::vector<int> keys;
    int expected;  // -1: the clipboard's colours
  };
  for (const Case& c : {Case{pasteClipboard, {keyDelete, keyHome, keyRight, keyEnter}, -1},
                        Case{pasteClipboard, {keyDelete, 'b', keyRight, keyInsert}, -1},
                        Case{pasteClipboard, {keyRight, keySpace}, -1},
                        Case{fillArea, {keyEnter, keyInsert, keyRight, keySpace}, 15},
                        Case{fillArea, {keyEnter, keyRight, keyDelete}, 4}}) {
    usePicture(1, 48, 48);
    markTenByTen();
    state.setColour = 15;
    state.clearColour = 4;
    placeAt(20, 20);
    for (int key : c.keys) keyQueuePush(key);
    c.tool();
    EXPECT_EQ(state.cursorX, 21);
    // RIGHT moved the target to columns 21..30, so 20 and 31 are the neighbours that must stay
    // clear.
    EXPECT_EQ(pixel(20, 20), 0);
    EXPECT_EQ(pixel(31, 20), 0);
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j)
        ASSERT_EQ(pixel(21 + i, 20 + j), c.expected < 0 ? patternColour(5 + i, 5 + j) : c.expected);
  }
}

TEST_F(PlaceRect, EscapeKeepsTheCursorWhereItWasMoved) {
  usePicture(1, 48, 48);
  markTenByTen();
  placeAt(0, 0);
  // LEFT wraps from column 0 to 47; the first UP wraps to row 47, the second goes to 46.
  queueKeys({keyLeft, keyUp, keyUp, keyEsc});
  fillArea();
  EXPECT_EQ(state.cursorX, 47);
  EXPECT_EQ(state.cursorY, 46);
  EXPECT_FALSE(slotTable.changed[1]);
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j) ASSERT_EQ(pixel(i, j), 0);
  // The outline from the cursor cell, cut at the view's edges.
  EXPECT_EQ(getPixel(770, 560), 14);
  // From cell (47, 46) the outline spans one column and two rows, x 770..780 and y 560..580.
  EXPECT_EQ(getPixel(780, 570), 14);
  EXPECT_EQ(getPixel(770, 580), 14);
}
}  // namespace

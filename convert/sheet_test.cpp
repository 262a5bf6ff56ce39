/*
 * Checks laying out, splitting and the common canvas on pictures a few pixels wide. numbered gives
 * neighbouring pixels consecutive values, so a pixel in the wrong place shows as a wrong number.
 * Most expected lists are written out row by row.
 */
#include "convert/sheet.h"
#include "formats/png_sheet.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {
Picture numbered(int width, int height, uint8_t first) {
  Picture picture = blankPicture(width, height);
  std::iota(picture.pixels.begin(), picture.pixels.end(), first);
  return picture;
}

TEST(SpriteSheet, PicturesSideBySideInCellsOfTheLargestSize) {
  Picture a = numbered(2, 3, 1);   // 1..6
  Picture b = numbered(3, 1, 50);  // 50..52
  Picture sheet = layoutSheet({a, b}, 2);
  ASSERT_EQ(sheet.width, 6);
  ASSERT_EQ(sheet.height, 3);
  // Both cells are 3 x 3, the largest width and the largest height taken separately, though
  // neither picture has that size. Index 0 fills the rest.
  EXPECT_EQ(sheet.pixels, (std::vector<uint8_t>{1, 2, 0, 50, 51, 52,  //
                                                3, 4, 0, 0, 0, 0,     //
                                                5, 6, 0, 0, 0, 0}));
}

TEST(SpriteSheet, SplitGivesTheCellsRowByRow) {
  Picture sheet = numbered(4, 4, 0);  // rows 0-3, 4-7, 8-11, 12-15
  std::vector<Picture> cells = splitSheet(sheet, 2, 2);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].pixels, (std::vector<uint8_t>{0, 1, 4, 5}));
  EXPECT_EQ(cells[1].pixels, (std::vector<uint8_t>{2, 3, 6, 7}));
  EXPECT_EQ(cells[2].pixels, (std::vector<uint8_t>{8, 9, 12, 13}));
  EXPECT_EQ(cells[3].pixels, (std::vector<uint8_t>{10, 11, 14, 15}));
  for (const Picture& cell : cells) EXPECT_EQ(cell.attribute, 0);

  // Pictures of equal size need no filling, so splitting must undo the layout exactly.
  std::vector<Picture> same = {numbered(3, 2, 0), numbered(3, 2, 100), numbered(3, 2, 200)};
  std::vector<Picture> back = splitSheet(layoutSheet(same, 3), 3, 2);
  ASSERT_EQ(back.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(back[k].pixels, same[k].pixels);
}

TEST(SpriteSheet, SplitRefusesSheetsThatDoNotFit) {
  EXPECT_THROW(splitSheet(blankPicture(10, 4), 3, 4), ConvertError);  // width not a multiple
  EXPECT_THROW(splitSheet(blankPicture(8, 5), 4, 2), ConvertError);   // height not a multiple
  // The size divides evenly here; only the number of cells is too high. The next line has 5 x 2 =
  // 10 cells, the most allowed.
  EXPECT_THROW(splitSheet(blankPicture(44, 4), 4, 4), ConvertError);  // 11 cells
  EXPECT_EQ(splitSheet(blankPicture(20, 8), 4, 4).size(), 10u);
}

TEST(SpriteSheet, CommonCanvasPutsEachPictureTopLeft) {
  // The common size is 2 x 2, the width from the second picture and the height from the first, so
  // each gets filled on a different side.
  std::vector<Picture> frames = onCommonCanvas({numbered(1, 2, 9), numbered(2, 1, 20)});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].pixels, (std::vector<uint8_t>{9, 0, 10, 0}));
  EXPECT_EQ(frames[1].pixels, (std::vector<uint8_t>{20, 21, 0, 0}));
}
}  // namespace

/*
 * Checks the encoder byte for byte against hand-written files, then its limits. pictureOf builds
 * small pictures from pixels listed row by row, and withMagic puts the eight fixed bytes in front,
 * so an expected list starts at the count byte.
 */
#include "convert/kel_out.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// rows must hold width * height values: nothing here checks it, and the encoder reads that many.
Picture pictureOf(int width, int height, std::vector<uint8_t> rows, uint8_t attribute = 0) {
  Picture picture = blankPicture(width, height);
  picture.pixels = std::move(rows);
  picture.attribute = attribute;
  return picture;
}

std::vector<uint8_t> withMagic(std::vector<uint8_t> rest) {
  std::vector<uint8_t> bytes{'K', '&', 'E', 'L', 'v', '3', '.', '0'};
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

TEST(OwnFormatOutput, RecordsRunColumnByColumn) {
  EXPECT_EQ(encodePictureFile({{pictureOf(1, 1, {7})}, false}), withMagic({0, 1, 1, 0, 7}));
  // (0,0)=1 (1,0)=2 (0,1)=3 (1,1)=4: the first column comes first.
  EXPECT_EQ(encodePictureFile({{pictureOf(2, 2, {1, 2, 3, 4})}, false}), withMagic({0, 2, 2, 0, 1, 3, 2, 4}));
  // 3 x 2, attribute carried, the bytes 10, 13 and 26 as they are.
  EXPECT_EQ(encodePictureFile({{pictureOf(3, 2, {10, 13, 26, 1, 2, 3}, 0xA5)}, false}),
            withMagic({0, 3, 2, 0xA5, 10, 1, 13, 2, 26, 3}));
}

TEST(OwnFormatOutput, SequenceHasItsCountAndRecordsBackToBack) {
  // Two shapes in one sequence: after the count 2 come 1 2 0 5 6 and 2 1 3 7 8, each with its own
  // size and attribute.
  PictureSet set{{pictureOf(1, 2, {5, 6}), pictureOf(2, 1, {7, 8}, 3)}, true};
  EXPECT_EQ(encodePictureFile(set), withMagic({2, 1, 2, 0, 5, 6, 2, 1, 3, 7, 8}));

  PictureSet full{std::vector<Picture>(3, blankPicture(48, 48)), true};
  std::vector<uint8_t> bytes = encodePictureFile(full);
  // 9 bytes of header and 3 records of 3 + 2304 bytes: 6930.
  EXPECT_EQ(bytes.size(), 9u + 3 * (3 + 48 * 48));
  EXPECT_EQ(bytes[8], 3);
}

TEST(OwnFormatOutput, RefusesWhatTheFormatCannotHold) {
  EXPECT_THROW(encodePictureFile({{blankPicture(49, 48)}, false}), ConvertError);
  EXPECT_THROW(encodePictureFile({{blankPicture(48, 49)}, false}), ConvertError);
  EXPECT_THROW(encodePictureFile({std::vector<Picture>(11, blankPicture(8, 8)), true}), ConvertError);
  EXPECT_THROW(encodePictureFile({{}, true}), ConvertError);
  // Ten pictures of 48 x 48 still pass: both limits are inclusive.
  EXPECT_NO_THROW(encodePictureFile({std::vector<Picture>(10, blankPicture(48, 48)), true}));
}
}  // namespace

/*
 * Checks the older format's character decoding, its picture positions, and what short files give.
 */
#include "formats/old_picture_file.h"

#include <gtest/gtest.h>

#include "formats/picture_bytes_test_support.h"

namespace {
TEST(OldPictureFile, CharactersDecode) {
  // Beyond the hex digits the formula simply runs on: 'a' gives 49 - 7 = 42, while a space gives
  // 32 - 48 = -16, whose low byte is 240.
  struct Case {
    char character;
    int colour;
  } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'@', 16}, {'G', 16}, {'a', 42}, {' ', 240}, {0, 208}};
  for (const Case& c : cases)
    EXPECT_EQ(oldPictureColour(static_cast<uint8_t>(c.character)), c.colour) << int(c.character);
}

TEST(OldPictureFile, PicturesRunRowByRowFromByteTen) {
  Bytes file = oldPictureFile(3);
  for (int n = 0; n < 3; ++n) {
    Picture picture = decodeOldPicture(file, n);
    ASSERT_EQ(picture.width, 16);
    ASSERT_EQ(picture.height, 24);
    EXPECT_EQ(picture.attribute, 0);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(picture.at(x, y), oldPictureColour(static_cast<uint8_t>(oldCharacter(n, x, y))))
            << n << ": " << x << "," << y;
  }
}

TEST(OldPictureFile, MissingCharactersReadAsZero) {
  // After ten header bytes only '0' and 'F' remain; each later character reads as 0, and 0 - 48 =
  // -48 has the low byte 208.
  Picture picture = decodeOldPicture(bytesOf("BRQ V2.0xx0F"), 0);
  EXPECT_EQ(picture.at(0, 0), 0);
  EXPECT_EQ(picture.at(1, 0), 15);
  EXPECT_EQ(picture.at(2, 0), 208);
  EXPECT_EQ(picture.at(15, 23), 208);
  // Picture 1 of a one-picture file starts exactly at its end, so it equals a picture read from
  // the magic alone.
  EXPECT_EQ(decodeOldPicture(oldPictureFile(1), 1), decodeOldPicture(bytesOf("BRQ V2.0"), 0));
}

TEST(OldPictureFile, HoldsEveryPictureItBegins) {
  Bytes half = oldPictureFile(2);
  // 192 is half of the 384 bytes a picture takes, so the second picture is cut in the middle and
  // still counted.
  half.resize(half.size() - 192);
  struct Case {
    Bytes file;
    int held;
  } cases[] = {{bytesOf("BRQ V2.0"), 1}, {bytesOf("BRQ V2.0xx"), 1}, {oldPictureFile(1), 1},
               {half, 2},                {oldPictureFile(9), 9}};
  for (const Case& c : cases) EXPECT_EQ(oldPicturesHeld(c.file), c.held) << c.file.size();
}
}  // namespace

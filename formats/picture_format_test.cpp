#include "formats/picture_format.h"

#include <gtest/gtest.h>

#include "formats/old_picture_file.h"
#include "formats/picture_bytes_test_support.h"
#include "formats/picture_file.h"

namespace {
TEST(PictureFormat, IsTheFirstEightBytes) {
  struct Case {
    Bytes file;
    PictureFormat format;
  } cases[] = {
      {bytesOf("K&ELv3.0"), PictureFormat::picture},   {sequenceFile(2, 3, 3), PictureFormat::picture},
      {bytesOf("K&ELv3.1"), PictureFormat::unknown},   {bytesOf("K&ELv3."), PictureFormat::unknown},
      {bytesOf("BRQ V2.0"), PictureFormat::oldPicture}, {bytesOf("BRQ V2"), PictureFormat::unknown},
      {bytesOf("BM"), PictureFormat::bmp},             {bytesOf("B"), PictureFormat::unknown},
      {bytesOf("bm"), PictureFormat::unknown},         {Bytes{}, PictureFormat::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureFormatOf(c.file), c.format) << std::string(c.file.begin(), c.file.end());
}

TEST(PictureFormat, TheSingleLoadTakesAnyFormatsFirstPicture) {
  EXPECT_EQ(decodeSinglePicture(sequenceFile(3, 5, 4)), decodePicture(sequenceFile(3, 5, 4)));
  EXPECT_EQ(decodeSinglePicture(oldPictureFile(2)), decodeOldPicture(oldPictureFile(2), 0));
  EXPECT_EQ(decodeSinglePicture(bmpFile({3, 2}, bmp3x2Rows)), decodeBmp(bmpFile({3, 2}, bmp3x2Rows)));
  EXPECT_FALSE(decodeSinglePicture(pictureFile(0, Bytes{0, 4, 0})));
  EXPECT_FALSE(decodeSinglePicture(bmpFile({0, 2}, Bytes{})));
  EXPECT_FALSE(decodeSinglePicture(bytesOf("Hallo Welt")));
}

TEST(PictureFormat, TheSequenceLoadTakesOwnAndOlderFilesOnly) {
  EXPECT_EQ(decodeSequence(sequenceFile(5, 2, 2), 3)->size(), 3u);
  EXPECT_EQ(decodeSequence(oldPictureFile(9), 10)->size(), 8u);
  EXPECT_EQ(decodeSequence(oldPictureFile(1), 6)->size(), 6u);  // missing pictures read as 0s
  EXPECT_EQ(decodeSequence(oldPictureFile(9), 2)->back(), decodeOldPicture(oldPictureFile(9), 1));
  EXPECT_FALSE(decodeSequence(bmpFile({3, 2}, bmp3x2Rows), 10));
  EXPECT_FALSE(decodeSequence(bytesOf("no picture at all"), 10));
}
}  // namespace

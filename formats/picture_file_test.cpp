/*
 * Checks the own picture format in both directions: the encoders against bytes written out by
 * hand, the decoders against files put together by the support header. The test sequences compute
 * each colour from the picture's number and the pixel's position, so a picture out of order or a
 * wrong pixel order shows as a wrong colour. A refusal is an empty optional, which the case tables
 * mark with accepted or with a picture count of -1.
 */
#include "formats/picture_file.h"

#include <gtest/gtest.h>

#include "formats/picture_bytes_test_support.h"

namespace {
TEST(PictureFileEncoding, RecordsRunColumnByColumn) {
  EXPECT_EQ(encodePicture(pictureOf(1, 1, {7})), (bytesOf("K&ELv3.0") + Bytes{0, 1, 1, 0, 7}));
  // (0,0)=1 (1,0)=2 (0,1)=3 (1,1)=4: the first column comes first.
  EXPECT_EQ(encodePicture(pictureOf(2, 2, {1, 2, 3, 4}, 0x5A)), (bytesOf("K&ELv3.0") + Bytes{0, 2, 2, 0x5A, 1, 3, 2, 4}));
}

TEST(PictureFileEncoding, SequenceHasItsCountAndRecordsBackToBack) {
  EXPECT_EQ(encodePictureSequence({pictureOf(1, 2, {5, 6}), pictureOf(2, 1, {7, 8}, 3)}),
            (bytesOf("K&ELv3.0") + Bytes{2, 1, 2, 0, 5, 6, 2, 1, 3, 7, 8}));
  Bytes full = encodePictureSequence(std::vector<Picture>(3, blankPicture(48, 48)));
  ASSERT_EQ(full.size(), 9u + 3 * (3 + 48 * 48));
  EXPECT_EQ(full[8], 3);
  // A full record takes 3 + 48 * 48 = 2307 bytes, so this is the width byte of the second record.
  EXPECT_EQ(full[9 + 2307], 48);
}

TEST(PictureFileEncoding, EveryByteValueSurvivesTheRoundTrip) {
  // 10, 13 and 26 are line ends and the DOS end of file: no special case.
  Picture picture = pictureOf(3, 2, {10, 13, 26, 0, 255, 10}, 26);
  // The comparison covers the size and the attribute as well as the pixels.
  EXPECT_EQ(decodePicture(encodePicture(picture)), picture);
}

struct DecodeCase {
  const char* what;
  Bytes file;
  bool accepted;
  int width = 0, height = 0, attribute = 0;
  std::vector<Pixel> pixels = {};
};

// gtest finds this by the argument's type, so it has to stay in the namespace of DecodeCase; a
// failure then shows the description.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }

std::vector<DecodeCase> decodeCases() {
  auto diagonal = [](int x, int y) { return x == y ? 200 : x + 10 * y; };
  // In the file cut short, 9 and 8 fill the first column and the second lies past the end. In the
  // full-size one, pixel (1, 47) is 1 + 10 * 47 = 471, of which the record keeps the low byte,
  // 215.
  return {
      {"single picture", pictureFile(0, pictureRecord(2, 3, 17, diagonal)), true, 2, 3, 17,
       {{0, 0, 200}, {1, 0, 1}, {0, 2, 20}, {1, 1, 200}}},
      {"full size", pictureFile(0, pictureRecord(48, 48, 0, diagonal)), true, 48, 48, 0, {{47, 47, 200}, {1, 47, 471 % 256}}},
      {"sequence gives its first picture", sequenceFile(3, 5, 4), true, 5, 4, 0, {{4, 3, sequenceColour(0, 4, 3)}}},
      {"cut short: missing pixels are 0", pictureFile(0, Bytes{2, 2, 0, 9, 8}), true, 2, 2, 0,
       {{0, 0, 9}, {0, 1, 8}, {1, 0, 0}, {1, 1, 0}}},
      {"width 0", pictureFile(0, pictureRecord(0, 5, 0, diagonal)), false},
      {"height 0", pictureFile(0, Bytes{5, 0, 0}), false},
      {"width 49", pictureFile(0, pictureRecord(49, 2, 0, diagonal)), false},
      {"height 255", pictureFile(0, Bytes{2, 255, 0}), false},
      {"magic alone", bytesOf("K&ELv3.0"), false},
  };
}

class DecodePicture : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodePicture, TakesTheFirstRecordOfASizeTheSystemHolds) {
  const DecodeCase& c = GetParam();
  std::optional<Picture> picture = decodePicture(c.file);
  ASSERT_EQ(picture.has_value(), c.accepted);
  // A refused case ends here, as it has no picture to compare.
  if (!picture) return;
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
  EXPECT_EQ(picture->attribute, c.attribute);
  EXPECT_EQ(picture->pixels.size(), static_cast<size_t>(c.width * c.height));
  for (const Pixel& p : c.pixels) EXPECT_EQ(picture->at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// The descriptions become parts of the test names, so two cases must not share one, even after
// testName has turned spaces and signs into underscores.
INSTANTIATE_TEST_SUITE_P(Files, DecodePicture, ::testing::ValuesIn(decodeCases()),
                         [](const auto& test) { return testName(test.param.what); });

// A sequence of 7 x 5 pictures whose record `bad` (from 0) has width 0.
Bytes sequenceWithBadRecord(int count, int bad) {
  // The bad record has no pixels and is just its three header bytes; the next record follows
  // directly.
  Bytes records;
  for (int n = 0; n < count; ++n)
    records = records + pictureRecord(n == bad ? 0 : 7, 5, n, [n](int x, int y) { return sequenceColour(n, x, y); });
  return pictureFile(count, records);
}

TEST(DecodePictureSequence, ReadsUpToTheCountOrTheRoomAndRefusesAnyBadRecord) {
  Bytes twoOfThree = sequenceFile(3, 7, 5);
  // Keeps the header and two whole records of 3 + 7 * 5 bytes while the count still says 3. The
  // third record's size bytes then read as 0, which is outside 1..48.
  twoOfThree.resize(9 + 2 * (3 + 35));
  struct Case {
    const char* what;
    Bytes file;
    int most;
    int pictures;  // -1: refused
  } cases[] = {
      {"three with room for ten", sequenceFile(3, 7, 5), 10, 3},
      {"five with room for three", sequenceFile(5, 7, 5), 3, 3},
      {"twelve: at most ten are asked for", sequenceFile(12, 2, 2), 10, 10},
      {"a bad record beyond the room is never read", sequenceWithBadRecord(5, 3), 3, 3},
      {"a single picture gives none", sequenceFile(0, 7, 5), 10, 0},
      {"a bad second record refuses the whole file", sequenceWithBadRecord(3, 1), 10, -1},
      {"a missing third record refuses the whole file", twoOfThree, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pictures = decodePictureSequence(c.file, c.most);
    ASSERT_EQ(pictures.has_value(), c.pictures >= 0);
    if (!pictures) continue;
    ASSERT_EQ(static_cast<int>(pictures->size()), c.pictures);
    for (int n = 0; n < c.pictures; ++n) {
      const Picture& p = (*pictures)[n];
      // sequenceFile and sequenceWithBadRecord store n as the attribute, so this checks the order.
      EXPECT_EQ(p.attribute, n);
      EXPECT_EQ(p.at(p.width - 1, p.height - 1), sequenceColour(n, p.width - 1, p.height - 1));
      // In the first 7 x 5 picture this is the second pixel byte, colour 1; if the record were
      // read row by row, the eighth byte would land here, colour 5. The last pixel is the last
      // byte in either order and can't tell.
      EXPECT_EQ(p.at(0, 1), sequenceColour(n, 0, 1));
    }
  }
}
}  // namespace

/*
 * Tests the format table through its public functions, with small files of each format from the
 * test support. Recognition and the choice by name are checked case by case, while the
 * completeness and round-trip tests loop over the rows and so take in a row added later. Expected
 * pictures mostly come from the decoders called directly, so what is tested is that a row leads to
 * the right one with the right limits.
 */
#include "formats/picture_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/old_picture_file.h"
#include "formats/picture_bytes_test_support.h"
#include "formats/picture_file.h"

namespace {
TEST(PictureFormat, IsTheFirstEightBytes) {
  const std::string_view own = "file of the own format", old = "file of the older format",
                         bmp = "BMP the editor loads", png = "PNG the editor loads", none = "";
  // Near misses stand beside the matches: a signature one character short, one with another last
  // digit, and "bm" in small letters.
  struct Case {
    Bytes file;
    std::string_view kind;
  } cases[] = {
      {bytesOf("K&ELv3.0"), own},  {sequenceFile(2, 3, 3), own}, {bytesOf("K&ELv3.1"), none},
      {bytesOf("K&ELv3."), none},  {bytesOf("BRQ V2.0"), old},   {bytesOf("BRQ V2"), none},
      {bytesOf("BM"), bmp},        {bytesOf("B"), none},          {bytesOf("bm"), none},
      {Bytes{}, none},             {Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, png},
      {Bytes{0x89, 'P', 'N', 'G'}, none},
  };
  for (const Case& c : cases) {
    const PictureFormat* format = formatOf(c.file);
    // An unrecognised file has no row to ask, so the empty name stands for it.
    EXPECT_EQ(format ? format->kind : none, c.kind) << std::string(c.file.begin(), c.file.end());
  }
}

// Each row: its largest file, and what the loads and the converter take.
TEST(PictureFormat, EveryRowIsComplete) {
  // Has to be raised when a format is added, which is a reminder to give it cases in the other
  // tests.
  ASSERT_EQ(pictureFormats().size(), 4u);
  size_t largest = 0;
  for (const PictureFormat& format : pictureFormats()) {
    // decodeSequence and encode are left out because null is a valid entry for them.
    EXPECT_TRUE(format.recognises && format.decodePicture && format.decodeSet && format.refusal) << format.kind;
    EXPECT_LE(format.largestFile, pictureFileReadLimit) << format.kind;
    largest = std::max(largest, format.largestFile);
  }
  // Together with the check in the loop this makes the limit exactly the largest row's: smaller
  // would cut off a valid file, larger would read for nothing.
  EXPECT_EQ(largest, pictureFileReadLimit);
  // The format decides, not the file at hand: two 3 x 3 pictures still give the full 9 + 10 * 2307
  // = 23079 bytes.
  EXPECT_EQ(largestFileOf(sequenceFile(2, 3, 3)), 9u + 10 * (3 + 48 * 48));
  EXPECT_EQ(largestFileOf(bytesOf("Hallo Welt")), pictureFileReadLimit);
}

// The converter reads what the file holds: a single picture, a sequence
// whole, an older file's pictures up to eight.
TEST(PictureFormat, TheSetIsWhatTheFileHolds) {
  const PictureFormat& own = *formatOf(sequenceFile(3, 5, 4));
  EXPECT_EQ(own.decodeSet(sequenceFile(3, 5, 4))->pictures, *decodeSequence(sequenceFile(3, 5, 4), 10));
  EXPECT_TRUE(own.decodeSet(sequenceFile(3, 5, 4))->sequence);
  std::optional<PictureSet> single = own.decodeSet(pictureFile(0, pictureRecord(5, 4, 0, [](int, int) { return 3; })));
  ASSERT_TRUE(single);
  EXPECT_FALSE(single->sequence);
  EXPECT_EQ(single->pictures.size(), 1u);
  // Width 0 is refused, so the converter gets no set rather than an empty one.
  EXPECT_FALSE(own.decodeSet(pictureFile(0, Bytes{0, 4, 0})));
  const PictureFormat& old = *formatOf(oldPictureFile(1));
  EXPECT_EQ(old.decodeSet(oldPictureFile(3))->pictures.size(), 3u);
  // One picture held makes the set a single one, although the sequence load would read eight from
  // the same file.
  EXPECT_FALSE(old.decodeSet(oldPictureFile(1))->sequence);
  EXPECT_EQ(old.decodeSet(oldPictureFile(12))->pictures.size(), 8u);
  const PictureFormat& bmp = *formatOf(bmpFile({3, 2}, bmp3x2Rows));
  EXPECT_EQ(bmp.decodeSet(bmpFile({3, 2}, bmp3x2Rows))->pictures, std::vector{*decodeBmp(bmpFile({3, 2}, bmp3x2Rows))});
  EXPECT_FALSE(bmp.decodeSequence);
  EXPECT_FALSE(bmp.encode);
}

// A name ending in .PNG, in any case, is saved as PNG; any other name in
// the own format.
TEST(PictureFormat, TheNameChoosesTheFormatToSave) {
  const std::string_view png = "PNG the editor loads", own = "file of the own format";
  // ".PNG" is an ending with no name before it and still counts; "PNG" is shorter than the ending,
  // and "HERO.PNGX" has it too early. "HERO.BMP" goes to the own format because the BMP row has no
  // ending.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"C:\\HERO.PNG", png}, {"hero.png", png},  {"C:\\X.pNg", png},   {".PNG", png},
      {"C:\\HERO.KEL", own}, {"HERO.BMP", own}, {"HERO.PNGX", own}, {"PNG", own}, {"", own},
  };
  for (auto [name, kind] : cases) EXPECT_EQ(formatToSave(name).kind, kind) << name;
}

// What the rows write reads back through the same rows.
TEST(PictureFormat, WrittenSetsReadBack) {
  ColourTable palette{};
  // Two sizes, one set pixel and one attribute, so that a writer losing any of them, or swapping
  // the pictures, fails the comparison.
  PictureSet sequence{{blankPicture(3, 2), blankPicture(5, 5)}, true};
  sequence.pictures[1].at(4, 4) = 9;
  sequence.pictures[0].attribute = 7;
  for (const PictureFormat& format : pictureFormats()) {
    if (!format.encode) continue;
    // The second set is a single picture, so the flag has to survive both ways.
    for (const PictureSet& set : {sequence, PictureSet{{sequence.pictures[1]}, false}}) {
      std::vector<uint8_t> file = format.encode(set, palette);
      // Compares addresses: the written file must lead back to the very row that wrote it, or the
      // decoding below would test another format.
      ASSERT_EQ(formatOf(file), &format);
      std::optional<PictureSet> back = format.decodeSet(file);
      ASSERT_TRUE(back) << format.kind;
      EXPECT_EQ(back->pictures, set.pictures) << format.kind;
      EXPECT_EQ(back->sequence, set.sequence) << format.kind;
    }
  }
}

TEST(PictureFormat, TheSingleLoadTakesAnyFormatsFirstPicture) {
  EXPECT_EQ(decodeSinglePicture(sequenceFile(3, 5, 4)), decodePicture(sequenceFile(3, 5, 4)));
  EXPECT_EQ(decodeSinglePicture(oldPictureFile(2)), decodeOldPicture(oldPictureFile(2), 0));
  EXPECT_EQ(decodeSinglePicture(bmpFile({3, 2}, bmp3x2Rows)), decodeBmp(bmpFile({3, 2}, bmp3x2Rows)));
  EXPECT_FALSE(decodeSinglePicture(pictureFile(0, Bytes{0, 4, 0})));
  // A BMP of width 0 is still recognised by its first bytes; the refusal comes from its decoder.
  EXPECT_FALSE(decodeSinglePicture(bmpFile({0, 2}, Bytes{})));
  EXPECT_FALSE(decodeSinglePicture(bytesOf("Hallo Welt")));
}

TEST(PictureFormat, TheSequenceLoadTakesOwnAndOlderFilesOnly) {
  EXPECT_EQ(decodeSequence(sequenceFile(5, 2, 2), 3)->size(), 3u);
  EXPECT_EQ(decodeSequence(oldPictureFile(9), 10)->size(), 8u);
  EXPECT_EQ(decodeSequence(oldPictureFile(1), 6)->size(), 6u);  // missing pictures read as 0s
  // With room for two, the last picture is the one at index 1, not the ninth in the file.
  EXPECT_EQ(decodeSequence(oldPictureFile(9), 2)->back(), decodeOldPicture(oldPictureFile(9), 1));
  EXPECT_FALSE(decodeSequence(bmpFile({3, 2}, bmp3x2Rows), 10));
  EXPECT_FALSE(decodeSequence(bytesOf("no picture at all"), 10));
}
}  // namespace

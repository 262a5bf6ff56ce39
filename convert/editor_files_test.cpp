/*
 * Holds the converter's reader against the editor's own loads, and checks the bytes and limits of
 * its writer. A sample file is decoded by readEditorFile, then written to drive C: and loaded into
 * the slots, and the two results are compared picture by picture. Files in the refused list must
 * fail on both sides. The remaining tests need no drive: they check the temporary folder, the
 * encoded bytes and the largest set that can be written.
 */
#include "convert/editor_files.h"

#include <stdlib.h>

#include "files/file_test_support.h"
#include "files/picture_loads.h"
#include "formats/old_picture_file.h"
#include "formats/picture_file.h"

namespace {
// One row of the reading test. Looking at the last picture shows a wrong count or a slip between
// records that the first picture would hide.
struct ReadCase {
  const char* what;
  Bytes file;
  bool sequence;
  int pictures;
  int width, height, attribute;  // of the last picture
  Pixel pixel;                   // one pixel of the last picture
};

// n must not exceed the size, or the unsigned subtraction wraps.
Bytes withoutLast(Bytes bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}

std::vector<ReadCase> readCases() {
  // Off the diagonal x and y weigh differently, (1,0) being 1 and (0,1) being 10, so swapped axes
  // would show.
  auto diagonal = [](int x, int y) { return x == y ? 200 : x + 10 * y; };
  // The picture and a half loses 192 bytes, half of 16 x 24 = 384, and still counts as two
  // pictures. The BMP's rows are padded to 4 bytes and stored from the bottom up, so 4, 5, 6 is
  // row 1 and pixel (2, 1) is 6.
  return {
      {"single picture", pictureFile(0, pictureRecord(3, 4, 0x5A, diagonal)), false, 1, 3, 4, 0x5A, {2, 2, 200}},
      {"sequence", sequenceFile(3, 5, 4), true, 3, 5, 4, 2, {4, 3, sequenceColour(2, 4, 3)}},
      {"sequence of twelve: the ten the strip holds", sequenceFile(12, 2, 2), true, 10, 2, 2, 9,
       {1, 1, sequenceColour(9, 1, 1)}},
      {"older format, one picture", oldPictureFile(1), false, 1, 16, 24, 0, {15, 0, 15}},
      {"older format, three pictures", oldPictureFile(3), true, 3, 16, 24, 0, {0, 1, 3}},
      {"older format, a picture and a half", withoutLast(oldPictureFile(2), 192), true, 2, 16, 24, 0, {0, 0, 1}},
      {"older format, nine pictures: the eight a sequence load reads", oldPictureFile(9), true, 8, 16, 24, 0,
       {0, 0, 7}},
      {"older format, no pictures: missing characters", bytesOf("BRQ V2.0xx"), false, 1, 16, 24, 0, {0, 0, 208}},
      {"BMP", bmpFile({3, 2}, Bytes{4, 5, 6, 0, 1, 2, 3, 0}), false, 1, 3, 2, 0, {2, 1, 6}},
      {"BMP in RLE8", bmpFile({.width = 5, .height = 3, .compression = 1}, rle5x3), false, 1, 5, 3, 0, {1, 1, 9}},
  };
}

// Which of the editor's loads the converter stands for: the sequence load
// for an own-format sequence and for any older file, the picture load else.
bool bySequenceLoad(const Bytes& file) {
  // A count of 0 marks a single picture; a sequence of one has count 1 and takes the sequence
  // load.
  return isOldPictureFile(file) || (isPictureFile(file) && pictureCount(file) != 0);
}

// The file on drive C:, loaded by the editor from slot 1 on.
class EditorLoad : public FileTest {
 protected:
  // True if the load returns no refusal text. Slot 1 is selected anew on every call because slot()
  // moves the current slot.
  bool load(const Bytes& file) {
    writeHostFile("PICTURE", file);
    state.currentSlot = 1;
    std::string refused = bySequenceLoad(file) ? loadSequenceFile(state.currentSlot, "C:\\PICTURE")
                                               : loadPictureFile(state.currentSlot, "C:\\PICTURE");
    return refused.empty();
  }

  // Slot k as the strip shows it, for comparison.
  static Picture slot(int k) {
    state.currentSlot = static_cast<int16_t>(k);
    return slotPicture(state.currentSlot);
  }
};

class ReadEditorFile : public EditorLoad, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadEditorFile, GivesWhatTheEditorLoads) {
  const ReadCase& c = GetParam();
  PictureSet set = readEditorFile(c.file);
  EXPECT_EQ(set.sequence, c.sequence);
  // Must stop the test on a mismatch: back() and the loop below index by this count.
  ASSERT_EQ(static_cast<int>(set.pictures.size()), c.pictures);
  const Picture& last = set.pictures.back();
  EXPECT_EQ(last.width, c.width);
  EXPECT_EQ(last.height, c.height);
  EXPECT_EQ(last.attribute, c.attribute);
  EXPECT_EQ(last.at(c.pixel.x, c.pixel.y), c.pixel.colour);

  // The expectations above come from the table; from here the editor's own load is the measure,
  // for whole pictures with size and attribute.
  ASSERT_TRUE(load(c.file));
  for (int k = 1; k <= c.pictures; ++k) EXPECT_EQ(set.pictures[k - 1], slot(k)) << "slot " << k;
}

// GoogleTest needs unique names, so the texts in the table must stay distinct after testName.
INSTANTIATE_TEST_SUITE_P(Files, ReadEditorFile, ::testing::ValuesIn(readCases()),
                         [](const auto& test) { return testName(test.param.what); });

TEST_F(EditorLoad, WhatTheEditorRefusesIsRefused) {
  auto any = [](int, int) { return 1; };
  // The cases cover a zero width, sizes over 48, a bad or absent later record, a bare signature,
  // and unsupported BMP kinds. The BMP of width 49 has its full 52 bytes for both padded rows, so
  // it is the size that is refused, not short data.
  const std::vector<Bytes> refused = {
      pictureFile(0, pictureRecord(0, 5, 0, any)),
      pictureFile(0, pictureRecord(49, 2, 0, any)),
      pictureFile(2, pictureRecord(2, 2, 0, any) + pictureRecord(2, 49, 0, any)),
      pictureFile(3, pictureRecord(2, 2, 0, any) + pictureRecord(2, 2, 0, any)),  // the third record is missing
      bytesOf("K&ELv3.0"),
      bmpFile({49, 2}, Bytes(52 * 2, 1)),
      bmpFile({.width = 3, .height = 2, .bitsPerPixel = 24}, Bytes(24, 1)),
      bmpFile({.width = 3, .height = 2, .compression = 2}, Bytes(24, 1)),
      bytesOf("Hallo Welt"),
      Bytes{},
  };
  for (size_t k = 0; k < refused.size(); ++k) {
    EXPECT_THROW(readEditorFile(refused[k]), ConvertError) << k;
    EXPECT_FALSE(load(refused[k])) << k;
  }
}

TEST(EditorFiles, ReadingLeavesNoTemporaryFolder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sw-convert-XXXXXX").string();
  // Made before TMPDIR changes, so the folder lies in the usual temporary directory and starts
  // empty.
  std::filesystem::path folder = mkdtemp(pattern.data());
  const char* old = getenv("TMPDIR");
  // Copied because setenv may invalidate the text that getenv returned; old itself is later tested
  // only for null.
  std::string saved = old ? old : "";
  setenv("TMPDIR", folder.c_str(), 1);
  EXPECT_NO_THROW(readEditorFile(sequenceFile(2, 3, 3)));
  EXPECT_THROW(readEditorFile(bytesOf("no picture")), ConvertError);
  // Covers both ways out: the read that succeeded and the one that threw.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // A variable that was not set must be removed again, since an empty TMPDIR is not the same as
  // none.
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::filesystem::remove_all(folder);
}

TEST(EditorFiles, WritesSinglePicturesAndSequencesInTheOwnFormat) {
  // (0,0)=1 (1,0)=2 (0,1)=3 (1,1)=4: the first column comes first.
  EXPECT_EQ(encodeEditorFile({{pictureOf(2, 2, {1, 2, 3, 4})}, false}), (bytesOf("K&ELv3.0") + Bytes{0, 2, 2, 0, 1, 3, 2, 4}));
  PictureSet set{{pictureOf(1, 2, {5, 6}), pictureOf(2, 1, {7, 8}, 3)}, true};
  // After the count 2 come the records, as width, height, attribute and pixels: 1 2 0 with 5 6,
  // then 2 1 3 with 7 8.
  EXPECT_EQ(encodeEditorFile(set), (bytesOf("K&ELv3.0") + Bytes{2, 1, 2, 0, 5, 6, 2, 1, 3, 7, 8}));
  EXPECT_EQ(readEditorFile(encodeEditorFile(set)).pictures, set.pictures);
  // A sequence of one stays a sequence.
  EXPECT_EQ(encodeEditorFile({{pictureOf(1, 1, {9})}, true})[8], 1);
}

TEST(EditorFiles, RefusesToWriteWhatTheFormatCannotHold) {
  EXPECT_THROW(encodeEditorFile({{blankPicture(49, 48)}, false}), ConvertError);
  EXPECT_THROW(encodeEditorFile({{blankPicture(48, 49)}, false}), ConvertError);
  // The bad picture is the second one, so checking the first alone would not pass.
  EXPECT_THROW(encodeEditorFile({{blankPicture(8, 8), blankPicture(0, 8)}, true}), ConvertError);
  EXPECT_THROW(encodeEditorFile({std::vector<Picture>(11, blankPicture(8, 8)), true}), ConvertError);
  EXPECT_THROW(encodeEditorFile({{}, true}), ConvertError);
  EXPECT_THROW(encodeEditorFile({{blankPicture(8, 8), blankPicture(8, 8)}, false}), ConvertError);
  // The largest set that fits, ten pictures of 48 x 48, pins the limits from the other side.
  EXPECT_NO_THROW(encodeEditorFile({std::vector<Picture>(10, blankPicture(48, 48)), true}));
}
}  // namespace

/*
 * Runs loadPictureFile and loadSequenceFile on files in the own, old, BMP and PNG formats, built
 * in memory and written to the folder that serves as C:. Tables of cases pair each file with its
 * expected outcome, and one parameterised test per load works through them. Each test first paints
 * its slots and marks them changed, then loads, then checks either the new pictures or that
 * nothing moved. The painting has to come before the load, since it is the baseline for both
 * outcomes. PNG cases have their own tables but go through the same two tests.
 */
#include "files/picture_loads.h"

#include "files/file_test_support.h"
#include "formats/old_picture_file.h"
#include "formats/picture_file.h"
#include "formats/png_sheet.h"
#include "formats/png_test_support.h"
#include "platform/palette.h"

namespace {
// One file and what loading it into slot 3 must give. For a refused file the sizes and pixels keep
// their defaults and are not compared; `pixels` lists spot checks, not the whole picture.
struct LoadCase {
  const char* what;
  Bytes file;
  bool loaded;
  int width = 0, height = 0, attribute = 0;
  std::vector<Pixel> pixels = {};
};

// Failure messages then show the case's name instead of a dump of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

// The pictures of an own-format file as the editor saves them in PNG.
Bytes asPng(const Bytes& ownFile) {
  // Count 0 marks a single picture, which goes through the other decoder. Both results are
  // dereferenced unchecked, so ownFile must be one that decodes.
  int count = pictureCount(ownFile);
  std::vector<Picture> pictures = count ? *decodePictureSequence(ownFile, count) : std::vector{*decodePicture(ownFile)};
  return encodePngPictures({pictures, count != 0}, paletteRgb());
}

std::vector<LoadCase> pngLoadCases() {
  // Swapped axes show up off the diagonal: (1, 0) gives 1, but (0, 1) gives 10.
  auto diagonal = [](int x, int y) { return x == y ? 200 : x + 10 * y; };
  std::vector<LoadCase> cases = {
      {"PNG of ours", asPng(pictureFile(0, pictureRecord(2, 3, 17, diagonal))), true, 2, 3, 17,
       {{0, 0, 200}, {1, 0, 1}, {0, 2, 20}, {1, 1, 200}}},
      {"PNG sheet gives its first picture", asPng(sequenceFile(3, 5, 4)), true, 5, 4, 0,
       {{4, 3, sequenceColour(0, 4, 3)}}},
      {"PNG of another tool", png_test::indexedPng({{1, 2, 3}, {4, 5, 250}}), true, 3, 2, 0,
       {{0, 0, 1}, {2, 0, 3}, {2, 1, 250}}},
      {"PNG 48 x 48", png_test::indexedPng(std::vector<Bytes>(48, Bytes(48, 77))), true, 48, 48, 0, {{47, 47, 77}}},
      {"PNG 49 wide", png_test::indexedPng({Bytes(49, 1)}), false},
      {"PNG 49 high", png_test::indexedPng(std::vector<Bytes>(49, Bytes(2, 1))), false},
      {"PNG in true colour",
       png_test::join({png_test::signature(), png_test::ihdr(1, 1, 8, 2), png_test::idat({{1, 2, 3}}),
                       png_test::chunk("IEND", {})}),
       false},
  };
  // Every malformed PNG of the shared list must be refused; one added there is tested here and in
  // the sequence load as well.
  for (const png_test::Hostile& h : png_test::hostilePngs()) cases.push_back({h.what, h.file, false});
  return cases;
}

std::vector<LoadCase> loadCases() {
  // Colours past 255 keep their low byte: at (1, 47) the sum 1 + 470 = 471 is expected as 215.
  auto diagonal = [](int x, int y) { return x == y ? 200 : x + 10 * y; };
  // Missing bytes count as 0. The 2 x 2 picture with only 9 and 8 stored has them in column 0, and
  // column 1 is 0. In the old format, stored row by row, a missing character becomes 208, the low
  // byte of 0 - 48. BMP width 261 must be refused although its low byte alone, 5, would be a valid
  // width.
  return {
      {"single picture", pictureFile(0, pictureRecord(2, 3, 17, diagonal)), true, 2, 3, 17,
       {{0, 0, 200}, {1, 0, 1}, {0, 2, 20}, {1, 1, 200}}},
      {"full size", pictureFile(0, pictureRecord(48, 48, 0, diagonal)), true, 48, 48, 0, {{47, 47, 200}, {1, 47, 215}}},
      {"sequence gives its first picture", sequenceFile(3, 5, 4), true, 5, 4, 0, {{4, 3, sequenceColour(0, 4, 3)}}},
      {"cut short: missing pixels are 0", pictureFile(0, Bytes{2, 2, 0, 9, 8}), true, 2, 2, 0,
       {{0, 0, 9}, {0, 1, 8}, {1, 0, 0}, {1, 1, 0}}},
      {"width 0", pictureFile(0, pictureRecord(0, 5, 0, diagonal)), false},
      {"height 0", pictureFile(0, Bytes{5, 0, 0}), false},
      {"width 49", pictureFile(0, pictureRecord(49, 2, 0, diagonal)), false},
      {"height 255", pictureFile(0, Bytes{2, 255, 0}), false},
      {"magic alone", bytesOf("K&ELv3.0"), false},
      {"old format", oldPictureFile(1), true, 16, 24, 0, {{0, 0, 0}, {15, 0, 15}, {1, 23, 8}, {9, 0, 9}}},
      {"old format cut short", bytesOf("BRQ V2.0xx0F"), true, 16, 24, 0, {{0, 0, 0}, {1, 0, 15}, {2, 0, 208}}},
      {"BMP, padded rows", bmpFile({3, 2}, bmp3x2Rows), true, 3, 2, 0, bmp3x2Pixels},
      {"BMP, another palette", bmpFile({.width = 3, .height = 2, .paletteSeed = 99}, bmp3x2Rows), true, 3, 2, 0,
       bmp3x2Pixels},
      {"BMP, RLE8", bmpFile({.width = 5, .height = 3, .compression = 1}, rle5x3), true, 5, 3, 0, rle5x3Pixels},
      {"BMP 48 x 48", bmpFile({48, 48}, Bytes(48 * 48, 33)), true, 48, 48, 0, {{0, 0, 33}, {47, 47, 33}}},
      {"BMP 49 wide", bmpFile({49, 48}, Bytes(52 * 48, 1)), false},
      {"BMP width field 261", bmpFile({261, 2}, Bytes(264 * 2, 1)), false},
      {"BMP stored top row first", bmpFile({3, -2}, bmp3x2Rows), false},
      {"BMP width 0", bmpFile({0, 2}, Bytes{}), false},
      {"BMP height 0", bmpFile({4, 0}, Bytes{}), false},
      {"BMP data offset 54", bmpFile({.width = 3, .height = 2, .dataOffset = 54}, bmp3x2Rows), false},
      {"BMP data offset 118", bmpFile({.width = 3, .height = 2, .dataOffset = 118}, bmp3x2Rows), false},
      {"BMP 4 bits per pixel", bmpFile({.width = 3, .height = 2, .bitsPerPixel = 4}, bmp3x2Rows), false},
      {"BMP 24 bits per pixel", bmpFile({.width = 3, .height = 2, .bitsPerPixel = 24}, bmp3x2Rows), false},
      {"BMP RLE4", bmpFile({.width = 3, .height = 2, .compression = 2}, bmp3x2Rows), false},
      {"BMP bit fields", bmpFile({.width = 3, .height = 2, .compression = 3}, bmp3x2Rows), false},
      {"text", bytesOf("Hallo Welt, kein Bild"), false},
      {"empty", Bytes{}, false},
  };
}

class LoadPicture : public FileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadPicture, LoadsAcceptedFilesAndLeavesTheSlotAloneOtherwise) {
  const LoadCase& c = GetParam();
  // Colours 100 to 128, none of them 0, so any rest of this picture stands out against the cleared
  // area.
  paintSlot(3, 20, 10, [](int x, int y) { return 100 + x + y; });
  slotTable.attribute[3] = 9;
  slotTable.changed[3] = true;
  drawSlotFrame(state.currentSlot);
  state.currentSlot = 3;
  Bytes before = slotCell(3);
  // All cases share this name, so the format has to be recognised by content, not by extension.
  writeHostFile("PIC.DAT", c.file);

  // An empty text means loaded. The test stops here on a wrong outcome, as the checks below depend
  // on it.
  ASSERT_EQ(loadPictureFile(state.currentSlot, "C:\\PIC.DAT").empty(), c.loaded);

  EXPECT_EQ(state.currentSlot, 3);
  if (!c.loaded) {
    EXPECT_EQ(slotCell(3), before);
    EXPECT_EQ(slotTable.width[3], 20);
    EXPECT_EQ(slotTable.height[3], 10);
    EXPECT_EQ(slotTable.attribute[3], 9);
    EXPECT_TRUE(slotTable.changed[3]);
    return;
  }
  EXPECT_EQ(slotTable.width[3], c.width);
  EXPECT_EQ(slotTable.height[3], c.height);
  EXPECT_EQ(slotTable.attribute[3], c.attribute);
  EXPECT_FALSE(slotTable.changed[3]);
  for (const Pixel& p : c.pixels) EXPECT_EQ(slotPixel(3, p.x, p.y), p.colour) << p.x << "," << p.y;
  // The old 20 x 10 picture is gone and the outline lies around the new one.
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
  // The outline runs one pixel outside the picture, so its corners lie at origin - 1 and at origin
  // + size.
  EXPECT_EQ(getPixel(x0 - 1, y0 - 1), 8);
  EXPECT_EQ(getPixel(x0 + c.width, y0 + c.height), 8);
  for (int y = 9; y <= 59; ++y)
    for (int x = 174; x <= 224; ++x)
      if (x < x0 - 1 || x > x0 + c.width || y < y0 - 1 || y > y0 + c.height) {
        // ASSERT ends the test at the first stray pixel; EXPECT could report up to 51 * 51 = 2601
        // of them.
        ASSERT_EQ(getPixel(x, y), 0) << "outside the new outline at " << x << "," << y;
      }
}

// googletest needs distinct names within one instantiation, so no two cases of a table may share
// the same `what`.
INSTANTIATE_TEST_SUITE_P(Files, LoadPicture, ::testing::ValuesIn(loadCases()),
                         [](const auto& test) { return testName(test.param.what); });
INSTANTIATE_TEST_SUITE_P(Png, LoadPicture, ::testing::ValuesIn(pngLoadCases()),
                         [](const auto& test) { return testName(test.param.what); });
}  // namespace

namespace {
// Decides which size and colours a loaded slot is compared with: 7 x 5 pictures or the old
// format's 16 x 24.
enum class Kind { own, old };

// A load can succeed and still fill nothing; lastLoaded is then first - 1, as for a single picture
// with first 2 and lastLoaded 1.
struct SequenceCase {
  const char* what;
  Bytes file;
  int first;            // the chosen slot
  bool loaded;
  int lastLoaded = 0;   // slots first..lastLoaded hold pictures 0, 1, ...
  Kind kind = Kind::own;
};

// A sequence of 7 x 5 pictures whose record `bad` (from 0) has width 0.
Bytes sequenceWithBadRecord(int count, int bad) {
  Bytes records;
  // Each record carries its number as attribute and in its colours, so a picture in the wrong slot
  // is noticed.
  for (int n = 0; n < count; ++n)
    records = records + pictureRecord(n == bad ? 0 : 7, 5, n, [n](int x, int y) { return sequenceColour(n, x, y); });
  return pictureFile(count, records);
}

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.what; }

std::vector<SequenceCase> sequenceCases() {
  Bytes twoOfThree = sequenceFile(3, 7, 5);
  // Header and two whole records: 9 + 2 * (3 + 7 * 5) = 85 bytes. The count byte still says 3, so
  // the third record's sizes are missing.
  twoOfThree.resize(9 + 2 * (3 + 35));
  // From slot 8 there is room for 10 - 8 + 1 = 3 pictures, records 0 to 2. Record 3 may therefore
  // be bad without harm, while a bad record within the room refuses the file before any slot
  // changes.
  return {
      {"five from slot 8 fill 8 to 10", sequenceFile(5, 7, 5), 8, true, 10},
      {"three from slot 1", sequenceFile(3, 7, 5), 1, true, 3},
      {"ten from slot 1", sequenceFile(10, 7, 5), 1, true, 10},
      {"a bad record beyond slot 10 is never read", sequenceWithBadRecord(5, 3), 8, true, 10},
      {"old format from slot 5 fills 5 to 10", oldPictureFile(8), 5, true, 10, Kind::old},
      {"old format from slot 1 fills 1 to 8", oldPictureFile(8), 1, true, 8, Kind::old},
      {"a single picture loads nothing", sequenceFile(0, 7, 5), 2, true, 1},
      {"a bad second record refuses the whole file", sequenceWithBadRecord(3, 1), 2, false},
      {"a missing third record refuses the whole file", twoOfThree, 2, false},
      {"BMP", bmpFile({3, 2}, bmp3x2Rows), 2, false},
      {"text", bytesOf("no picture at all"), 2, false},
  };
}

std::vector<SequenceCase> pngSequenceCases() {
  std::vector<Bytes> rows(5, Bytes(7));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) rows[y][x] = static_cast<uint8_t>(sequenceColour(0, x, y));
  // Its colours are those of picture 0, so the common checks fit it. Unlike a single picture saved
  // by asPng, it does fill the chosen slot.
  Bytes plainPng = png_test::indexedPng(rows);  // no Spritewerk chunk
  std::vector<SequenceCase> cases = {
      {"PNG sheet of three from slot 2", asPng(sequenceFile(3, 7, 5)), 2, true, 4},
      {"PNG sheet of five from slot 8 fills 8 to 10", asPng(sequenceFile(5, 7, 5)), 8, true, 10},
      {"PNG of a single picture loads nothing", asPng(pictureFile(0, pictureRecord(7, 5, 0, [](int x, int y) { return x + y; }))), 2, true, 1},
      {"PNG of another tool loads as one picture", plainPng, 2, true, 2},
      {"PNG 49 wide", png_test::indexedPng({Bytes(49, 1)}), 2, false},
  };
  for (const png_test::Hostile& h : png_test::hostilePngs()) cases.push_back({h.what, h.file, 2, false});
  return cases;
}

class LoadSequence : public FileTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(LoadSequence, FillsSlotsFromTheChosenOneAndNothingWhenRefused) {
  const SequenceCase& c = GetParam();
  // All ten slots are painted, each with its own colours, so a write outside the expected range is
  // noticed too.
  for (int k = 1; k <= slotCount; ++k) {
    paintSlot(k, 20, 10, [k](int x, int y) { return k + x + y; });
    slotTable.changed[k] = true;
  }
  std::vector<Bytes> before;
  for (int k = 1; k <= slotCount; ++k) before.push_back(slotCell(k));
  writeHostFile("SEQ.KEL", c.file);
  state.currentSlot = static_cast<int16_t>(c.first);

  ASSERT_EQ(loadSequenceFile(state.currentSlot, "C:\\SEQ.KEL").empty(), c.loaded);

  EXPECT_EQ(state.currentSlot, c.first);
  // With last 0 every slot counts as outside the range, so after a refusal all ten are checked as
  // untouched.
  int last = c.loaded ? c.lastLoaded : 0;
  for (int k = 1; k <= slotCount; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    if (k < c.first || k > last) {
      EXPECT_EQ(slotCell(k), before[k - 1]);
      EXPECT_EQ(slotTable.width[k], 20);
      EXPECT_TRUE(slotTable.changed[k]);
      continue;
    }
    // The picture's number in the file: from slot 8 on, slot 10 holds picture 2.
    int n = k - c.first;
    EXPECT_FALSE(slotTable.changed[k]);
    if (c.kind == Kind::own) {
      EXPECT_EQ(slotTable.width[k], 7);
      EXPECT_EQ(slotTable.height[k], 5);
      EXPECT_EQ(slotTable.attribute[k], n);
      // (6, 4) is the last pixel of a 7 x 5 picture; (0, 1) is the second one stored, which
      // reading by rows would put at (1, 0).
      EXPECT_EQ(slotPixel(k, 6, 4), sequenceColour(n, 6, 4));
      EXPECT_EQ(slotPixel(k, 0, 1), sequenceColour(n, 0, 1));
    } else {
      EXPECT_EQ(slotTable.width[k], 16);
      EXPECT_EQ(slotTable.height[k], 24);
      // Rows come first here: (3, 20) is character 20 * 16 + 3 = 323 of its picture, counted from
      // 0.
      EXPECT_EQ(slotPixel(k, 3, 20), oldPictureColour(static_cast<uint8_t>(oldCharacter(n, 3, 20))));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadSequence, ::testing::ValuesIn(sequenceCases()),
                         [](const auto& test) { return testName(test.param.what); });
INSTANTIATE_TEST_SUITE_P(Png, LoadSequence, ::testing::ValuesIn(pngSequenceCases()),
                         [](const auto& test) { return testName(test.param.what); });
}  // namespace

/*
 * Checks which files previewFile draws, where their pixels land, and that each file is opened just
 * once. The table of rows serves two tests: one compares the screen and slot 11 with the row, the
 * other counts opens through the drive layer's hook.
 */
#include "files/preview.h"

#include "files/file_test_support.h"
#include "formats/png_sheet.h"
#include "formats/png_test_support.h"
#include "platform/dos/dosfs.h"
#include "platform/palette.h"

namespace {
// Whether the preview draws the file.
enum Drawer { none, drawn };

struct PreviewCase {
  const char* what;
  Bytes file;
  Drawer drawnBy;
  int width = 0, height = 0;
  std::vector<Pixel> pixels = {};
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.what; }

std::vector<PreviewCase> previewCases() {
  // Starts at 1, so no pixel looks like the cleared background; (47, 47) gives 1 + 47 + 94 = 142.
  auto colour = [](int x, int y) { return 1 + x + 2 * y; };
  return {
      {"single picture", pictureFile(0, pictureRecord(48, 48, 0, colour)), drawn, 48, 48,
       {{0, 0, 1}, {47, 47, 142}}},
      {"sequence shows its first picture", sequenceFile(4, 9, 6), drawn, 9, 6, {{8, 5, sequenceColour(0, 8, 5)}}},
      {"picture of width 0", pictureFile(0, Bytes{0, 4, 0}), none},
      {"picture of height 49", pictureFile(0, pictureRecord(3, 49, 0, colour)), none},
      {"old format", oldPictureFile(2), drawn, 16, 24, {{0, 0, 0}, {15, 23, 6}}},
      {"BMP 32 x 32", bmpFile({32, 32}, Bytes(32 * 32, 44)), drawn, 32, 32, {{0, 0, 44}, {31, 31, 44}}},
      {"BMP data offset 118", bmpFile({.width = 32, .height = 32, .dataOffset = 118}, Bytes(32 * 32, 44)), none},
      {"BMP width 0", bmpFile({0, 32}, Bytes{}), none},
      {"text", bytesOf("just text"), none},
      {"PNG of another tool", png_test::indexedPng({{5, 6, 7}, {8, 9, 10}}), drawn, 3, 2, {{0, 0, 5}, {2, 1, 10}}},
      {"PNG sheet shows its first picture",
       encodePngPictures({{blankPicture(9, 6), blankPicture(12, 12)}, true}, paletteRgb()), drawn, 9, 6, {{8, 5, 0}}},
      {"PNG 49 wide", png_test::indexedPng({Bytes(49, 1)}), none},
      {"PNG in true colour",
       png_test::join({png_test::signature(), png_test::ihdr(1, 1, 8, 2), png_test::idat({{1, 2, 3}}),
                       png_test::chunk("IEND", {})}),
       none},
  };
}

class Preview : public FileTest, public ::testing::WithParamInterface<PreviewCase> {};

// Slot 11 is centred on (121, 273); the square (96, 248) to (145, 297) is
// cleared before a preview draws and left alone when none draws.
TEST_P(Preview, DrawsWhatTheLoadTakesInsideTheClearedSquare) {
  const PreviewCase& c = GetParam();
  writeHostFile("FILE.X", c.file);
  // Colour 77 makes both outcomes visible: it must be gone around a drawn picture and complete
  // when nothing is drawn.
  fillRect(modeReplace, 77, 96, 248, 145, 297);
  // Any slot but 11 would do; it shows that the preview does not move the current slot.
  state.currentSlot = 4;

  EXPECT_EQ(previewFile("C:\\FILE.X"), c.drawnBy == drawn);

  EXPECT_EQ(state.currentSlot, 4);
  if (c.drawnBy == none) {
    EXPECT_EQ(screenArea(96, 248, 145, 297), Bytes(50 * 50, 77));
    return;
  }
  EXPECT_EQ(slotTable.width[previewSlot], c.width);
  EXPECT_EQ(slotTable.height[previewSlot], c.height);
  for (const Pixel& p : c.pixels) EXPECT_EQ(slotPixel(previewSlot, p.x, p.y), p.colour) << p.x << "," << p.y;
  // Halves are rounded up: a width of 9 starts at 121 - 5 = 116, and 48 starts at 97 and ends at
  // 144, one pixel inside the square on either side.
  int x0 = 121 - (c.width + 1) / 2, y0 = 273 - (c.height + 1) / 2;
  for (int y = 248; y <= 297; ++y)
    for (int x = 96; x <= 145; ++x)
      if (x < x0 || x >= x0 + c.width || y < y0 || y >= y0 + c.height) {
        ASSERT_EQ(getPixel(x, y), 0) << x << "," << y;
      }
}

INSTANTIATE_TEST_SUITE_P(Files, Preview, ::testing::ValuesIn(previewCases()),
                         [](const auto& test) { return testName(test.param.what); });

TEST_F(FileTest, PreviewOfAMissingFileDrawsNothingAndRecordsTheError) {
  // Reset first, so an error code left from earlier cannot satisfy the check below.
  state.lastError = 0;
  EXPECT_FALSE(previewFile("C:\\NOFILE.KEL"));
  EXPECT_EQ(state.lastError, errorFileNotFound);
  EXPECT_EQ(state.currentSlot, 1);
}

// Each highlight move in the file list reads the highlighted file once,
// whatever its format: the drive layer's hook counts the files it opens.
int opened = 0;
void countOpen() {
  ++opened;
  // The hook is spent when it runs, so it has to be set again to count a second open.
  dosOnResolved(countOpen);
}

TEST_F(FileTest, APreviewOpensTheFileOnce) {
  for (const PreviewCase& c : previewCases()) {
    writeHostFile("FILE.X", c.file);
    opened = 0;
    // Set after writeHostFile, so only the preview itself is counted.
    dosOnResolved(countOpen);
    // The result is ignored, because refused files must also be opened exactly once.
    previewFile("C:\\FILE.X");
    dosOnResolved(nullptr);
    EXPECT_EQ(opened, 1) << c.what;
  }
}
}  // namespace

/*
 * Draws on the screen, writes rectangles of it through the DOS drive and compares the host file
 * with what the encoder gives for the same pixels.
 */
#include "files/screen_pcx.h"

#include <filesystem>

#include "files/file_test_support.h"
#include "formats/pcx_file.h"

namespace {
TEST_F(FileTest, ScreenPcxRefusesBadRectangles) {
  // In order: one column, one row, reversed, a negative x, a negative y, then x2 and y2 one past
  // the last column 799 and the last row 599.
  const int cases[][4] = {{5, 0, 5, 9},   {0, 5, 9, 5},   {9, 0, 5, 9},  {-1, 0, 9, 9},
                          {0, -1, 9, 9},  {0, 0, 800, 9}, {0, 0, 9, 600}};
  for (const auto& c : cases)
    EXPECT_EQ(writeScreenPcx(c[0], c[1], c[2], c[3], "C:\\BAD.PCX"), -1)
        << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The rectangle's pixels and the palette, each component times 4.
TEST_F(FileTest, ScreenPcxWritesTheRectangleThroughTheDrive) {
  fillRect(modeReplace, 40, 100, 100, 300, 200);
  setPixel(modeReplace, 7, 799, 599);
  EXPECT_EQ(writeScreenPcx(0, 0, 799, 599, "C:\\PALETTE.PCX"), 1);
  Bytes written = readHostFile("PALETTE.PCX");
  Picture screen = blankPicture(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) screen.at(x, y) = static_cast<uint8_t>(getPixel(x, y));
  ColourTable fromFile{};
  ASSERT_GT(written.size(), 768u);
  for (int c = 0; c < 256; ++c) {
    // The palette is the last 768 bytes of the file, 3 for each of 256 colours.
    size_t at = written.size() - 768 + 3 * c;
    fromFile[c] = uint32_t{written[at]} << 16 | uint32_t{written[at + 1]} << 8 | written[at + 2];
  }
  // The expected file reuses the palette just read, so this checks header and pixels; the colours
  // below check the palette, as in 0xFC = 63 * 4.
  EXPECT_EQ(written, encodePcx(screen, 800, 600, fromFile));
  EXPECT_EQ(fromFile[7], 0xA8A8A8u);
  EXPECT_EQ(fromFile[14], 0xFCFC54u);
  EXPECT_EQ(fromFile[40], 0xFC0000u);

  std::filesystem::create_directory(folder / "PALDIR");
  EXPECT_EQ(writeScreenPcx(0, 0, 799, 599, "C:\\PALDIR"), 0) << "a directory of that name: cannot be created";
  EXPECT_NE(state.lastError, 0);
}
}  // namespace

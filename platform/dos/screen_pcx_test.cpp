/*
 * Checks the three results of writing a screen rectangle as a PCX file: -1, 1 and 0. The fixture
 * brings up a black 800 x 600 screen first. The writing test maps drive C to a temporary folder,
 * then compares the file's bytes with what the encoder returns for the same screen.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/display.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/screen_pcx.h"
#include "platform/graphics.h"

namespace {
using Bytes = std::vector<uint8_t>;

class ScreenPcx : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGraphics();
    resetDisplay();
    ASSERT_EQ(detectVideoChip(), 16);
    ASSERT_EQ(setMode800x600(), 1);
  }
};

TEST_F(ScreenPcx, BadRectanglesWriteNothing) {
  // Equal x or equal y is refused too, so a rectangle needs at least two columns and two rows. The
  // rest are reversed, negative, or one past the last column 799 or row 599.
  const int cases[][4] = {{5, 0, 5, 9}, {0, 5, 9, 5}, {9, 0, 5, 9}, {-1, 0, 9, 9}, {0, -1, 9, 9}, {0, 0, 800, 9}, {0, 0, 9, 600}};
  for (const auto& c : cases) {
    EXPECT_EQ(writeScreenPcx(c[0], c[1], c[2], c[3], "C:\\BAD.PCX"), -1) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
  }
}

TEST_F(ScreenPcx, WritesTheWholeScreenThroughTheDrive) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kit-pcx-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(mapDrive('C', dir.string()));
  fillRect(modeReplace, 40, 100, 100, 300, 200);
  EXPECT_EQ(writeScreenPcx(0, 0, 799, 599, "C:\\PALETTE.PCX"), 1);
  std::ifstream in(dosHostPath("C:\\PALETTE.PCX"), std::ios::binary);
  Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, encodeScreenPcx(0, 0, 799, 599));
  std::string blocked = dosHostPath("C:\\PALDIR");
  // A directory already holding the name makes the create fail, which gives 0 and not the -1 of a
  // bad rectangle.
  std::filesystem::create_directory(blocked);
  EXPECT_EQ(writeScreenPcx(0, 0, 799, 599, "C:\\PALDIR"), 0) << "a directory of that name: cannot be created";
  std::filesystem::remove(blocked);
  std::filesystem::remove(dosHostPath("C:\\PALETTE.PCX"));
  unmapAllDrives();
  std::filesystem::remove_all(dir);
}
}  // namespace

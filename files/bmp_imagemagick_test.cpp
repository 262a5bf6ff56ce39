// BMP files as ImageMagick writes them, read by loadPictureFile. The test
// knows each source pixel's RGB; through the file's own palette the loaded
// colour index must give that RGB back.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/file_test_support.h"
#include "files/picture_loads.h"

namespace {
// ASSERT_EQ on whole colours needs the comparison operator.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Up to 200 different colours; distinct ids give distinct colours.
Rgb sourceColour(int x, int y, int colours) {
  // The id itself is the red part, which is why different ids cannot share a colour. With 200
  // colours, pixel (1, 2) has id 7 + 26 = 33 and the colour 33, 222, 99.
  int id = (x * 7 + y * 13) % colours;
  return {id, 255 - id, (id * 3) % 256};
}

// An empty result means that neither the fixed path nor the shell's search found the program, and
// the test is then skipped.
std::string convertProgram() {
  if (std::filesystem::exists("/usr/bin/convert")) return "/usr/bin/convert";
  return std::system("command -v convert >/dev/null 2>&1") == 0 ? "convert" : "";
}

// Little-endian: the loop starts at the highest byte, so 36 04 00 00 (hex) gives 1078.
int word(const Bytes& b, int at, int size) {
  int v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

struct ImageMagickCase {
  const char* what;
  int width, height;
  int colours;           // different colours in the source picture
  const char* options;   // for convert, before the output name
  bool accepted;
  int dataOffset, bitsPerPixel, compression;  // as ImageMagick writes them
};

// GoogleTest finds this by its name and signature and shows the case's text in messages instead of
// its raw bytes.
void PrintTo(const ImageMagickCase& c, std::ostream* os) { *os << c.what; }

// The data offset is 54 header bytes plus 4 per palette entry: 54 + 4 * 256 = 1078, 54 + 4 * 16 =
// 118, 54 + 4 * 2 = 62. The version 5 header is 84 bytes longer, hence 1162. The 49 x 48 file has
// the offset, depth and compression of accepted ones, so its width alone gets it refused.
const ImageMagickCase imageMagickCases[] = {
    {"48 x 48 RLE8", 48, 48, 200, "+dither -colors 256 BMP3:", true, 1078, 8, 1},
    {"32 x 32 RLE8", 32, 32, 200, "+dither -colors 256 BMP3:", true, 1078, 8, 1},
    {"16 x 16 RLE8", 16, 16, 200, "+dither -colors 256 BMP3:", true, 1078, 8, 1},
    {"7 x 5 RLE8", 7, 5, 200, "+dither -colors 256 BMP3:", true, 1078, 8, 1},
    {"48 x 48 uncompressed", 48, 48, 200, "+dither -colors 256 -compress none BMP3:", true, 1078, 8, 0},
    {"32 x 32 uncompressed", 32, 32, 200, "+dither -colors 256 -compress none BMP3:", true, 1078, 8, 0},
    {"16 x 16 uncompressed", 16, 16, 200, "+dither -colors 256 -compress none BMP3:", true, 1078, 8, 0},
    {"7 x 5 uncompressed, rows padded", 7, 5, 200, "+dither -colors 256 -compress none BMP3:", true, 1078, 8, 0},
    {"16 colours: a palette of 16", 16, 16, 16, "-type Palette BMP3:", false, 118, 4, 0},
    {"2 colours: a palette of 2", 16, 16, 2, "-type Palette BMP3:", false, 62, 1, 0},
    {"version 5 header", 16, 16, 200, "+dither -colors 256 -compress none BMP:", false, 1162, 8, 0},
    {"24 bits per pixel", 16, 16, 200, "-type TrueColor BMP3:", false, 54, 24, 0},
    {"49 x 48", 49, 48, 200, "+dither -colors 256 BMP3:", false, 1078, 8, 1},
};

class ImageMagickBmp : public FileTest, public ::testing::WithParamInterface<ImageMagickCase> {
 protected:
  // Writes the source as a plain PPM and has ImageMagick turn it into PIC.BMP.
  Bytes makeBmp(const ImageMagickCase& c) {
    std::ofstream ppm(folder / "source.ppm");
    ppm << "P3\n" << c.width << " " << c.height << "\n255\n";
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        Rgb rgb = sourceColour(x, y, c.colours);
        ppm << rgb.r << " " << rgb.g << " " << rgb.b << "\n";
      }
    // Closed before convert starts, so that the buffered text is in the file.
    ppm.close();
    // No blank follows the options: they end in the format prefix, such as BMP3:, which must join
    // the output path.
    std::string command = convertProgram() + " " + (folder / "source.ppm").string() + " " + c.options +
                          (folder / "PIC.BMP").string();
    // EXPECT, as GoogleTest's ASSERT macros return without a value and cannot stand in a function
    // that returns Bytes.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readHostFile("PIC.BMP");
  }
};

TEST_P(ImageMagickBmp, LoadsEightBitFilesWithAFullPaletteAndRefusesTheRest) {
  const ImageMagickCase& c = GetParam();
  if (convertProgram().empty()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  Bytes file = makeBmp(c);
  // The header words read below lie within the first 54 bytes.
  ASSERT_GE(file.size(), 54u);
  // The file is what the case is about.
  ASSERT_EQ(word(file, 10, 4), c.dataOffset);
  ASSERT_EQ(word(file, 28, 2), c.bitsPerPixel);
  ASSERT_EQ(word(file, 30, 4), c.compression);
  // No case is 10 x 10, so the size alone tells whether a load replaced this picture.
  paintSlot(2, 10, 10, [](int, int) { return 3; });
  state.currentSlot = 2;

  // An empty text means loaded; otherwise it holds the reason for the refusal.
  ASSERT_EQ(loadPictureFile(state.currentSlot, "C:\\PIC.BMP").empty(), c.accepted);

  if (!c.accepted) {
    EXPECT_EQ(slotTable.width[2], 10);
    EXPECT_EQ(slotPixel(2, 0, 0), 3);
    return;
  }
  ASSERT_EQ(slotTable.width[2], c.width);
  ASSERT_EQ(slotTable.height[2], c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      int index = slotPixel(2, x, y);
      // Palette entries are blue, green, red and a fourth byte, from offset 54 on. Index 5 has its
      // blue at 74 and its red at 76.
      Rgb inFile{file[54 + 4 * index + 2], file[54 + 4 * index + 1], file[54 + 4 * index]};
      ASSERT_EQ(inFile, sourceColour(x, y, c.colours)) << "pixel " << x << "," << y << " index " << index;
    }
}

// GoogleTest needs distinct test names without blanks or punctuation, so the descriptions go
// through testName and must stay different from each other.
INSTANTIATE_TEST_SUITE_P(Files, ImageMagickBmp, ::testing::ValuesIn(imageMagickCases),
                         [](const auto& test) { return testName(test.param.what); });
}  // namespace

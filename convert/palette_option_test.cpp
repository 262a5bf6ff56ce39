/*
 * Writes small palette files into a temporary folder, loads them through loadPaletteOption and
 * checks the colours or the exact refusal. The first test follows the colours on into the encoded
 * PNG, APNG and GIF bytes; the second checks that a refused file leaves the colours as they were.
 * The folder is shared by both tests, so each file in it needs its own name.
 */
#include "convert/palette_option.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "convert/conversion.h"
#include "formats/palette_file.h"
#include "formats/png_file.h"

namespace {
namespace fs = std::filesystem;

// The static is set up on the first call only, so later calls get the same folder. mkdtemp writes
// the final name over the X's, which is why the pattern is a changeable string.
fs::path folder() {
  static fs::path made = [] {
    std::string pattern = (fs::temp_directory_path() / "palette-option-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  return made;
}

// Binary mode keeps the line ends as given. The unnamed stream closes at the end of its statement,
// so the file is complete before its path is returned.
std::string fileWith(const std::string& name, const std::string& content) {
  fs::path path = folder() / name;
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

// The file's n colours are entries 0..n-1 of every output; the others the
// standard table's. A file that is no palette is refused with the reason.
TEST(PaletteOption, TheFilesColoursAreTheOutputsColours) {
  ConvertOptions options;
  // One line has a "#" and the other none: both forms are read.
  options.palette = fileWith("TWO.HEX", "#102030\n405060\n");
  ASSERT_EQ(loadPaletteOption(options), "");
  EXPECT_EQ(options.colours[0], 0x102030u);
  EXPECT_EQ(options.colours[1], 0x405060u);
  EXPECT_EQ(options.colours[2], paletteRgb()[2]);
  PictureSet set{{blankPicture(2, 2)}, false};
  for (const char* name : {"OUT.png", "OUT.apng"}) {
    std::vector<OutputFile> out = encodeOutputs(set, name, formatOfName(name), options);
    // The check after this must be an ASSERT, since the lines below it dereference the image.
    std::optional<PngImage> image = decodePng(out.front().bytes).image;
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->palette[1], (PngColour{0x40, 0x50, 0x60, 255})) << name;
    EXPECT_EQ(image->palette[2], (PngColour{0, 0xAA, 0, 255})) << name;
  }
  // Six bytes of signature and seven of screen descriptor come first, so bytes 13 to 18 are
  // entries 0 and 1 at three bytes each.
  std::vector<uint8_t> gif = encodeOutputs(set, "OUT.gif", Format::gif, options).front().bytes;
  // The global colour table follows the 13-byte header.
  EXPECT_EQ(std::vector<uint8_t>(gif.begin() + 13, gif.begin() + 19), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
}

// The cases hold only the end of the message, as the temporary path differs from run to run.
// HUGE.HEX is a single byte over the limit.
TEST(PaletteOption, AFileThatIsNoPaletteIsRefusedWithItsReason) {
  struct Case {
    std::string file, refusal;
  } cases[] = {
      {fileWith("BAD.GPL", "GIMP Palette\n1 2 300\n"), ": not a palette: line 2: a component out of range 0..255"},
      {fileWith("HUGE.HEX", std::string(paletteFileLimit + 1, '0')), ": not a palette: larger than 1 MiB"},
      {(folder() / "NONE.HEX").string(), ": cannot open: No such file or directory"},
      {folder().string(), ": is a directory"},
      {"/dev/zero", ": is a device, not a palette"},
  };
  for (const Case& c : cases) {
    ConvertOptions options;
    options.palette = c.file;
    EXPECT_EQ(loadPaletteOption(options), "--palette " + c.file + c.refusal);
    // The loader sets the colours only after the last refusal, so the standard palette is still
    // there.
    EXPECT_EQ(options.colours, paletteRgb());
  }
}
}  // namespace

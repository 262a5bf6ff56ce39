/*
 * Runs palette files through readPaletteFile and encodePaletteFile and checks the colours, the
 * refusal texts and the bytes written. Helpers build small files in memory; the tests read them as
 * they are, or change a byte or cut them short to reach one particular refusal. All reading goes
 * through the local read, which supplies its own widening function in place of the display's.
 */
#include "formats/palette_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/png_file.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Colours = std::vector<uint32_t>;

// Scales 0..63 to 0..255 with rounding: 63 gives 255, and 21 gives (5355 + 31) / 63 = 85, or 0x55.
uint8_t widen(uint8_t c) { return static_cast<uint8_t>((c * 255 + 31) / 63); }

Bytes text(std::string_view s) { return {s.begin(), s.end()}; }

PaletteRead read(const Bytes& file) { return readPaletteFile(file, widen); }

// Colour i of the test table is (i, 255 - i, i * 7 mod 256): every entry differs.
ColourTable testTable() {
  ColourTable table{};
  // Entry 1 is 0x01FE07, the second colour in the starts expected of the .hex and .ACT files.
  for (uint32_t i = 0; i < 256; ++i) table[i] = i << 16 | (255 - i) << 8 | (i * 7 & 0xFF);
  return table;
}

Bytes binaryTable(size_t size, uint8_t fill) { return Bytes(size, fill); }

// A 1 x 1 BMP with one row padded to 4 bytes. The data offset 1078 is the 54 header bytes plus 256
// table entries of 4 bytes, stored low byte first.
Bytes bmpWithTable() {
  Bytes bmp(1078 + 4, 0);
  bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 1078 & 0xFF, bmp[11] = 1078 >> 8, bmp[18] = 1, bmp[22] = 1, bmp[28] = 8;
  // A table entry is stored blue, green, red and a spare byte, so entry i reads back as i in red,
  // 2 in green and 3 in blue.
  for (int i = 0; i < 256; ++i) bmp[54 + 4 * i] = 3, bmp[55 + 4 * i] = 2, bmp[56 + 4 * i] = static_cast<uint8_t>(i);
  return bmp;
}

// 128 header bytes and two data bytes, then the marker 0x0C and 768 palette bytes, which puts the
// marker 769 bytes before the end.
Bytes pcxWithTable() {
  Bytes pcx(128 + 2, 0);
  pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[65] = 1;
  pcx.push_back(0x0C);
  for (int i = 0; i < 256; ++i) pcx.insert(pcx.end(), {static_cast<uint8_t>(i), 9, 8});
  return pcx;
}

TEST(PaletteFile, EveryKindIsReadByItsContent) {
  Bytes vga = binaryTable(768, 0);
  // Byte 0 is the red of entry 0 and byte 4 the green of entry 1. No byte is above 63, so both are
  // widened, to 0xFF and 0x55.
  vga[0] = 63, vga[4] = 21;
  Bytes act = binaryTable(768, 0);
  // The 200 is above 63 and makes the whole table 8-bit, so the 64 in the blue of entry 1 stays
  // 0x40.
  act[0] = 200, act[5] = 64;
  Bytes act772 = binaryTable(772, 7);
  // The count is stored high byte first, here 2, so only two of the 256 triples are read. The last
  // two bytes, the transparent index, are ignored.
  act772[768] = 0, act772[769] = 2, act772[770] = 0xFF, act772[771] = 0xFF;
  Bytes hex96;  // 768 bytes of text: a hex list, not a table
  // 96 lines of 8 characters are 768 bytes, exactly the size of a binary table.
  for (int i = 0; i < 96; ++i) {
    std::string line = i % 2 ? "#00ff00\n" : "#FF0000\n";
    hex96.insert(hex96.end(), line.begin(), line.end());
  }
  struct Case {
    const char* what;
    Bytes file;
    Colours start;  // the first colours read
    size_t count;
  } cases[] = {
      {"GIMP with names, comments and a colour without a name",
       text("GIMP Palette\r\nName: Test\r\nColumns: 4\r\n# a comment\r\n\r\n255   0   0\tRed\r\n  0 128 255\r\n1 2 3 "
            "some long name\r\n"),
       {0xFF0000, 0x0080FF, 0x010203}, 3},
      {"GIMP of the old variant, tab-separated", text("GIMP Palette\n0\t0\t0\n"), {0}, 1},
      {"GIMP with a fourth column", text("GIMP Palette\nChannels: RGBA\n10 20 30 255 Name\n"), {0x0A141E}, 1},
      {"JASC with CRLF and an alpha column", text("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n4 5 6 255\r\n"),
       {0x010203, 0x040506}, 2},
      {"hex list with # and blank lines", text("#FFaa00\n\n00ff01\r\n\n\n"), {0xFFAA00, 0x00FF01}, 2},
      {"hex list of 768 bytes", hex96, {0xFF0000, 0x00FF00}, 96},
      {"raw VGA values widened", vga, {0xFF0000, 0x005500}, 256},
      {"ACT of 768 bytes", act, {0xC80000, 0x000040}, 256},
      {"ACT of 772 bytes with its count", act772, {0x070707, 0x070707}, 2},
      {"BMP colour table", bmpWithTable(), {0x000203, 0x010203}, 256},
      {"PCX palette at its end", pcxWithTable(), {0x000908, 0x010908}, 256},
  };
  for (const Case& c : cases) {
    PaletteRead got = read(c.file);
    EXPECT_EQ(got.refusal, "") << c.what;
    // This has to stop the test on a mismatch, since the next check takes iterators up to the
    // length of start.
    ASSERT_EQ(got.colours.size(), c.count) << c.what;
    EXPECT_EQ(Colours(got.colours.begin(), got.colours.begin() + c.start.size()), c.start) << c.what;
  }
}

TEST(PaletteFile, EachRefusalSaysWhy) {
  Bytes act772 = binaryTable(772, 7);
  // 1 << 8 | 1 = 257, one more than the table can hold.
  act772[768] = 1, act772[769] = 1;
  // One byte over the limit. The content is plain text, so the expected message shows that the
  // size is tested before the kind.
  Bytes huge(paletteFileLimit + 1, 'a');
  std::string many = "JASC-PAL\n0100\n3\n1 2 3\n1 2 3\n1 2 3\n1 2 3\n";
  std::string hexes;
  // Each line is a valid colour, so the hex reader accepts all 257 and the refusal comes from the
  // common check in readPaletteFile.
  for (int i = 0; i < 257; ++i) hexes += "123456\n";
  Bytes bmp = bmpWithTable();
  // Byte 28 holds the bits per pixel.
  bmp[28] = 24;
  Bytes cutBmp = bmpWithTable();
  // 600 lies after the 54 header bytes and before the end of the table at 1078.
  cutBmp.resize(600);
  Bytes pcx = pcxWithTable();
  // Overwrites the 0x0C marker in front of the palette.
  pcx[pcx.size() - 769] = 0;
  Bytes grey = encodeIndexedPng(blankPicture(2, 2), testTable(), "");
  // Offset 25 follows the 8 signature bytes, 8 of chunk length and type, 8 of width and height and
  // 1 of bit depth.
  grey[25] = 0;  // the colour type: the walk refuses it before any CRC
  Bytes noPlte = encodeIndexedPng(blankPicture(2, 2), testTable(), "");
  // The search starts after the 8 signature bytes and looks for the chunk's type, which its length
  // precedes.
  for (size_t at = 8; at + 8 < noPlte.size(); ++at)
    if (noPlte[at] == 'P' && noPlte[at + 1] == 'L' && noPlte[at + 2] == 'T' && noPlte[at + 3] == 'E') {
      // A chunk length has four bytes, high byte first; the lower two are enough for a palette of
      // at most 768 bytes.
      size_t length = noPlte[at - 1] | noPlte[at - 2] << 8;
      // Removes the whole chunk, so that the ones after it still line up: 4 bytes of length before
      // the type, then 4 of type, the data and 4 of CRC.
      noPlte.erase(noPlte.begin() + static_cast<ptrdiff_t>(at - 4), noPlte.begin() + static_cast<ptrdiff_t>(at + 8 + length));
      break;
    }
  struct Case {
    const char* what;
    Bytes file;
    std::string refusal;
  } cases[] = {
      {"empty file", {}, "no colours"},
      {"only blank lines", text("\n\n  \n"), "no colours"},
      {"GIMP without colours", text("GIMP Palette\nName: x\n"), "no colours"},
      {"GIMP line not a colour", text("GIMP Palette\nName: x\n1 2\n"), "line 3: not a colour of three numbers 0..255"},
      {"GIMP value out of range", text("GIMP Palette\n1 2 3\n1 256 3\n"), "line 3: a component out of range 0..255"},
      {"GIMP negative value", text("GIMP Palette\n-1 2 3\n"), "line 2: a component out of range 0..255"},
      {"GIMP comma-separated", text("GIMP Palette\n1,2,3\n"), "line 2: not a colour of three numbers 0..255"},
      {"GIMP magic with more", text("GIMP Palettes\n1 2 3\n"), "line 1: not \"GIMP Palette\""},
      {"JASC without version", text("JASC-PAL\n0200\n1\n1 2 3\n"), "line 2: not the version \"0100\""},
      {"JASC bad count", text("JASC-PAL\n0100\nmany\n"), "line 3: not a count of colours"},
      {"JASC count over 256", text("JASC-PAL\n0100\n100000\n"), "line 3: a count of 100000 colours, more than 256"},
      {"JASC fewer than counted", text("JASC-PAL\n0100\n3\n1 2 3\n"), "the file ends after 1 of its 3 colours"},
      {"JASC more than counted", text(many), "line 7: more colours than the count 3"},
      {"JASC bad alpha", text("JASC-PAL\n0100\n1\n1 2 3 x\n"), "line 4: not a colour of three numbers 0..255"},
      {"JASC count 0", text("JASC-PAL\n0100\n0\n"), "no colours"},
      {"hex bad line", text("ff0000\n00ff0\n"), "line 2: not a colour of six hex digits"},
      {"hex with a NUL byte", text(std::string("ff0000\n00ff00\0", 14)), "unknown content (binary, not of a palette kind)"},
      {"more than 256 colours", text(hexes), "257 colours, more than 256"},
      {"ACT counting more than 256", act772, "an Adobe colour table that counts 257 colours, more than its 256"},
      {"BMP of 24 bits", bmp, "a BMP of 24 bits per pixel, without a 256-colour table"},
      {"BMP cut inside its table", cutBmp, "a BMP that ends inside its colour table"},
      {"PCX without the tail", pcx, "a PCX without a 256-colour palette at its end"},
      {"PNG not indexed", grey, "a PNG that is not indexed, without a palette"},
      {"PNG without PLTE", noPlte, "an indexed PNG without a palette chunk (PLTE) before its image data"},
      {"over 1 MiB", huge, "larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    PaletteRead got = read(c.file);
    EXPECT_EQ(got.refusal, c.refusal) << c.what;
    // A refusal comes without colours, even where good lines were read before the bad one.
    EXPECT_TRUE(got.colours.empty()) << c.what;
  }
}

TEST(PaletteFile, EveryWriterReadsBackTheSame256Colours) {
  ColourTable table = testTable();
  struct Case {
    const char* name;
    std::string start;
  } cases[] = {
      {"C:\\X.PAL", "JASC-PAL\r\n0100\r\n256\r\n0 255 0\r\n"},
      {"x.hex", "00ff00\n01fe07\n"},
      {"C:\\X.ACT", std::string("\0\xff\0\x01\xfe\x07", 6)},
      {"C:\\X.PNG", "\x89PNG"},
      {"C:\\X.GPL", "GIMP Palette\nName: Spritewerk\nColumns: 16\n#\n  0 255   0\tIndex 0\n"},
      {"C:\\X", "GIMP Palette\n"},
  };
  for (const Case& c : cases) {
    Bytes file = encodePaletteFile(c.name, table);
    // Only the beginning is compared. The ACT case gives its length of 6 explicitly because its
    // text contains zero bytes.
    EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<ptrdiff_t>(c.start.size())), c.start) << c.name;
    PaletteRead back = read(file);
    EXPECT_EQ(back.refusal, "") << c.name;
    // The ACT comes back unchanged because the test table has bytes above 63, such as the green
    // 255 of entry 0.
    EXPECT_EQ(back.colours, Colours(table.begin(), table.end())) << c.name;
  }
  Bytes png = encodePaletteFile("P.PNG", table);
  std::optional<PngImage> image = decodePng(png).image;
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16);
  // Pixel 17 is column 1 of row 1 and holds index 17: the picture shows each palette entry once,
  // in order.
  EXPECT_EQ(image->pixels[17], 17);
  EXPECT_EQ(image->pixels[255], 255);
}

// An ACT whose bytes all lie in 0..63 reads as raw VGA values: the one
// ambiguity of the layouts, settled for the VGA values.
TEST(PaletteFile, AnActOfOnlyDarkBytesReadsAsVgaValues) {
  ColourTable dark{};
  // 0x3F is 63, the largest 6-bit value, so it is widened to 255 and the dark grey comes back
  // white.
  dark[1] = 0x3F3F3F;
  PaletteRead back = read(encodePaletteFile("D.ACT", dark));
  EXPECT_EQ(back.colours[1], 0xFFFFFFu);
}
}  // namespace

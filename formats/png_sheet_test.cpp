/*
 * Checks the sheet layout, the chunk's text and the loads of a PNG, partly on pictures in memory
 * and partly through encoded bytes. The pictures hold running numbers, so that a pixel copied to a
 * wrong place shows. The refusal tests first take a correct text for the same sheet and then go
 * through faulty ones, so that a failure points at the text rather than at the sheet. The last
 * test also builds PNGs by hand that the encoder here would not write.
 */
#include "formats/png_sheet.h"

#include <gtest/gtest.h>

#include <numeric>

#include "formats/picture_file.h"
#include "formats/picture_format.h"
#include "formats/png_test_support.h"

namespace {
using namespace png_test;

// The numbers wrap after 255: 16 x 24 pixels from 0 reach 255 at the end of row 15, and row 16
// starts at 0 again.
Picture numbered(int width, int height, uint8_t first, uint8_t attribute = 0) {
  Picture picture = blankPicture(width, height);
  std::iota(picture.pixels.begin(), picture.pixels.end(), first);
  picture.attribute = attribute;
  return picture;
}

TEST(PngSheet, CellsOfTheLargestSizeInRowsOfColumns) {
  Picture a = numbered(2, 3, 1), b = numbered(3, 1, 50), c = numbered(1, 1, 90);
  Picture row = layoutSheet({a, b, c}, 3);
  ASSERT_EQ(row.width, 9);
  ASSERT_EQ(row.height, 3);
  EXPECT_EQ(row.at(3, 0), 50);
  EXPECT_EQ(row.at(6, 0), 90);
  // The last of a's six pixels: 1 + 2 * 2 + 1.
  EXPECT_EQ(row.at(1, 2), 6);
  EXPECT_EQ(row.at(4, 1), 0);
  Picture grid = layoutSheet({a, b, c}, 2);  // two rows, the last cell empty
  ASSERT_EQ(grid.width, 6);
  ASSERT_EQ(grid.height, 6);
  EXPECT_EQ(grid.at(3, 0), 50);
  // c is picture 2: column 2 % 2 = 0, row 2 / 2 = 1, so it starts 3 rows down.
  EXPECT_EQ(grid.at(0, 3), 90);
  EXPECT_EQ(grid.at(3, 3), 0);
  EXPECT_EQ(layoutSheet({a}, 4).width, 2);
}

TEST(PngSheet, LayoutTextKeepsSizesAndAttributes) {
  PictureSet set{{numbered(2, 3, 1, 5), numbered(3, 1, 50, 255)}, true};
  EXPECT_EQ(layoutText(set, 2), "count 2 columns 2 2x3:5 3x1:255");
  EXPECT_EQ(layoutText({{numbered(4, 4, 0, 9)}, false}, 1), "count 0 columns 1 4x4:9");
  // Stacked in one column the sheet is 3 x 6, side by side 6 x 3; either way the text written with
  // it must bring back the same pictures.
  for (int columns : {1, 2}) {
    std::optional<PictureSet> back = picturesOfSheet(layoutSheet(set.pictures, columns), layoutText(set, columns));
    ASSERT_TRUE(back) << columns;
    EXPECT_TRUE(back->sequence);
    EXPECT_EQ(back->pictures, set.pictures);
  }
}

TEST(PngSheet, ASetWithTimingKeepsEachPicturesPauseAndOffsets) {
  // The values sit at the edges: "none", both offset limits and 40, the highest pause the text may
  // give.
  PictureSet set{{numbered(2, 3, 1, 5), numbered(3, 1, 50), numbered(1, 1, 9)}, true,
                 {{pauseNone, 0, 0}, {10, -48, 48}, {40, 3, -1}}};
  EXPECT_EQ(layoutText(set, 3), "count 3 columns 3 2x3:5:none:0:0 3x1:0:10:-48:48 1x1:0:40:3:-1");
  std::optional<PictureSet> back = decodePngPictures(encodePngPictures(set, png_test::palette()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pictures, set.pictures);
  EXPECT_EQ(back->timing, set.timing);
  EXPECT_EQ(sequenceTiming(encodePngPictures(set, png_test::palette())), set.timing);
  // A sheet written before the timing, and the own format, keep none.
  set.timing.clear();
  // With the list empty layoutText writes entries of WxH:A, so the reader finds no timing and
  // still takes the sheet.
  EXPECT_TRUE(decodePngPictures(encodePngPictures(set, png_test::palette()))->timing.empty());
  EXPECT_TRUE(sequenceTiming(encodePictureSet(set)).empty());
}

TEST(PngSheet, RefusesTimingThePlaybackCannotHave) {
  Picture sheet = layoutSheet({numbered(2, 3, 1), numbered(3, 1, 50)}, 2);
  ASSERT_TRUE(picturesOfSheet(sheet, "count 2 columns 2 2x3:0:15:1:2 3x1:0:0:0:0"));
  // In the last text the entry has five fields, the fifth one empty: the field count passes and
  // readNumber refuses the empty field.
  const char* bad[] = {
      "count 2 columns 2 2x3:0:15:1:2 3x1:0",        // timing for one picture only
      "count 2 columns 2 2x3:0 3x1:0:15:1:2",        //
      "count 2 columns 2 2x3:0:11:1:2 3x1:0:0:0:0",  // no such pause
      "count 2 columns 2 2x3:0:41:1:2 3x1:0:0:0:0",
      "count 2 columns 2 2x3:0:-1:1:2 3x1:0:0:0:0",  // none is written as a word
      "count 2 columns 2 2x3:0:None:1:2 3x1:0:0:0:0",
      "count 2 columns 2 2x3:0:5:49:2 3x1:0:0:0:0",  // offsets within -48..48
      "count 2 columns 2 2x3:0:5:1:-49 3x1:0:0:0:0",
      "count 2 columns 2 2x3:0:5:1 3x1:0:0:0:0",     // a field missing
      "count 2 columns 2 2x3:0:5:1:2:3 3x1:0:0:0:0", // one too many
      "count 2 columns 2 2x3:0:5:1: 3x1:0:0:0:0",
  };
  for (const char* text : bad) EXPECT_FALSE(picturesOfSheet(sheet, text)) << text;
}

TEST(PngSheet, RefusesTextsThatDoNotDescribeTheSheet) {
  Picture sheet = layoutSheet({numbered(2, 3, 1), numbered(3, 1, 50)}, 2);  // 6 x 3
  // A trailing blank makes a seventh word where six are wanted; two blanks leave an empty word
  // where "columns" should be.
  const char* bad[] = {
      "",
      "count 2 columns 2 2x3:0",                 // an entry missing
      "count 2 columns 2 2x3:0 3x1:0 1x1:0",     // one too many
      "count 2 columns 1 2x3:0 3x1:0",           // 3 x 6 is another sheet
      "count 2 columns 3 2x3:0 3x1:0",           // more columns than pictures
      "count 2 columns 0 2x3:0 3x1:0",
      "count 2 columns 2 2x3:0 4x1:0",           // cells of 4 x 3 make 8 x 3
      "count 2 columns 2 2x3:0 3x1:256",         // attribute beyond a byte
      "count 2 columns 2 2x3:0 0x1:0",           // width 0
      "count 2 columns 2 2x3:0 3x49:0",          // beyond 48
      "count 2 columns 2 2x3:0 3x1",             // no attribute
      "count 2 columns 2 2x3:0 3x1:0 ",          // a trailing blank
      "count 2  columns 2 2x3:0 3x1:0",          // two blanks
      "count 11 columns 2 2x3:0 3x1:0",          // more than the strip holds
      "count -2 columns 2 2x3:0 3x1:0",
      "Count 2 columns 2 2x3:0 3x1:0",
      "count 2 columns 2 +2x3:0 3x1:0",
  };
  ASSERT_TRUE(picturesOfSheet(sheet, "count 2 columns 2 2x3:0 3x1:0"));
  for (const char* text : bad) EXPECT_FALSE(picturesOfSheet(sheet, text)) << text;
}

TEST(PngSheet, WhatTheEditorLoadsOfAPng) {
  // Cells are 16 x 24, so the 10 x 20 picture comes back only if the loader cuts its cell down to
  // the size in the text.
  PictureSet walk{{numbered(16, 24, 0, 3), numbered(16, 24, 100, 0), numbered(10, 20, 30, 77)}, true};
  Bytes sheet = encodePngPictures(walk, png_test::palette());
  std::optional<PictureSet> back = decodePngPictures(sheet);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->sequence);
  EXPECT_EQ(back->pictures, walk.pictures);
  EXPECT_EQ(decodeSinglePicture(sheet), walk.pictures[0]);
  EXPECT_EQ(decodeSequence(sheet, 2)->size(), 2u);
  EXPECT_EQ(formatOf(sheet)->kind, "PNG the editor loads");

  Bytes hero = encodePngPictures({{numbered(5, 4, 9, 200)}, false}, png_test::palette());
  EXPECT_EQ(decodeSinglePicture(hero), numbered(5, 4, 9, 200));
  // An empty list, not nullopt: the file was understood as ours but holds no sequence.
  EXPECT_EQ(decodeSequence(hero, 10)->size(), 0u);  // as a single own-format file

  std::vector<Bytes> rows(24, Bytes(16, 0));
  // y % 16 keeps the index within a byte, so rows 16 to 23 repeat rows 0 to 7; at (5, 20) it is 5
  // + 16 * 4 = 69.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) rows[y][x] = static_cast<uint8_t>(x + 16 * (y % 16));
  std::optional<Picture> plain = decodeSinglePicture(indexedPng(rows));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->width, 16);
  EXPECT_EQ(plain->height, 24);
  EXPECT_EQ(plain->attribute, 0);
  EXPECT_EQ(plain->at(5, 20), 5 + 16 * 4);

  // The true colour and grey files are 1 x 1, a size that would be taken, so their colour kind is
  // what refuses them. The last one's chunk names a picture 5 wide for a sheet 4 wide.
  struct Refused {
    const char* what;
    Bytes file;
  } refused[] = {
      {"49 wide", indexedPng({Bytes(49, 1)})},
      {"49 high", indexedPng(std::vector<Bytes>(49, Bytes(1, 1)))},
      {"true colour", join({signature(), ihdr(1, 1, 8, 2), idat({Bytes{1, 2, 3}}), chunk("IEND", {})})},
      {"grey", join({signature(), ihdr(1, 1, 8, 0), idat({Bytes{1}}), chunk("IEND", {})})},
      {"a chunk that lies", indexedPng({Bytes(4, 1)}, 256, textChunk("Spritewerk", "count 0 columns 1 5x1:0"))},
  };
  for (const Refused& r : refused) {
    EXPECT_FALSE(decodeSinglePicture(r.file)) << r.what;
    EXPECT_FALSE(decodeSequence(r.file, 10)) << r.what;
  }
  for (const Hostile& h : hostilePngs()) EXPECT_FALSE(decodeSinglePicture(h.file)) << h.what;
  // Another tool's text chunk is no layout.
  EXPECT_TRUE(decodeSinglePicture(indexedPng({Bytes(4, 1)}, 256, textChunk("Comment", "count 9"))));
}
}  // namespace

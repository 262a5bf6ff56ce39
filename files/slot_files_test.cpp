/*
 * Pins the bytes that slots become when saved: the layout of the own format, a round trip through
 * a file, and the choice of PNG by name. paintSlot fills a slot from a function of x and y; the
 * tests then compare the encoded bytes or decode them again.
 */
#include "files/slot_files.h"

#include "files/file_access.h"
#include "files/file_test_support.h"
#include "files/picture_loads.h"
#include "formats/png_sheet.h"

namespace {
using SlotFileTest = FileTest;

TEST_F(SlotFileTest, OnePixelPictureIsThirteenBytes) {
  paintSlot(1, 1, 1, [](int, int) { return 7; });
  // Eight bytes of magic, the count 0, width 1, height 1, attribute 0 and the pixel 7 make 13.
  EXPECT_EQ(pictureFileBytes(0, 1, 1), (bytesOf("K&ELv3.0") + Bytes{0x00, 0x01, 0x01, 0x00, 0x07}));
}

TEST_F(SlotFileTest, PixelsRunDownTheFirstColumnBeforeTheSecond) {
  // Column 0 holds 1 and 3, column 1 holds 2 and 4, so the file must end in 1, 3, 2, 4; row order
  // would give 1, 2, 3, 4.
  int pixels[2][2] = {{1, 3}, {2, 4}};  // [x][y]
  paintSlot(4, 2, 2, [&](int x, int y) { return pixels[x][y]; });
  slotTable.attribute[4] = 0x5A;
  EXPECT_EQ(pictureFileBytes(0, 4, 4), (bytesOf("K&ELv3.0") + Bytes{0x00, 0x02, 0x02, 0x5A, 1, 3, 2, 4}));
}

TEST_F(SlotFileTest, SequenceHoldsCountAndOneRecordPerSlot) {
  state.currentSlot = 2;
  Bytes file = pictureFileBytes(3, 1, 3);
  // Nine bytes of magic and count, then 3 + 48 * 48 = 2307 bytes per slot: 9 + 3 * 2307 = 6930.
  ASSERT_EQ(file.size(), 9u + 3 * (3 + 48 * 48));
  EXPECT_EQ(file[8], 3);
  EXPECT_EQ(file[9], 48);
  EXPECT_EQ(file[9 + 2307], 48);
  EXPECT_EQ(state.currentSlot, 2);
}

TEST_F(SlotFileTest, LineEndAndEndOfFileBytesSurviveSaveAndLoad) {
  // 10 and 13 are the line end characters and 26 the DOS end-of-file mark, which a transfer in
  // text mode could change or stop at.
  int colours[] = {10, 13, 26, 0, 255, 10};
  paintSlot(1, 3, 2, [&](int x, int y) { return colours[x * 2 + y]; });
  slotTable.attribute[1] = 26;
  ASSERT_TRUE(saveFile("C:\\BYTES.KEL", pictureFileBytes(0, 1, 1)));
  state.currentSlot = 6;
  ASSERT_EQ(loadPictureFile(state.currentSlot, "C:\\BYTES.KEL"), "");
  EXPECT_EQ(slotTable.width[6], 3);
  EXPECT_EQ(slotTable.height[6], 2);
  EXPECT_EQ(slotTable.attribute[6], 26);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_EQ(slotPixel(6, x, y), colours[x * 2 + y]) << x << "," << y;
}
TEST_F(SlotFileTest, NamesEndingInPngAreSavedAsIndexedPng) {
  paintSlot(1, 3, 2, [](int x, int y) { return 40 + x + 3 * y; });
  slotTable.attribute[1] = 99;
  paintSlot(2, 5, 4, [](int x, int y) { return x * y; });
  Bytes own = pictureFileBytes(0, 1, 1);
  struct Case {
    const char* name;
    bool png;
  } cases[] = {{"C:\\HERO.PNG", true}, {"C:\\hero.png", true}, {"C:\\SUB\\A.Png", true},
               {"C:\\HERO.KEL", false}, {"C:\\HERO", false},     {"C:\\PNG", false},
               {"C:\\HERO.PN", false},  {"C:\\X.PNGX", false}};
  for (const Case& c : cases) {
    Bytes file = savedFileBytes(c.name, 0, 1, 1);
    EXPECT_EQ(isPngFile(file), c.png) << c.name;
    if (!c.png) {
      EXPECT_EQ(file, own) << c.name;
    }
  }
  std::optional<PictureSet> single = decodePngPictures(savedFileBytes("C:\\HERO.PNG", 0, 1, 1));
  ASSERT_TRUE(single);
  EXPECT_FALSE(single->sequence);
  EXPECT_EQ(single->pictures[0].attribute, 99);
  // 40 + 2 + 3 * 1 = 45.
  EXPECT_EQ(single->pictures[0].at(2, 1), 45);
  std::optional<PictureSet> sheet = decodePngPictures(savedFileBytes("C:\\WALK.PNG", 2, 1, 2));
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->sequence);
  ASSERT_EQ(sheet->pictures.size(), 2u);
  EXPECT_EQ(sheet->pictures[1].width, 5);
  EXPECT_EQ(sheet->pictures[1].at(4, 3), 12);
}
}  // namespace

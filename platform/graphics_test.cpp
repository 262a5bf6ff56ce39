/*
 * Runs the drawing operations on a headless display and compares the framebuffer afterwards with
 * expected pixels. Many tests collect the lit pixels as a set of points, so a stray pixel fails as
 * surely as a missing one. Frame, inks, detected chip and change flag are global state: the
 * fixture puts them into a known condition before a test, and loops over cases repaint the area
 * they use. Other tests look at what reaches the display, polling the change flag once to discard
 * earlier changes and again after the drawing, or reading the presented rectangles. The last ones
 * cover the retrace clock and the ink plane.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/headless/headless.h"

namespace {
using Point = std::pair<int, int>;
using Points = std::set<Point>;

// Does no range check, so the point must be on the screen. The byte is widened to int, which makes
// a failed comparison print a number and not a character.
int pixel(int x, int y) { return framebuffer()[y * screenWidth + x]; }

// Every pixel that is not colour 0.
Points litPixels() {
  // Pixels drawn in colour 0 do not show up here; tests that draw with 0 have to ask pixel() or
  // ink() instead.
  Points lit;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      if (pixel(x, y) != 0) lit.insert({x, y});
  return lit;
}

// Both corners are included, and they must come in order: with x1 > x2 or y1 > y2 the set is
// empty.
Points rectPoints(int x1, int y1, int x2, int y2) {
  Points p;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
  return p;
}

// An independent copy, so it keeps the old screen while later calls draw into the framebuffer.
std::vector<uint8_t> screenCopy() { return {framebuffer(), framebuffer() + screenWidth * screenHeight}; }

// The high bit is the leftmost pixel: c = 0 tests 0x80 and c = 7 tests 0x01.
bool glyphBit(unsigned char code, int r, int c) { return fontGlyphs[code][r] & (0x80 >> c); }

class Graphics : public ::testing::Test {
 protected:
  // The order matters: the mode call fails until the chip has been detected, and detection keeps
  // its first answer until a reset. The assertions are fatal, so a test body does not run on a
  // half-prepared screen. The final poll throws away the changes made by the setup itself, so a
  // test starts with a clear flag.
  void SetUp() override {
    resetGraphics();
    resetDisplay();
    ASSERT_EQ(detectVideoChip(), 16);
    ASSERT_EQ(setMode800x600(), 1);
    displayChangedSincePoll();
  }
};

TEST(GraphicsMode, ChipIsDetectedOnceAndTheModeNeedsIt) {
  resetGraphics();
  EXPECT_EQ(setMode800x600(), 0) << "no mode before the chip is detected";
  EXPECT_EQ(detectVideoChip(), 16);
  EXPECT_EQ(detectVideoChip(), 16);
  // Gives the mode call something to clear; without it the black screen checked below would prove
  // nothing.
  fillRect(modeReplace, 9, 0, 0, 799, 599);
  EXPECT_EQ(setMode800x600(), 1);
  EXPECT_TRUE(litPixels().empty()) << "the mode starts black";
  fillRect(modeReplace, 9, 0, 0, 799, 599);
  resetGraphics();
  EXPECT_TRUE(litPixels().empty());
  EXPECT_EQ(setMode800x600(), 0) << "the chip is forgotten";
}

TEST(GraphicsMode, NoDisplayMeansNoChip) {
  resetGraphics();
  setDisplayAvailable(false);
  EXPECT_EQ(detectVideoChip(), 0);
  setDisplayAvailable(true);
  // The display is back, yet the stored 0 still counts and keeps the mode unavailable. The reset
  // further down drops that answer, and detection then finds 16.
  EXPECT_EQ(detectVideoChip(), 0) << "the first answer holds";
  EXPECT_EQ(setMode800x600(), 0);
  resetGraphics();
  EXPECT_EQ(detectVideoChip(), 16);
}

// Every operation with a mode combines colour 10 (1010b) with pixels of 12 (1100b)
// over the square (20, 20) to (21, 21).
TEST_F(Graphics, EveryOperationCombinesByItsMode) {
  // The header 1, 1 stands for 2 x 2 pixels; the four bytes of 10 fill two words, which makes the
  // 2 + 2 words that putBlock requires.
  std::vector<uint16_t> block{1, 1, 0x0A0A, 0x0A0A};
  const std::vector<uint8_t> row{10, 10};
  struct Operation {
    const char* name;
    std::function<void(int mode)> draw;
  };
  // Each entry has to touch each pixel of the square once, since a second XOR would bring back 12.
  // Hence the two lines take one row each. The texts draw a blank, so that the background 10 is
  // what lands in the square. Vertical text starts at row 27 because its cell reaches 8 rows
  // upwards, to row 20.
  const Operation operations[] = {
      {"setPixel", [](int m) { for (Point p : rectPoints(20, 20, 21, 21)) setPixel(m, 10, p.first, p.second); }},
      {"drawLine", [](int m) { drawLine(m, 10, 20, 20, 21, 20), drawLine(m, 10, 21, 21, 20, 21); }},
      {"drawRect", [](int m) { drawRect(m, 10, 20, 20, 21, 21); }},
      {"fillRect", [](int m) { fillRect(m, 10, 20, 20, 21, 21); }},
      {"drawText", [](int m) { drawText(m, 3, 10, " ", 20, 20); }},
      {"drawTextVertical", [](int m) { drawTextVertical(m, 3, 10, " ", 20, 27); }},
      {"putBlock", [&](int m) { putBlock(m, 20, 20, block); }},
      {"putRow", [&](int m) { putRow(m, 20, 20, row), putRow(m, 20, 21, row); }},
  };
  const std::pair<int, int> modes[] = {{modeNone, 12}, {modeReplace, 10}, {modeXor, 6}, {modeOr, 14}, {modeAnd, 8}};
  for (const Operation& op : operations) {
    for (auto [mode, expected] : modes) {
      fillRect(modeReplace, 12, 20, 20, 21, 21);
      op.draw(mode);
      for (Point p : rectPoints(20, 20, 21, 21))
        EXPECT_EQ(pixel(p.first, p.second), expected) << op.name << " mode " << mode;
      fillRect(modeReplace, 0, 20, 20, 21, 21);
    }
  }
}

TEST_F(Graphics, DrawingIsClippedToTheScreen) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    Points expected;
  };
  const Case cases[] = {
      {"pixels outside",
       [] {
         setPixel(1, 5, -1, 0);
         setPixel(1, 5, 800, 0);
         setPixel(1, 5, 0, -1);
         setPixel(1, 5, 0, 600);
       },
       {}},
      {"fill over the top left", [] { fillRect(1, 5, -5, -5, 2, 1); }, rectPoints(0, 0, 2, 1)},
      {"fill over the bottom right", [] { fillRect(1, 5, 797, 598, 900, 700); }, rectPoints(797, 598, 799, 599)},
      {"line across the left edge", [] { drawLine(1, 5, -10, 5, 3, 5); }, rectPoints(0, 5, 3, 5)},
      {"line across the bottom edge", [] { drawLine(1, 5, 7, 590, 7, 650); }, rectPoints(7, 590, 7, 599)},
      {"outline partly off screen keeps only its visible sides",
       [] { drawRect(1, 5, -3, 10, 4, 12); },
       [] {
         // The left side would be at x = -3 and is not drawn. It must not be moved to the screen
         // edge, so (0, 11) stays black while the top and bottom sides begin at x = 0.
         Points p = rectPoints(0, 10, 4, 10);
         p.merge(rectPoints(0, 12, 4, 12));
         p.insert({4, 11});
         return p;
       }()},
      {"fill wholly outside", [] { fillRect(1, 5, 800, 0, 900, 10); }, {}},
      {"row across the left edge", [] { putRow(1, -2, 5, std::vector<uint8_t>(4, 5)); }, rectPoints(0, 5, 1, 5)},
      {"row across the right edge", [] { putRow(1, 797, 6, std::vector<uint8_t>(5, 5)); }, rectPoints(797, 6, 799, 6)},
      {"rows outside",
       [] {
         putRow(1, 0, -1, std::vector<uint8_t>(4, 5));
         putRow(1, 0, 600, std::vector<uint8_t>(4, 5));
         // The first column past the right edge: the visible part ends at min(4, 800 - 800) = 0,
         // so nothing is left to draw.
         putRow(1, 800, 7, std::vector<uint8_t>(4, 5));
         // Four pixels from -4 end at -1, one short of the screen: the visible part would be [4,
         // 4), which is empty.
         putRow(1, -4, 8, std::vector<uint8_t>(4, 5));
       },
       {}},
  };
  for (const Case& c : cases) {
    fillRect(modeReplace, 0, 0, 0, 799, 599);
    c.draw();
    EXPECT_EQ(litPixels(), c.expected) << c.name;
  }
}

TEST_F(Graphics, RectanglesTakeCornersInAnyOrder) {
  const Points outline = [] {
    Points p = rectPoints(10, 20, 14, 20);
    p.merge(rectPoints(10, 23, 14, 23));
    p.merge(rectPoints(10, 21, 10, 22));
    p.merge(rectPoints(14, 21, 14, 22));
    return p;
  }();
  // In turn: corners in order, both coordinates swapped, x alone swapped, y alone swapped.
  const int corners[][4] = {{10, 20, 14, 23}, {14, 23, 10, 20}, {14, 20, 10, 23}, {10, 23, 14, 20}};
  for (const auto& k : corners) {
    fillRect(modeReplace, 0, 0, 0, 799, 599);
    drawRect(modeReplace, 7, k[0], k[1], k[2], k[3]);
    EXPECT_EQ(litPixels(), outline) << k[0] << "," << k[1] << " " << k[2] << "," << k[3];
    fillRect(modeReplace, 0, 0, 0, 799, 599);
    fillRect(modeReplace, 7, k[0], k[1], k[2], k[3]);
    EXPECT_EQ(litPixels(), rectPoints(10, 20, 14, 23));
  }
}

// XOR shows every pixel that an outline touches more than once.
TEST_F(Graphics, OutlinesTouchEachPixelOnce) {
  drawRect(modeXor, 7, 10, 10, 14, 13);
  drawRect(modeXor, 7, 20, 10, 20, 15);  // one pixel wide: a line
  drawRect(modeXor, 7, 30, 10, 34, 10);  // one pixel high
  drawRect(modeXor, 7, 40, 10, 40, 10);  // a single pixel
  drawRect(modeXor, 7, 50, 10, 52, 11);  // two rows, no inside
  // The full 5 x 4 rectangle has 20 points; taking out the 3 x 2 inside leaves an outline of 14.
  Points expected = rectPoints(10, 10, 14, 13);
  for (Point p : rectPoints(11, 11, 13, 12)) expected.erase(p);
  expected.merge(rectPoints(20, 10, 20, 15));
  expected.merge(rectPoints(30, 10, 34, 10));
  expected.insert({40, 10});
  expected.merge(rectPoints(50, 10, 52, 11));
  EXPECT_EQ(litPixels(), expected);
  for (Point p : expected) EXPECT_EQ(pixel(p.first, p.second), 7);
}

TEST_F(Graphics, LinesIncludeBothEndsInEitherDirection) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  // The expected points are those nearest to the ideal line. From (0, 0) to (6, 2) y grows by a
  // third per column: 0.33 rounds to 0 at x = 1 and 0.67 to 1 at x = 2. None of these lines passes
  // exactly halfway between two pixels, so both directions must give the same set. Drawing with
  // XOR makes a pixel visited twice disappear.
  const Case cases[] = {
      {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
      {2, 0, 0, 6, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {1, 4}, {0, 5}, {0, 6}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {5, 5, 5, 5, {{5, 5}}},
      {4, 1, 0, 1, rectPoints(0, 1, 4, 1)},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      fillRect(modeReplace, 0, 0, 0, 799, 599);
      if (reversed)
        drawLine(modeXor, 9, c.x2, c.y2, c.x1, c.y1);
      else
        drawLine(modeXor, 9, c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(litPixels(), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << (reversed ? " reversed" : "");
      for (Point p : c.expected) EXPECT_EQ(pixel(p.first, p.second), 9);
    }
  }
}

TEST_F(Graphics, TextCellsShowGlyphsInForegroundOnBackground) {
  fillRect(modeReplace, 4, 90, 40, 130, 70);
  drawText(modeReplace, 15, 1, "A\x84", 100, 50);  // A and ä
  const unsigned char codes[] = {'A', 0x84};
  for (int i = 0; i < 2; ++i)
    for (int r = 0; r < 14; ++r)
      for (int c = 0; c < 8; ++c)
        ASSERT_EQ(pixel(100 + 8 * i + c, 50 + r), glyphBit(codes[i], r, c) ? 15 : 1) << i << " " << r << " " << c;
  // Two cells of 8 x 14 from (100, 50) cover columns 100..115 and rows 50..63. Columns 99 and 116
  // and rows 49 and 64 are the ring just outside and must keep the colour 4.
  for (int y = 40; y <= 70; ++y) {
    EXPECT_EQ(pixel(99, y), 4);
    EXPECT_EQ(pixel(116, y), 4);
  }
  for (int x = 90; x <= 130; ++x) {
    EXPECT_EQ(pixel(x, 49), 4);
    EXPECT_EQ(pixel(x, 64), 4);
  }
  std::vector<uint8_t> before = screenCopy();
  drawText(modeReplace, 15, 1, "", 100, 50);
  EXPECT_EQ(screenCopy(), before);
}

TEST_F(Graphics, TextIsClippedAtTheEdges) {
  // The first W shows its left 4 columns and top 10 rows; the second would start at column 804 and
  // is wholly off the screen.
  drawText(modeReplace, 15, 2, "WW", 796, 590);
  // Glyph columns 5..7 land on 0..2 and glyph rows 7..13 on 0..6, so (3, 0) and (0, 7) are the
  // nearest pixels that must stay black.
  drawText(modeReplace, 15, 2, "W", -5, -7);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(pixel(796 + c, 590 + r), glyphBit('W', r, c) ? 15 : 2);
  for (int r = 7; r < 14; ++r)
    for (int c = 5; c < 8; ++c) EXPECT_EQ(pixel(c - 5, r - 7), glyphBit('W', r, c) ? 15 : 2);
  EXPECT_EQ(pixel(3, 0), 0);
  EXPECT_EQ(pixel(0, 7), 0);
}

TEST_F(Graphics, VerticalTextFollowsTheTurnedGlyphs) {
  drawTextVertical(modeReplace, 15, 1, "L<", 300, 200);
  const unsigned char codes[] = {'L', '<'};
  for (int i = 0; i < 2; ++i) {
    // Characters follow one another upwards, 8 rows apart: the first fills rows 193..200, the
    // second 185..192. Within a cell the glyph's row becomes the screen column, and its column
    // counts up from the bottom row.
    int bottom = 200 - 8 * i;
    for (int r = 0; r < 14; ++r)
      for (int c = 0; c < 8; ++c)
        ASSERT_EQ(pixel(300 + r, bottom - c), glyphBit(codes[i], r, c) ? 15 : 1) << i << " " << r << " " << c;
  }
  EXPECT_EQ(litPixels(), rectPoints(300, 185, 313, 200)) << "two characters in rows 185..200";
}

// An L turned anticlockwise lies on its back: the stem along the bottom,
// the foot at the right, pointing up; the top left stays empty.
TEST_F(Graphics, VerticalTextTurnsAnticlockwise) {
  drawTextVertical(modeReplace, 15, 0, "L", 100, 107);
  // With background 0 just the strokes are lit, so the row and the column holding most lit pixels
  // locate the stem and the foot. The cell covers columns 100..113 and rows 100..107.
  std::map<int, int> perRow, perColumn;
  for (Point p : litPixels()) ++perColumn[p.first], ++perRow[p.second];
  // Needs at least one lit pixel, as it dereferences the maximum. On a tie the lowest coordinate
  // wins, because the map is sorted and max_element returns the first maximum.
  auto fullest = [](const std::map<int, int>& counts) {
    return std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
  };
  EXPECT_GE(fullest(perRow), 104) << "the stem lies in the lower rows";
  EXPECT_GE(fullest(perColumn), 107) << "the foot stands in the right columns";
  // This quarter of the cell is the upright glyph's upper right, columns 4..7 of rows 0..6, where
  // an L has no strokes.
  for (Point p : litPixels()) EXPECT_FALSE(p.second <= 103 && p.first <= 106) << p.first << "," << p.second;
}

TEST_F(Graphics, VerticalTextStopsAfter128Characters) {
  std::string text(129, ' ');
  // Character i has its bottom row at 1623 - 8 * i. The 128th (i = 127) ends at row 607 and covers
  // 600..607, just below the screen, so anything lit would come from a 129th.
  drawTextVertical(modeReplace, 15, 5, text, 0, 599 + 8 * 128);  // the 129th would reach row 599
  EXPECT_TRUE(litPixels().empty());
  // Starting 8 rows higher puts the 128th character at rows 592..599, which shows that the limit
  // does not cut in too early.
  drawTextVertical(modeReplace, 15, 5, std::string(128, ' '), 0, 599 + 8 * 127);
  EXPECT_EQ(litPixels(), rectPoints(0, 592, 13, 599));
}

TEST_F(Graphics, BlocksHoldWidthHeightAndPackedPixels) {
  setPixel(modeReplace, 1, 10, 10);
  setPixel(modeReplace, 2, 11, 10);
  setPixel(modeReplace, 3, 12, 10);
  setPixel(modeReplace, 0xC4, 10, 11);
  setPixel(modeReplace, 5, 12, 11);
  // A 3 x 2 block needs 2 + 3 words; the sixth must keep its 0xFFFF. Rows are packed without a
  // gap: the bytes 1, 2, 3, 0xC4, 0, 5 make 0x0201, 0xC403 and 0x0500, so the second row begins in
  // a high byte.
  std::vector<uint16_t> block(6, 0xFFFF);
  ASSERT_EQ(getBlock(10, 10, 12, 11, block), 1);
  EXPECT_EQ(block, (std::vector<uint16_t>{2, 1, 0x0201, 0xC403, 0x0500, 0xFFFF}));
  std::vector<uint16_t> column(4, 0xFFFF);
  ASSERT_EQ(getBlock(10, 10, 10, 12, column), 1);
  EXPECT_EQ(column, (std::vector<uint16_t>{0, 2, 0xC401, 0x0000})) << "the odd last byte's word ends in 0";

  putBlock(modeReplace, 100, 200, block);
  const int expected[2][3] = {{1, 2, 3}, {0xC4, 0, 5}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(100 + x, 200 + y), expected[y][x]);
}

TEST_F(Graphics, GetBlockRefusesBadRectanglesAndShortSpans) {
  struct Case {
    int x1, y1, x2, y2;
    size_t words;
  };
  // The first six rectangles are reversed in x or y, or pass one of the four screen edges. The
  // last two are valid but lack room: 3 x 3 pixels need 7 words and get 6, 2 x 1 need 3 and get 2.
  const Case cases[] = {{5, 5, 4, 6, 20},    {5, 5, 6, 4, 20},     {-1, 0, 2, 2, 20}, {0, -1, 2, 2, 20},
                        {797, 0, 800, 2, 20}, {0, 597, 2, 600, 20}, {0, 0, 2, 2, 6},   {0, 0, 1, 0, 2}};
  for (const Case& c : cases) {
    std::vector<uint16_t> block(c.words, 0x7777);
    EXPECT_EQ(getBlock(c.x1, c.y1, c.x2, c.y2, block), 0) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[1], 0);
  }
  std::vector<uint16_t> exact(7);
  EXPECT_EQ(getBlock(797, 597, 799, 599, exact), 1) << "3 x 3 fits in 2 + 5 words";
  // With no room even for the header, the refusal must not write its two zeros.
  std::vector<uint16_t> none;
  EXPECT_EQ(getBlock(0, 0, 1, 1, none), 0);
}

TEST_F(Graphics, PutBlockClipsAndRefusesShortSpans) {
  std::vector<uint16_t> block{2, 2, 0x0101, 0x0101, 0x0101, 0x0101, 0x0001};
  // Of the 3 x 3 block only columns 1 and 2 of row 2 fall on the screen, at (0, 0) and (1, 0).
  putBlock(modeReplace, -1, -2, block);
  EXPECT_EQ(litPixels(), rectPoints(0, 0, 1, 0));
  fillRect(modeReplace, 0, 0, 0, 799, 599);
  putBlock(modeReplace, 798, 597, block);
  EXPECT_EQ(litPixels(), rectPoints(798, 597, 799, 599));
  fillRect(modeReplace, 0, 0, 0, 799, 599);
  // Six words are one short of the 2 + 5 needed; a single word does not even hold the height, so
  // it must be refused before the header is read.
  putBlock(modeReplace, 10, 10, std::span<const uint16_t>(block).first(6));
  putBlock(modeReplace, 10, 10, std::span<const uint16_t>(block).first(1));
  EXPECT_TRUE(litPixels().empty());
}

TEST_F(Graphics, RowsReadWhatTheyWroteAndZeroOffTheScreen) {
  const std::vector<uint8_t> row{1, 2, 3, 4, 5};
  putRow(modeReplace, 797, 599, row);
  // The filler 0xEE shows that off-screen positions are really written as 0 and not just skipped.
  std::vector<uint8_t> read(5, 0xEE);
  getRow(796, 599, read);
  EXPECT_EQ(read, (std::vector<uint8_t>{0, 1, 2, 3, 0}));
  putRow(modeReplace, -2, 0, row);
  // Position 0 is off the screen at x = -1. The row put at -2 lost its first two values, so 3, 4,
  // 5 stand at columns 0..2, and column 3 is still black.
  getRow(-1, 0, read);
  EXPECT_EQ(read, (std::vector<uint8_t>{0, 3, 4, 5, 0}));
  getRow(0, 600, read);
  EXPECT_EQ(read, std::vector<uint8_t>(5, 0));
  getRow(0, 0, {});
}

TEST_F(Graphics, ScrollMovesContentAndFillsTheVacatedStrip) {
  // A 3 x 3 rectangle at (10, 10) holding 1..9 row by row.
  struct Case {
    int direction;
    int expected[3][3];
  };
  const Case cases[] = {
      {scrollUp, {{4, 5, 6}, {7, 8, 9}, {20, 20, 20}}},
      {scrollDown, {{20, 20, 20}, {1, 2, 3}, {4, 5, 6}}},
      {scrollLeft, {{2, 3, 20}, {5, 6, 20}, {8, 9, 20}}},
      {scrollRight, {{20, 1, 2}, {20, 4, 5}, {20, 7, 8}}},
  };
  for (const Case& c : cases) {
    // Paints a ring of 30 around the rectangle as well, which is checked after the scroll, and
    // wipes the previous case.
    fillRect(modeReplace, 30, 9, 9, 13, 13);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) setPixel(modeReplace, 1 + 3 * j + i, 10 + i, 10 + j);
    ASSERT_EQ(scrollRect(c.direction, 10, 10, 12, 12, 1, 20), 1);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(10 + i, 10 + j), c.expected[j][i]) << c.direction << " " << i << "," << j;
    for (int k = 9; k <= 13; ++k) {
      EXPECT_EQ(pixel(k, 9), 30) << "outside stays";
      EXPECT_EQ(pixel(k, 13), 30);
      EXPECT_EQ(pixel(9, k), 30);
      EXPECT_EQ(pixel(13, k), 30);
    }
  }
  fillRect(modeReplace, 6, 0, 0, 799, 599);
  // The amount is capped at the screen width, 800. Each source column x - 800 then lies left of
  // the rectangle, so each pixel takes the fill colour 0.
  EXPECT_EQ(scrollRect(scrollRight, 0, 0, 799, 599, 2000000000, 0), 1);
  EXPECT_TRUE(litPixels().empty()) << "a scroll past the size empties the rectangle";
}

TEST_F(Graphics, ScrollRefusesAndChangesNothing) {
  // The first rectangle is valid and is refused for its amount of 0, taken from the same index of
  // amounts. A rectangle one column wide or one row high is refused too, and the last entry has a
  // direction out of range.
  const int cases[][6] = {{scrollUp, 10, 10, 20, 20},   {scrollUp, 10, 10, 10, 20},  {scrollUp, 10, 10, 20, 10},
                          {scrollUp, 20, 10, 10, 20},   {scrollUp, -1, 10, 20, 20},  {scrollUp, 10, -1, 20, 20},
                          {scrollUp, 10, 10, 800, 20},  {scrollUp, 10, 10, 20, 600}, {7, 10, 10, 20, 20}};
  const int amounts[] = {0, 1, 1, 1, 1, 1, 1, 1, 1};
  // Neighbouring rows differ in colour, so even a vertical move by one row would show in the
  // comparison.
  for (int y = 0; y < 30; ++y) drawLine(modeReplace, y + 1, 0, y, 799, y);
  std::vector<uint8_t> before = screenCopy();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int* c = cases[i];
    EXPECT_EQ(scrollRect(c[0], c[1], c[2], c[3], c[4], amounts[i], 9), 0) << i;
    EXPECT_EQ(screenCopy(), before) << i;
  }
}

TEST_F(Graphics, FloodFillFollowsFourNeighboursOnly) {
  fillRect(modeReplace, 8, 0, 0, 30, 30);
  fillRect(modeReplace, 0, 10, 10, 15, 10);  // an L-shaped corridor
  fillRect(modeReplace, 0, 15, 11, 15, 15);
  setPixel(modeReplace, 0, 16, 16);  // touches the corridor's end only diagonally
  EXPECT_EQ(floodFill(10, 10, 0, 4), 1);
  Points filled = rectPoints(10, 10, 15, 10);
  filled.merge(rectPoints(15, 11, 15, 15));
  // Row 15 of the corridor is a run of column 15 alone, and a run seeds just the columns it spans
  // in the rows above and below. So (16, 16) is not looked at and keeps 0.
  for (Point p : rectPoints(0, 0, 30, 30))
    EXPECT_EQ(pixel(p.first, p.second), filled.count(p) ? 4 : (p == Point(16, 16) ? 0 : 8)) << p.first << "," << p.second;
  EXPECT_EQ(pixel(31, 0), 0) << "the black outside the walls is not reached";
}

TEST_F(Graphics, FloodFillReachesEveryTurnOfASerpentine) {
  // Walls every 4 columns, open alternately at the bottom and the top.
  Points walls;
  for (int x = 3; x < 100; x += 4) {
    // The wall at x = 3 covers rows 0..597 and leaves 598 and 599 open; the one at x = 7 covers
    // 2..599 and leaves 0 and 1 open. The fill therefore has to turn at both ends, down one
    // corridor and up the next, until it passes the wall at x = 99 into the rest of the screen.
    bool openBelow = (x / 4) % 2 == 0;
    int ya = openBelow ? 0 : 2, yb = openBelow ? 597 : 599;
    drawLine(modeReplace, 8, x, ya, x, yb);
    walls.merge(rectPoints(x, ya, x, yb));
  }
  ASSERT_EQ(floodFill(0, 0, 0, 5), 1);
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(pixel(x, y), walls.count({x, y}) ? 8 : 5) << x << "," << y;
}

TEST_F(Graphics, FloodFillCoversTheWholeScreen) {
  EXPECT_EQ(floodFill(400, 300, 0, 5), 1);
  EXPECT_EQ(litPixels().size(), static_cast<size_t>(screenWidth * screenHeight));
  // The count shows that no pixel stayed 0; this coarse grid samples that the colour is the right
  // one.
  for (int y = 0; y < screenHeight; y += 37)
    for (int x = 0; x < screenWidth; x += 41) EXPECT_EQ(pixel(x, y), 5);
}

TEST_F(Graphics, FloodFillSeedOutsideOrOfAnotherColour) {
  EXPECT_EQ(floodFill(-1, 0, 0, 5), 0);
  EXPECT_EQ(floodFill(0, 600, 0, 5), 0);
  EXPECT_EQ(floodFill(800, 0, 0, 5), 0);
  EXPECT_EQ(floodFill(10, 10, 3, 5), 1) << "inside, but not the old colour";
  EXPECT_TRUE(litPixels().empty());
}

// A change is reported only when a pixel took a new value, so a screen that
// redraws the same content is idle.
TEST_F(Graphics, OnlyRealChangesAreReported) {
  std::vector<uint16_t> block(2 + 8);
  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"setPixel", [] { setPixel(modeReplace, 7, 5, 5); }},
      {"drawLine", [] { drawLine(modeReplace, 7, 5, 5, 40, 9); }},
      {"drawRect", [] { drawRect(modeReplace, 7, 5, 5, 40, 9); }},
      {"fillRect", [] { fillRect(modeReplace, 7, 5, 5, 40, 9); }},
      {"drawText", [] { drawText(modeReplace, 15, 0, "042", 50, 50); }},
      {"drawTextVertical", [] { drawTextVertical(modeReplace, 15, 0, "<", 50, 100); }},
      {"putBlock", [&] { putBlock(modeReplace, 60, 60, block); }},
      {"putRow", [] { putRow(modeReplace, 60, 70, std::vector<uint8_t>{3, 0, 4}); }},
      {"floodFill", [] { floodFill(700, 500, 0, 3); }},
  };
  // Supplies the 4 x 4 pixels, two to a word, for the putBlock case. That case refers to the block
  // and runs later, so it sees these contents and draws 9 on black.
  fillRect(modeReplace, 9, 0, 0, 3, 3);
  ASSERT_EQ(getBlock(0, 0, 3, 3, block), 1);
  for (const Case& c : cases) {
    displayChangedSincePoll();
    c.draw();
    EXPECT_TRUE(displayChangedSincePoll()) << c.name << " changed pixels";
    if (std::string(c.name) == "floodFill") continue;  // a second fill finds no old colour
    c.draw();
    EXPECT_FALSE(displayChangedSincePoll()) << c.name << " drew the same again";
  }
  // Each call leaves the values alone: AND with 255, OR with 0 and XOR with 0 are identities. The
  // scroll works because the flood fill, the last case, left that area in 3, the colour the scroll
  // also fills with.
  drawText(modeNone, 3, 4, "abc", 0, 0);
  fillRect(modeAnd, 255, 0, 0, 799, 599);
  fillRect(modeOr, 0, 0, 0, 799, 599);
  fillRect(modeXor, 0, 0, 0, 799, 599);
  scrollRect(scrollDown, 200, 200, 300, 300, 1, 3);
  EXPECT_FALSE(displayChangedSincePoll()) << "operations that leave every pixel as it was";
}

// What is presented after a call is the box of the pixels it changed, not
// of all it drew over.
TEST_F(Graphics, TheChangeReportedIsTheBoxOfTheChangedPixels) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    DirtyRect changed;
  };
  // The background already has column 50 in colour 7 except for rows 20..60, and the outline's
  // other three sides. Redrawing the line or the outline thus changes that gap alone. In the row
  // case the five zeros fall on black, and 3, 7, 9 land on columns 50..52. A negative x2 marks a
  // case that must report nothing.
  const Case cases[] = {
      {"vertical line", [] { drawLine(modeReplace, 7, 50, 10, 50, 90); }, {50, 20, 50, 60}},
      {"outline", [] { drawRect(modeReplace, 7, 50, 10, 70, 90); }, {50, 20, 50, 60}},
      {"fill", [] { fillRect(modeReplace, 7, 40, 10, 60, 90); }, {40, 10, 60, 90}},
      {"row", [] { putRow(modeReplace, 45, 30, std::vector<uint8_t>{0, 0, 0, 0, 0, 3, 7, 9}); }, {50, 30, 52, 30}},
      {"row of the same", [] { putRow(modeReplace, 49, 15, std::vector<uint8_t>{0, 7, 0}); }, {0, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    fillRect(modeReplace, 0, 0, 0, 799, 599);
    drawLine(modeReplace, 7, 50, 10, 50, 19);  // the line's ends are there already
    drawLine(modeReplace, 7, 50, 61, 50, 90);
    drawLine(modeReplace, 7, 70, 10, 70, 90);
    drawLine(modeReplace, 7, 50, 10, 70, 10);
    drawLine(modeReplace, 7, 50, 90, 70, 90);
    // Presents the background now, so that the update after the case has just the case's own
    // change to show.
    displayUpdate();
    displayChangedSincePoll();
    c.draw();
    if (c.changed.x2 < 0) {
      EXPECT_FALSE(displayChangedSincePoll()) << c.name;
      continue;
    }
    displayUpdate();
    const std::vector<DirtyRect>& shown = presentedRects();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(std::vector<int>({shown[0].x1, shown[0].y1, shown[0].x2, shown[0].y2}),
              std::vector<int>({c.changed.x1, c.changed.y1, c.changed.x2, c.changed.y2}))
        << c.name;
  }
}

TEST(GraphicsRetrace, WaitsForTheNthRetraceStartAfterTheCall) {
  // At 60 retraces a second this is the number of the current one, plus 10 so that the time slept
  // to lies ahead. Stopping 5000 microseconds after a start stays well inside the period of about
  // 16667, so the next start is k + 1. The comparisons are exact and rely on a clock that stands
  // still between waits.
  int64_t k = backendMicros() * 60 / 1000000 + 10;
  backendSleepUntil(retraceStart(k) + 5000);
  int64_t before = backendMicros();
  waitRetrace(0);
  waitRetrace(-3);
  EXPECT_EQ(backendMicros(), before) << "n <= 0 returns at once";
  waitRetrace(1);
  EXPECT_EQ(backendMicros(), retraceStart(k + 1));
  waitRetrace(1);
  EXPECT_EQ(backendMicros(), retraceStart(k + 2)) << "a retrace starting at the call is not counted";
  waitRetrace(3);
  EXPECT_EQ(backendMicros(), retraceStart(k + 5));
}

}  // namespace

namespace {
int ink(int x, int y) { return inkPlane()[y * screenWidth + x]; }

// Each operation gives the pixels it draws the ink of the moment: a
// picture's while a PictureInk lives, the program's otherwise. A pixel whose
// ink changes has changed on screen even when its index has not.
TEST_F(Graphics, DrawingGivesItsPixelsTheInkOfTheMoment) {
  EXPECT_EQ(ink(10, 10), inkOwn);
  {
    PictureInk picture;
    fillRect(modeReplace, 0, 10, 10, 19, 19);
    {
      // Its end must bring back the ink that was current before it, not the program's own: the
      // pixel drawn next is still expected in the picture's ink.
      PictureInk nested;
    }
    setPixel(modeReplace, 0, 30, 30);
  }
  EXPECT_TRUE(displayChangedSincePoll()) << "the same index in another ink";
  EXPECT_EQ(ink(10, 10), inkPicture);
  EXPECT_EQ(ink(19, 19), inkPicture);
  EXPECT_EQ(ink(30, 30), inkPicture);
  EXPECT_EQ(ink(20, 10), inkOwn);
  // The cell's background pixels take the current ink as well, so the check at its corner holds
  // whether or not the glyph has a dot there.
  drawText(modeReplace, 15, 0, "A", 12, 12);
  EXPECT_EQ(ink(12, 12), inkOwn);
  EXPECT_EQ(ink(11, 11), inkPicture);
  fillRect(modeReplace, 0, 30, 30, 30, 30);
  EXPECT_EQ(ink(30, 30), inkOwn);
  displayChangedSincePoll();
  fillRect(modeReplace, 0, 30, 30, 30, 30);
  EXPECT_FALSE(displayChangedSincePoll()) << "drawn again in the same ink";
  // Here the ink comes with each pixel and not from the moment of drawing; repeating the same
  // pixels and inks must report no change.
  const uint8_t pixels[] = {1, 2, 3}, inks[] = {inkPicture, inkOwn, inkPicture};
  putInkedRow(50, 50, pixels, inks);
  EXPECT_EQ(ink(50, 50), inkPicture);
  EXPECT_EQ(ink(51, 50), inkOwn);
  EXPECT_EQ(pixel(52, 50), 3);
  displayChangedSincePoll();
  putInkedRow(50, 50, pixels, inks);
  EXPECT_FALSE(displayChangedSincePoll());
  resetGraphics();
  EXPECT_EQ(ink(10, 10), inkOwn);
}
}  // namespace

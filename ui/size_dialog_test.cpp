/*
 * Walks the size steps from a start size and compares the whole walk as one string, so the place
 * of each wrap is checked too.
 */
#include "ui/size_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace {
// The sizes offered from `start` under `presses` presses of one arrow.
std::string offered(int16_t start, int16_t (*step)(int16_t), int presses) {
  std::string sizes = std::to_string(start);
  for (int16_t size = start; presses-- > 0;) {
    size = step(size);
    sizes += joined({" ", std::to_string(size)});
  }
  return sizes;
}

TEST(SizeSteps, EvenSizesWrapBetweenEightAndFortyEight) {
  // Twenty presses lead from 48 to 8, the next wraps, and the last shows that stepping goes on.
  EXPECT_EQ(offered(48, smallerSize, 22), "48 46 44 42 40 38 36 34 32 30 28 26 24 22 20 18 16 14 12 10 8 48 46");
  EXPECT_EQ(offered(8, largerSize, 22), "8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 8 10");
}

TEST(SizeSteps, OddSizesFromFilesStayOddUntilTheFirstWrap) {
  EXPECT_EQ(offered(47, smallerSize, 22), "47 45 43 41 39 37 35 33 31 29 27 25 23 21 19 17 15 13 11 9 7 48 46");
  EXPECT_EQ(offered(47, largerSize, 2), "47 8 10");
  EXPECT_EQ(offered(1, smallerSize, 1), "1 48");
  // A size below 8 grows by 2 and is not lifted to 8.
  EXPECT_EQ(offered(1, largerSize, 3), "1 3 5 7");
  EXPECT_EQ(offered(9, smallerSize, 2), "9 7 48");
}
}  // namespace

#include "platform/display.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {
constexpr int64_t quiet = 250000;

// What a poll that finds no key may wait, read twice: right after drawing
// it is 0 (a loop that draws is not slowed); then it tells whether the
// drawing was shown (quiet: nothing waits) or waits for the next retrace.
int64_t waitAfterDrawing() {
  EXPECT_EQ(displayIdlePoll(quiet), 0);
  return displayIdlePoll(quiet);
}

// From now to the first retrace start after now.
int64_t untilNextRetrace() {
  int64_t now = backendMicros(), k = 0;
  while (retraceStart(k) <= now) ++k;
  return retraceStart(k) - now;
}

// Retrace k starts at floor(k * 1000000 / 60) us; one starting at the time
// itself has begun already.
TEST(Retrace, FirstStartStrictlyAfterATime) {
  const std::pair<int64_t, int64_t> cases[] = {{0, 1},         {16665, 1},     {16666, 2},     {16667, 2},
                                               {49999, 3},     {50000, 4},     {999999, 60},   {1000000, 61},
                                               {1016666, 62},  {3600000000, 216001}};
  for (auto [micros, k] : cases) {
    EXPECT_EQ(firstRetraceAfter(micros), k) << micros;
    EXPECT_GT(retraceStart(k), micros);
    EXPECT_LE(retraceStart(k - 1), micros);
  }
}

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHeadless();
    resetGraphics();
    resetDisplay();
    ASSERT_EQ(detectVideoChip(), 16);
    ASSERT_EQ(setMode800x600(), 1);
    // Off the retrace starts, so that drawing does not meet one.
    backendSleepUntil(retraceStart(3) + 4000);
  }
};

// The start screen and what a key changes show at the first poll after
// them; what changes without a key (a loop that draws on its own) waits for
// the next retrace start, like a CRT, and then shows.
TEST_F(Display, KeysShowAtOnceOtherChangesAtTheNextRetrace) {
  fillRect(modeReplace, 7, 0, 0, 799, 599);
  EXPECT_EQ(waitAfterDrawing(), quiet) << "start-up";

  fillRect(modeReplace, 9, 10, 10, 20, 20);
  EXPECT_EQ(waitAfterDrawing(), untilNextRetrace()) << "no key: waits for the retrace";
  backendSleepUntil(retraceStart(4));
  displayTick();
  EXPECT_EQ(displayIdlePoll(quiet), quiet) << "shown at the retrace start";

  displayKeyRead();
  fillRect(modeReplace, 10, 10, 10, 20, 20);
  EXPECT_EQ(waitAfterDrawing(), quiet) << "after a key: shown at once";

  displayKeyRead();
  EXPECT_EQ(displayIdlePoll(quiet), quiet) << "a key that changed nothing";
  fillRect(modeReplace, 11, 10, 10, 20, 20);
  EXPECT_EQ(waitAfterDrawing(), untilNextRetrace()) << "the key's poll has passed";
}

// Playback after a key: the frame is drawn, shown at the retrace start its
// wait reaches, then erased; the erasing waits with the next frame for the
// next retrace, so each frame stays on screen for its retraces.
TEST_F(Display, FramesOfARetraceLoopWaitForTheRetrace) {
  fillRect(modeReplace, 7, 0, 0, 799, 599);
  waitAfterDrawing();
  displayKeyRead();
  for (int frame = 0; frame < 3; ++frame) {
    fillRect(modeReplace, 14, 100, 100, 147, 147);
    waitRetrace(2);
    EXPECT_EQ(waitAfterDrawing(), quiet) << "frame " << frame << " shown by its retrace";
    fillRect(modeReplace, 0, 100, 100, 147, 147);
    EXPECT_EQ(waitAfterDrawing(), untilNextRetrace()) << "frame " << frame << " erased off screen only";
  }
}

// A loop that waits for retraces paces itself: its poll never waits for
// input, even when its frame changed no pixel (two equal pictures, a blank
// one), so such a frame lasts its retraces and no more.
TEST_F(Display, APollAfterARetraceWaitWaitsForNothing) {
  fillRect(modeReplace, 7, 0, 0, 799, 599);
  waitAfterDrawing();
  for (int frame = 0; frame < 3; ++frame) {
    fillRect(modeReplace, 7, 100, 100, 147, 147);  // the same pixels again
    waitRetrace(1);
    EXPECT_EQ(displayIdlePoll(quiet), 0) << "frame " << frame;
  }
  EXPECT_EQ(displayIdlePoll(quiet), quiet) << "no retrace waited since the last poll";
}

// Waiting for the retrace never exceeds what the caller allows.
TEST_F(Display, TheWaitIsBoundedByTheCaller) {
  fillRect(modeReplace, 7, 0, 0, 799, 599);
  waitAfterDrawing();
  fillRect(modeReplace, 9, 10, 10, 20, 20);
  EXPECT_EQ(displayIdlePoll(1000), 0);
  EXPECT_EQ(displayIdlePoll(1000), 1000);
  EXPECT_EQ(displayIdlePoll(quiet), untilNextRetrace());
}

std::vector<int> corners(const DirtyRect& r) { return {r.x1, r.y1, r.x2, r.y2}; }

// Rectangles a few pixels apart are presented as one, so that many close
// ones - cell rows between grid lines - do not reach the maximum and are
// united with a far one.
TEST_F(Display, CloseChangesArePresentedTogetherFarOnesApart) {
  waitAfterDrawing();
  fillRect(modeReplace, 9, 20, 10, 30, 12);  // far from the rest
  for (int y = 100; y < 500; y += 10) fillRect(modeReplace, 9, 300, y + 1, 400, y + 9);
  fillRect(modeReplace, 9, 405, 300, 410, 301);  // four columns right of the rows
  displayUpdate();
  ASSERT_EQ(presentedRects().size(), 2u);
  EXPECT_EQ(corners(presentedRects()[0]), std::vector<int>({20, 10, 30, 12}));
  EXPECT_EQ(corners(presentedRects()[1]), std::vector<int>({300, 101, 410, 499}));
}
}  // namespace

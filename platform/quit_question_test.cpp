#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"

namespace {
// The question's box: 26 cells of 8 x 14 by 5, centred.
constexpr int boxLeft = 296, boxTop = 265, boxRight = 503, boxBottom = 334;

std::vector<uint8_t> screen() { return {framebuffer(), framebuffer() + screenWidth * screenHeight}; }

// What the question showed at its first wait, and the keys typed then.
std::vector<uint8_t> shown;
std::vector<int> answers;

void answer(WaitPoint) {
  if (shown.empty()) shown = screen();
  if (answers.empty()) return;
  queueKey(answers.front());
  answers.erase(answers.begin());
}

class QuitQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHeadless();
    resetGraphics();
    resetDisplay();
    resetKeyboard();
    ASSERT_EQ(detectVideoChip(), 16);
    ASSERT_EQ(setMode800x600(), 1);
    // Something under the box in every colour, so that a restore shows.
    for (int x = 0; x < screenWidth; ++x) drawLine(modeReplace, x % 256, x, 0, 799 - x, 599);
    shown.clear();
    setWaitHandler(answer);
  }
  void TearDown() override { setWaitHandler(nullptr); }
};

// J ends; N, ESC and ENTER go back with every pixel as it was. Other keys
// are no answer. Keys queued before the question are not taken for answers
// and are read afterwards, in their order.
TEST_F(QuitQuestion, AsksInTheWindowAndRestoresTheScreen) {
  struct Case {
    std::vector<int> keys;
    bool yes;
  };
  for (const Case& c : {Case{{'j'}, true}, Case{{'J'}, true}, Case{{'x', 'n'}, false}, Case{{'N'}, false},
                        Case{{keyEsc}, false}, Case{{keyF1, keyEnter}, false}}) {
    std::vector<uint8_t> before = screen();
    keyQueuePush('a');
    keyQueuePush('b');
    shown.clear();
    answers = c.keys;
    EXPECT_EQ(askQuitQuestion(), c.yes) << c.keys.back();
    EXPECT_TRUE(answers.empty());
    // Framed, colour 15 on 4, the text inside; nothing outside the box.
    ASSERT_FALSE(shown.empty());
    for (int y = 0; y < screenHeight; ++y) {
      for (int x = 0; x < screenWidth; ++x) {
        uint8_t p = shown[y * screenWidth + x];
        bool inside = x >= boxLeft && x <= boxRight && y >= boxTop && y <= boxBottom;
        if (inside) {
          ASSERT_TRUE(p == 4 || p == 15) << x << "," << y;
        } else {
          ASSERT_EQ(p, before[y * screenWidth + x]) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(shown[(boxTop + 7) * screenWidth + boxLeft + 4], 15) << "the frame";
    if (!c.yes) {
      EXPECT_EQ(screen(), before);
      EXPECT_EQ(pollKey(), 'a');
      EXPECT_EQ(pollKey(), 'b');
    }
    while (keyWaiting(backendMicros())) pollKey();
  }
}

// The close button again while the question shows asks nothing more; the
// open question still waits for its own answer.
bool closedAgain = false;
TEST_F(QuitQuestion, AskedOnceAtATime) {
  setCloseHandler([] {
    closedAgain = true;
    EXPECT_FALSE(askQuitQuestion());
  });
  queueClose(true);
  answers = {'n'};
  EXPECT_FALSE(askQuitQuestion());
  EXPECT_TRUE(closedAgain);
  setCloseHandler(nullptr);
}
}  // namespace

#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ending.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "store/state.h"

namespace {
// Drives the program: the first wait fails with an internal error, the
// next one answers the fatal screen with a key.
int waits = 0;
int failingNumber = 9;

void failAtFirstWait(WaitPoint) {
  if (++waits == 1) reportError(failingNumber);
  queueKey(keyEnter);
}

class FatalError : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    resetHeadless();
    resetGraphics();
    resetKeyboard();
    waits = 0;
    failingNumber = GetParam();
    setWaitHandler(failAtFirstWait);
  }
  void TearDown() override { setWaitHandler(nullptr); }
};

TEST_P(FatalError, ShowsItsNumberUntilAKeyAndEndsWithStatus3) {
  ::testing::internal::CaptureStderr();
  int status = runProgram();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, statusFatal);
  EXPECT_EQ(err, "Abborted with ErrorCode: " + std::to_string(GetParam()) + " \n");
  EXPECT_EQ(waits, 2) << "one key ends the fatal screen";
  // Row 0 carries the message in white; the rest of the screen is cleared.
  int white = 0;
  for (int x = 0; x < 8 * 28; ++x)
    for (int y = 0; y < 14; ++y) white += getPixel(x, y) == 15;
  EXPECT_GT(white, 100);
  for (int y = 14; y < 600; y += 7) ASSERT_EQ(getPixel(400, y), 0) << y;
  EXPECT_EQ(getPixel(799, 300), 0) << "the screen frame is gone";
}

INSTANTIATE_TEST_SUITE_P(Numbers, FatalError, ::testing::Values(9, 7, 51),
                         [](const auto& test) { return "error" + std::to_string(test.param); });

TEST(RecoverableError, IsRecordedAndTheProgramGoesOn) {
  resetHeadless();
  resetGraphics();
  resetKeyboard();
  setWaitHandler([](WaitPoint) {
    reportError(errorFileNotFound);
    queueKey(keyEsc);
  });
  EXPECT_EQ(runProgram(), statusQuit);
  EXPECT_EQ(state.lastError, errorFileNotFound);
  setWaitHandler(nullptr);
}
}  // namespace

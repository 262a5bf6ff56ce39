#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/dos/dos_test_support.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/output_test_support.h"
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
    waits = 0;
    failingNumber = GetParam();
    setWaitHandler(failAtFirstWait);
  }
  void TearDown() override { setWaitHandler(nullptr); }
};

TEST_P(FatalError, ShowsItsNumberUntilAKeyAndEndsWithStatus3) {
  CapturedOutput captured(STDERR_FILENO);
  int status = runProgram();
  std::string err = captured.text();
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
  setWaitHandler([](WaitPoint) {
    reportError(errorFileNotFound);
    queueKey(keyEsc);
  });
  EXPECT_EQ(runProgram(), statusQuit);
  EXPECT_EQ(state.lastError, errorFileNotFound);
  setWaitHandler(nullptr);
}
// A picture of one colour, w x h, as a record of the own format.
std::string record(int w, int h, char colour) { return std::string{char(w), char(h), 0} + std::string(w * h, colour); }

// Files named on the command line fill the slots in order, a sequence its
// count of them, ten at most; each that cannot be loaded is named with the
// reason. The loaded pictures are unchanged and slot 1 is current.
TEST(StartupFiles, FillTheSlotsInOrderAndNameTheRest) {
  HostFolder c;
  c.write("A.KEL", std::string("K&ELv3.0\0", 9) + record(2, 3, 14));
  std::string nine("K&ELv3.0\x09", 9);
  for (int k = 0; k < 9; ++k) nine += record(4, 4, static_cast<char>(k + 1));
  c.write("NINE.KEL", nine);
  c.write("BAD.KEL", std::string("K&ELv3.0\0", 9) + record(49, 1, 1));
  resetHeadless();
  resetGraphics();
  resetKeyboard();
  unmapAllDrives();
  mapDrive('C', c.path);
  static std::vector<int> widths;
  static int current = 0;
  static bool anyChanged = true;
  setWaitHandler([](WaitPoint) {
    widths.assign(slotTable.width.items, slotTable.width.items + 11);
    current = state.currentSlot;
    anyChanged = anyPictureChanged();
    queueKey(keyEsc);
  });
  CapturedOutput captured(STDERR_FILENO);
  int status = runProgramWithFiles({c / "A.KEL", c / "missing.kel", c / "BAD.KEL", c / "NINE.KEL", c / "A.KEL"});
  std::string err = captured.text();
  setWaitHandler(nullptr);
  EXPECT_EQ(status, statusQuit);
  EXPECT_EQ(widths, (std::vector<int>{widths[0], 2, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
  EXPECT_EQ(current, 1);
  EXPECT_FALSE(anyChanged);
  EXPECT_EQ(err, "spritewerk: " + c / "missing.kel" + ": Datei existiert nicht\n" +
                 "spritewerk: " + c / "BAD.KEL" + ": Dateiformat unbekannt\n" +
                 "spritewerk: " + c / "A.KEL" + ": not loaded, all 10 slots are taken\n");
}

// What the start-up loads cannot read whole or at all: a FIFO and a device
// are refused without waiting for a writer, a huge file is read no further
// than a picture reaches; a name is shown on one line, control characters escaped.
TEST(StartupFiles, RefuseWhatIsNoFileAndShowNamesOnOneLine) {
  HostFolder c;
  c.write("HUGE.KEL", std::string("K&ELv3.0\0", 9) + record(2, 3, 14));
  ASSERT_EQ(truncate((c / "HUGE.KEL").c_str(), off_t{3} << 30), 0);
  ASSERT_EQ(mkfifo((c / "FIFO.KEL").c_str(), 0600), 0);
  c.write("tab\there.kel", "no picture");
  resetHeadless();
  resetGraphics();
  resetKeyboard();
  unmapAllDrives();
  mapDrive('C', c.path);
  static int width = 0;
  setWaitHandler([](WaitPoint) {
    width = slotTable.width[1];
    queueKey(keyEsc);
  });
  CapturedOutput captured(STDERR_FILENO);
  int status =
      runProgramWithFiles({c / "HUGE.KEL", c / "FIFO.KEL", "/dev/zero", c / "new\nline.kel", c / "tab\there.kel"});
  std::string err = captured.text();
  setWaitHandler(nullptr);
  unmapAllDrives();
  EXPECT_EQ(status, statusQuit);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(err, "spritewerk: " + c / "FIFO.KEL" + ": not a file (a folder, device or FIFO)\n" +
                 "spritewerk: /dev/zero: not a file (a folder, device or FIFO)\n" +
                 "spritewerk: " + c / "new\\nline.kel" + ": Datei existiert nicht\n" +
                 "spritewerk: " + c / "tab\\there.kel" + ": Dateiformat unbekannt\n");
}

bool closeHandlerRan = false;

// What one run leaves behind, the next start-up finds as it was at the first.
TEST(StartUp, ResetsEveryGlobalThatOutlivesACommand) {
  HostFolder c;
  c.mkdir("SUB");
  useDrives(c);
  resetHeadless();
  setDisplayAvailable(false);
  EXPECT_EQ(detectVideoChip(), 0);
  setDisplayAvailable(true);
  setPixel(modeReplace, 5, 10, 10);
  displayUpdate();
  setPixel(modeReplace, 6, 20, 20);
  keyQueuePush('x');
  setShiftState(true);
  setCloseHandler([] { closeHandlerRan = true; });
  ASSERT_TRUE(dosChangeDir("C:\\SUB"));
  state.currentSlot = 5;
  state.setColour = 3;
  slotTable.width[3] = 7;

  resetForStartUp();
  EXPECT_EQ(detectVideoChip(), 16) << "the chip is detected anew";
  EXPECT_EQ(getPixel(10, 10), 0);
  EXPECT_FALSE(displayChangedSincePoll()) << "nothing left to present";
  EXPECT_EQ(pollKey(), keyNone);
  EXPECT_FALSE(shiftDown());
  closeRequested();
  EXPECT_FALSE(closeHandlerRan);
  EXPECT_EQ(dosCurrentDrive(), 'C');
  EXPECT_EQ(dosCurrentDir(), "");
  EXPECT_EQ(state.currentSlot, 1);
  EXPECT_EQ(state.setColour, 15);
  EXPECT_EQ(slotTable.width[3], 48);
  unmapAllDrives();
}
}  // namespace

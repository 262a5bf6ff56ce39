#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/picture_bytes_test_support.h"
#include "formats/png_test_support.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/dos/dos_test_support.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/output_test_support.h"
#include "store/state.h"

namespace {
// Drives the program: the first wait fails with an internal error, the
// next one answers the fatal screen with a key.
int waits = 0;
// Global, like waits, because the handler gets nothing but the wait point; SetUp copies the test
// parameter here.
int failingNumber = 9;

// For the numbers tested reportError leaves by an exception, so the first call queues no key. The
// exception unwinds to runGuarded, whose fatal screen then polls for a key and brings the second
// call.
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
  // A handler left in place would also act in the tests that follow in this process.
  void TearDown() override { setWaitHandler(nullptr); }
};

TEST_P(FatalError, ShowsItsNumberUntilAKeyAndEndsWithStatus3) {
  CapturedOutput captured(STDERR_FILENO);
  int status = runProgram();
  std::string err = captured.text();
  EXPECT_EQ(status, statusFatal);
  // The blank before the line end belongs to fatalError's message. No rescue line follows, since
  // no picture was changed.
  EXPECT_EQ(err, "Abborted with ErrorCode: " + std::to_string(GetParam()) + " \n");
  EXPECT_EQ(waits, 2) << "one key ends the fatal screen";
  // Row 0 carries the message in white; the rest of the screen is cleared.
  int white = 0;
  // Room for 28 characters of 8 x 14 pixels, the length of the message with a two-digit number and
  // its closing blank. The screen can still be read here because the reset comes at the start of a
  // run, not at its end.
  for (int x = 0; x < 8 * 28; ++x)
    for (int y = 0; y < 14; ++y) white += getPixel(x, y) == 15;
  EXPECT_GT(white, 100);
  for (int y = 14; y < 600; y += 7) ASSERT_EQ(getPixel(400, y), 0) << y;
  // drawStartScreen puts its outer frame in colour 7 through this point, so 0 shows that
  // fatalError cleared the screen before writing.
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
// A fresh headless program whose C: is the folder.
void freshStart(const std::string& folder) {
  resetHeadless();
  resetGraphics();
  resetKeyboard();
  unmapAllDrives();
  mapDrive('C', folder);
}

// A picture of one colour, w x h, as a record of the own format.
std::string record(int w, int h, char colour) { return std::string{char(w), char(h), 0} + std::string(w * h, colour); }

// In English the rescue line names the rescue file in English, on the
// fatal screen's row 2 and on stderr; the message itself is the same.
TEST(FatalErrorInEnglish, RescueLineInEnglish) {
  HostFolder c;
  freshStart(c.path);
  setLanguage(Language::english);
  waits = 0;
  setWaitHandler([](WaitPoint) {
    if (++waits == 1) {
      slotTable.changed[1] = true;
      reportError(errorInternal);
    }
    queueKey(keyEnter);
  });
  CapturedOutput captured(STDERR_FILENO);
  int status = runProgram();
  std::string err = captured.text();
  setWaitHandler(nullptr);
  setLanguage(Language::german);
  EXPECT_EQ(status, statusFatal);
  EXPECT_EQ(err, "Abborted with ErrorCode: 51 \nPictures saved in C:\\RESCUE.KEL\n");
  EXPECT_TRUE(std::filesystem::exists(c / "RESCUE.KEL"));
}

// Files named on the command line fill the slots in order, a sequence its
// count of them, ten at most; each that cannot be loaded is named with the
// reason. The loaded pictures are unchanged and slot 1 is current.
TEST(StartupFiles, FillTheSlotsInOrderAndNameTheRest) {
  HostFolder c;
  c.writeFile("A.KEL", std::string("K&ELv3.0\0", 9) + record(2, 3, 14));
  std::string nine("K&ELv3.0\x09", 9);
  for (int k = 0; k < 9; ++k) nine += record(4, 4, static_cast<char>(k + 1));
  c.writeFile("NINE.KEL", nine);
  c.writeFile("BAD.KEL", std::string("K&ELv3.0\0", 9) + record(49, 1, 1));
  freshStart(c.path);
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
  EXPECT_EQ(err, "spritewerk: " + c / "missing.kel" + ": no such file\n" +
                 "spritewerk: " + c / "BAD.KEL" +
                     ": not a picture file: a damaged file of the own format (a picture of 49 x 1 pixels, larger "
                     "than 48 x 48)\n" +
                 "spritewerk: " + c / "A.KEL" + ": not loaded, all 10 slots are taken\n");
}

// What the start-up loads cannot read whole or at all: a FIFO and a device
// are refused without waiting for a writer, a huge file is read no further
// than a picture reaches; a name is shown on one line, control characters escaped.
TEST(StartupFiles, RefuseWhatIsNoFileAndShowNamesOnOneLine) {
  HostFolder c;
  c.writeFile("HUGE.KEL", std::string("K&ELv3.0\0", 9) + record(2, 3, 14));
  ASSERT_EQ(truncate((c / "HUGE.KEL").c_str(), off_t{3} << 30), 0);
  ASSERT_EQ(mkfifo((c / "FIFO.KEL").c_str(), 0600), 0);
  c.writeFile("tab\there.kel", "no picture");
  freshStart(c.path);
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
  EXPECT_EQ(err, "spritewerk: " + c / "FIFO.KEL" + ": not a regular file (a folder, device or FIFO)\n" +
                 "spritewerk: /dev/zero: not a regular file (a folder, device or FIFO)\n" +
                 "spritewerk: " + c / "new\\nline.kel" + ": no such file\n" +
                 "spritewerk: " + c / "tab\\there.kel" + ": not a picture file: unknown content\n");
}

// Each reason a file named on the command line is not loaded, in English:
// the file, the line on stderr and the program's status; the slot stays empty.
enum class Place { asWritten, missing, folder, offDrive, afterTenSlots };

// Which of the loads inside the program refuse the file: the picture load
// takes a sequence's first picture, the sequence load passes over a single
// picture of the own format without a word.
enum class RefusedBy { both, pictureLoad, sequenceLoad };

struct ReasonCase {
  const char* what;
  Place place;
  Bytes content;
  std::string reason;
  RefusedBy refusedBy = RefusedBy::both;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReasonCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.what; }

std::vector<ReasonCase> reasonCases() {
  using namespace png_test;
  Bytes wide = indexedPng(std::vector<Bytes>(50, Bytes(60, 1)));
  Bytes trueColour = join({signature(), ihdr(1, 1, 8, 2), idat({{1, 2, 3}}), chunk("IEND", {})});
  Bytes grey = join({signature(), ihdr(1, 1, 8, 0), idat({{1}}), chunk("IEND", {})});
  Bytes huge = join({signature(), ihdr(4000, 4000, 8, 3), chunk("IEND", {})});
  Bytes damaged = join({signature(), ihdr(2, 2, 8, 3), chunk("IEND", {})});
  std::string notPicture = "not a picture file: ";
  auto one = [](int, int) { return 1; };
  return {
      {"no such file", Place::missing, {}, "no such file"},
      {"a folder", Place::folder, {}, "not a regular file (a folder, device or FIFO)"},
      {"on no drive", Place::offDrive, bytesOf("K&ELv3.0") + Bytes{0, 1, 1, 0, 7},
       "lies on no drive (C: is the first file's folder)"},
      {"all slots taken", Place::afterTenSlots, bytesOf("K&ELv3.0") + Bytes{0, 1, 1, 0, 7},
       "not loaded, all 10 slots are taken"},
      {"text", Place::asWritten, bytesOf("root:x:0:0:root:/root:/bin/bash\n"), notPicture + "unknown content"},
      {"PNG in true colour", Place::asWritten, trueColour, notPicture + "a PNG in true colour, not indexed"},
      {"PNG in grey", Place::asWritten, grey, notPicture + "a PNG in grey, not indexed"},
      {"PNG 60 x 50", Place::asWritten, wide, notPicture + "a PNG of 60 x 50 pixels, larger than 48 x 48"},
      {"PNG 4000 x 4000", Place::asWritten, huge, notPicture + "a PNG of 4000 x 4000 pixels, larger than 48 x 48"},
      {"damaged PNG", Place::asWritten, damaged, notPicture + "a damaged PNG (IEND: out of place)"},
      {"PNG whose chunk lies", Place::asWritten,
       indexedPng({{1, 2}}, 256, textChunk("Spritewerk", "count 0 columns 1 3x3:0")),
       notPicture + "a PNG whose Spritewerk chunk does not describe it"},
      {"BMP of 24 bits", Place::asWritten, bmpFile({.width = 2, .height = 2, .bitsPerPixel = 24}, Bytes(16, 1)),
       notPicture + "a BMP of 24 bits a pixel, not 8-bit"},
      {"BMP 64 x 64", Place::asWritten, bmpFile({64, 64}, Bytes(64 * 64, 1)),
       notPicture + "a BMP of 64 x 64 pixels, larger than 48 x 48"},
      {"BMP of 16 colours", Place::asWritten, bmpFile({.width = 2, .height = 2, .dataOffset = 118}, Bytes(8, 1)),
       notPicture + "a BMP whose pixels do not follow a palette of 256 colours (at byte 1078)"},
      {"own format of width 0", Place::asWritten, pictureFile(0, Bytes{0, 4, 0}),
       notPicture + "a damaged file of the own format (a picture of 0 x 4 pixels, empty)", RefusedBy::pictureLoad},
      {"sequence whose third picture is too high", Place::asWritten,
       pictureFile(3, pictureRecord(2, 2, 0, one) + pictureRecord(2, 2, 0, one) + Bytes{2, 60, 0}),
       notPicture + "a damaged file of the own format (a picture of 2 x 60 pixels, larger than 48 x 48)",
       RefusedBy::sequenceLoad},
  };
}

class StartupReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(StartupReason, NamesTheFileAndWhyOnOneLine) {
  const ReasonCase& c = GetParam();
  HostFolder drive, elsewhere;
  std::string name = drive / "FILE.X";
  std::vector<std::string> files{name};
  if (c.place == Place::folder) drive.mkdir("FILE.X");
  if (c.place == Place::asWritten || c.place == Place::afterTenSlots)
    drive.writeFile("FILE.X", {c.content.begin(), c.content.end()});
  if (c.place == Place::offDrive) {
    elsewhere.writeFile("FILE.X", {c.content.begin(), c.content.end()});
    files = {name = elsewhere / "FILE.X"};
  }
  if (c.place == Place::afterTenSlots) {
    Bytes ten = sequenceFile(10, 3, 3);
    drive.writeFile("TEN.KEL", {ten.begin(), ten.end()});
    files.insert(files.begin(), drive / "TEN.KEL");
  }
  freshStart(drive.path);
  static int width = 0;
  static int seen = 0;
  static bool boxAtFirstWait = false;
  seen = 0;
  setWaitHandler([](WaitPoint) {
    width = slotTable.width[1];
    if (++seen == 1) boxAtFirstWait = getPixel(400, 14 * 19 + 5) == 4;  // the MessageBox's blank row 19
    queueKey(keyEsc);
  });
  CapturedOutput captured(STDERR_FILENO);
  int status = runProgramWithFiles(files);
  std::string err = captured.text();
  setWaitHandler(nullptr);
  unmapAllDrives();
  EXPECT_EQ(err, "spritewerk: " + name + ": " + c.reason + "\n");
  EXPECT_EQ(status, statusQuit);
  EXPECT_EQ(width, c.place == Place::afterTenSlots ? 3 : 48) << "slot 1";
  // Slots all taken is no fault of the file: no message box then.
  EXPECT_EQ(boxAtFirstWait, c.place != Place::afterTenSlots) << "the load's message box over the main menu";
}

INSTANTIATE_TEST_SUITE_P(Files, StartupReason, ::testing::ValuesIn(reasonCases()),
                         [](const auto& test) { return testName(test.param.what); });

// The picture load and the sequence load inside the program name a file
// they refuse with start-up's reason, under its DOS name.
class LoadReason : public ::testing::TestWithParam<ReasonCase> {};

std::vector<ReasonCase> loadCases() {
  std::vector<ReasonCase> cases;
  for (const ReasonCase& c : reasonCases())
    if (c.place == Place::asWritten || c.place == Place::missing) cases.push_back(c);
  return cases;
}

// The keys of the load command (5 or 2) for C:\FILE.X, the key for its
// message, ESC for the dialog and ESC for the main menu.
std::deque<int> loadKeys(int command) {
  return {command, keyF1, keyEnter, keyBackspace, keyBackspace, keyBackspace, 'F', 'I', 'L', 'E', '.', 'X',
          keyEnter, keySpace, keyEsc, keyEsc};
}

TEST_P(LoadReason, NamesTheFileAndWhyOnStderr) {
  const ReasonCase& c = GetParam();
  for (int command : {'5', '2'}) {
    HostFolder drive;
    if (c.place == Place::asWritten) drive.writeFile("FILE.X", {c.content.begin(), c.content.end()});
    freshStart(drive.path);
    static std::deque<int> keys;
    keys = loadKeys(command);
    setWaitHandler([](WaitPoint) {
      queueKey(keys.empty() ? keyEsc : keys.front());
      if (!keys.empty()) keys.pop_front();
    });
    CapturedOutput captured(STDERR_FILENO);
    int status = runProgram();
    std::string err = captured.text();
    setWaitHandler(nullptr);
    unmapAllDrives();
    bool refused = c.refusedBy == RefusedBy::both || (command == '5') == (c.refusedBy == RefusedBy::pictureLoad);
    EXPECT_EQ(err, refused ? "spritewerk: C:\\FILE.X: " + c.reason + "\n" : "") << "load " << char(command);
    EXPECT_EQ(status, statusQuit);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadReason, ::testing::ValuesIn(loadCases()),
                         [](const auto& test) { return testName(test.param.what); });

// Set by the close handler of the test below and expected to stay false, as the reset must drop
// that handler.
bool closeHandlerRan = false;

// What one run leaves behind, the next start-up finds as it was at the first.
TEST(StartUp, ResetsEveryGlobalThatOutlivesACommand) {
  HostFolder c;
  c.mkdir("SUB");
  useDrives(c);
  resetHeadless();
  resetGraphics();  // an earlier test of this process may have detected the chip
  setDisplayAvailable(false);
  // Leaves a failed detection behind. After the reset the same call must give 16 and not this 0.
  EXPECT_EQ(detectVideoChip(), 0);
  setDisplayAvailable(true);
  setPixel(modeReplace, 5, 10, 10);
  // Presents the first pixel; the second one, drawn after it, is still waiting when the reset
  // comes.
  displayUpdate();
  setPixel(modeReplace, 6, 20, 20);
  keyQueuePush('x');
  setShiftState(true);
  setCloseHandler([] { closeHandlerRan = true; });
  // An assertion that stops the test, since the check for an empty current directory would prove
  // nothing if this change failed.
  ASSERT_TRUE(dosChangeDir("C:\\SUB"));
  // These three differ from the start values 1, 15 and 48 that are checked below.
  state.currentSlot = 5;
  state.setColour = 3;
  slotTable.width[3] = 7;

  resetForStartUp();
  EXPECT_EQ(detectVideoChip(), 16) << "the chip is detected anew";
  EXPECT_EQ(getPixel(10, 10), 0);
  EXPECT_FALSE(displayChangedSincePoll()) << "nothing left to present";
  EXPECT_EQ(pollKey(), keyNone);
  EXPECT_FALSE(shiftDown());
  // Would run the handler set above if the reset had kept it.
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

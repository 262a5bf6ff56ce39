#include "replay/runner.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/environment.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/output_test_support.h"
#include "platform/palette.h"
#include "platform/sha256.h"
#include "platform/text.h"
#include "store/state.h"

namespace {
// What the fake programs saw: each key with the virtual time it arrived.
struct Seen {
  int key;
  int64_t micros;
  bool shift;
};
std::vector<Seen> seen;
int emptyPolls = 0;
bool caughtSomething = false;

// Polls until ESC, ending with status 0; q ends it with 4.
int pollingProgram() {
  // The script gets its turn inside pollKey: a poll either brings a key it queued or comes back
  // empty.
  for (;;) {
    int key = pollKey();
    if (key == keyNone) {
      ++emptyPolls;
      continue;
    }
    seen.push_back({key, timerMicros(), shiftDown()});
    if (key == keyEsc) return 0;
    if (key == 'q') return 4;
  }
}

// Like playback: one poll per retrace.
int retraceProgram() {
  for (;;) {
    // Waiting first puts the poll exactly on a retrace start, so the noted times need not be whole
    // milliseconds.
    waitRetrace(1);
    int key = pollKey();
    if (key != keyNone) seen.push_back({key, timerMicros(), shiftDown()});
    if (key == keyEsc) return 0;
  }
}

// Draws what the expectations look at; s sets state, the close button asks.
void askFirst() {
  // Thrown out of the close handler and caught in drawingProgram, which makes 6 its status. With
  // the answer no the handler returns and the program goes on.
  if (askQuitQuestion()) throw ProgramEnd{6};
}
int drawingProgram() {
  // Set first, so that a close in the script's opening line already finds it.
  setCloseHandler(askFirst);
  fillRect(modeReplace, 3, 10, 10, 19, 19);
  // x 100 is no multiple of 8, so an expectation by column cannot meet it: column 12 is x 96.
  drawText(modeReplace, 15, 1, "Grüße C:\\"_cp, 100, 28);
  try {
    return pollingProgram();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

// The system's trap catches everything it knows; the runner must pass it.
int trappingProgram() {
  try {
    return pollingProgram();
  } catch (const std::exception&) {
    caughtSomething = true;
  } catch (const InternalError&) {
    caughtSomething = true;
  } catch (const ProgramEnd&) {
    caughtSomething = true;
  }
  // A caught stop would end here and the replay could still pass, so caughtSomething is what gives
  // a wrong catch away.
  return 9;
}

std::string lastError;

// The fake programs have no start-up: each run gets a black screen and an
// empty key queue here, and the state as the test left it.
int run(std::string_view script, int (*program)() = pollingProgram) {
  resetGraphics();
  resetDisplay();
  resetKeyboard();
  seen.clear();
  emptyPolls = 0;
  ReplaySetup setup;
  setup.program = program;
  CapturedOutput captured(STDERR_FILENO);
  int status = runReplayScript(script, setup, "t.swr");
  lastError = captured.text();
  return status;
}

std::vector<int> keys() {
  std::vector<int> k;
  for (const Seen& s : seen) k.push_back(s.key);
  return k;
}

TEST(ReplayRunner, KeysArriveInOrderWithoutTimePassing) {
  // type takes the rest of its line, blank included, while key takes names; ä arrives as its code
  // page byte 0x84.
  EXPECT_EQ(run("key a b\ntype xy z\nkey ä F1 ESC\n"), replayPassed) << lastError;
  EXPECT_EQ(keys(), (std::vector<int>{'a', 'b', 'x', 'y', ' ', 'z', 0x84, keyF1, keyEsc}));
  for (const Seen& s : seen) EXPECT_EQ(s.micros, 0);
  // The commands run inside the poll that then finds the key, so none comes back empty.
  EXPECT_EQ(emptyPolls, 0);
}

TEST(ReplayRunner, EachEmptyPollIsOneMillisecond) {
  EXPECT_EQ(run("seconds 0.01\nkey a\nseconds 2\nkey b\nseconds 0.0015\nkey ESC\n"), replayPassed) << lastError;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].micros, 10000);
  EXPECT_EQ(seen[1].micros, 2010000);
  EXPECT_EQ(seen[2].micros, 2012000);  // the poll at 2011000 is still too early
  // Polls that only wait for keys are taken together: the second of each wait
  // moves the clock to where the 1 ms steps would find the key.
  EXPECT_EQ(emptyPolls, 4);
}

// Like the pass pause: waits 2.5005 s for a key, noting when each wait ends.
int timedProgram() {
  for (;;) {
    // The deadline is 2500500 microseconds from now; false means it passed without a key.
    if (!keyWaiting(timerMicros() + 2500500)) {
      seen.push_back({keyNone, timerMicros(), false});
      continue;
    }
    if (pollKey() == keyEsc) return 0;
  }
}

TEST(ReplayRunner, LongWaitsCostWhatShortOnesDo) {
  // The formula rounds up to a whole millisecond: 16666 would give 17000. In the last case the
  // first retrace is met at 17000, a million seconds lead to 1000000017000, and the next retrace
  // start, at 1000000033333, is met at 1000000034000.
  struct Case {
    std::string script;
    int64_t micros;  // when ESC arrives: the first 1 ms step at or after the wait's end
  } cases[] = {
      {"retrace 1000000000\nkey ESC\n", (retraceStart(1000000000) + 999) / 1000 * 1000},
      {"seconds 1000000\nkey ESC\n", 1000000000000},
      {"seconds 999999.9995\nkey ESC\n", 1000000000000},
      {"retrace 1\nseconds 1000000\nretrace 1\nkey ESC\n", 1000000034000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script), replayPassed) << c.script << lastError;
    ASSERT_EQ(seen.size(), 1u) << c.script;
    EXPECT_EQ(seen[0].micros, c.micros) << c.script;
    // Stepping through a million seconds would take a billion polls; a handful shows that the
    // clock jumps.
    EXPECT_LE(emptyPolls, 6) << c.script;
  }
}

TEST(ReplayRunner, TimedWaitsEndWhereOneMillisecondStepsEndThem) {
  EXPECT_EQ(run("seconds 100\nkey ESC\n", timedProgram), replayPassed) << lastError;
  ASSERT_EQ(seen.size(), 39u);  // the 40th wait would end at 100.04 s
  // A wait of 2500500 ends at the next whole millisecond, 2501000 after its start, and the next
  // one begins there: the 39th ends at 97539000.
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k].micros, int64_t(k + 1) * 2501000) << k;
}

TEST(ReplayRunner, RetraceWaitsForTheNthRetraceStart) {
  // Polling only: the first poll at or after the start of retrace 1, then 3.
  EXPECT_EQ(run("retrace 1\nkey a\nretrace 2\nkey ESC\n"), replayPassed) << lastError;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].micros, 17000);   // retrace 1 starts at 16666
  EXPECT_EQ(seen[1].micros, 50000);   // retrace 3 starts at 50000
  EXPECT_EQ(run("retrace 0\nkey ESC\n"), replayPassed);
  EXPECT_EQ(seen.at(0).micros, 0);
}

TEST(ReplayRunner, RetraceInsideWaitRetraceLandsOnTheStart) {
  // The first wait is the start of retrace 1, so "retrace 3" counts 2, 3
  // and 4. "retrace 1" starts at retrace 5 and ends at retrace 6.
  EXPECT_EQ(run("retrace 3\nkey a\nretrace 1\nkey ESC\n", retraceProgram), replayPassed) << lastError;
  ASSERT_EQ(seen.size(), 2u);
  // Four retraces are 66666 microseconds and six are 100000, not rounded to milliseconds because
  // the program polls on the retrace start.
  EXPECT_EQ(seen[0].micros, 66666);
  EXPECT_EQ(seen[1].micros, 100000);
}

TEST(ReplayRunner, ClockStartsAtZeroForEveryRun) {
  run("seconds 1\nkey ESC\n");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].micros, 1000000);
  // Were the clock carried over from the first run, this ESC would come at 2000000 or later.
  run("seconds 1\nkey ESC\n");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].micros, 1000000);
}

// at MS waits for the clock in whole milliseconds; an at that is late
// already is a malformed script.
TEST(ReplayRunner, AtWaitsForTheClock) {
  EXPECT_EQ(run("at 10\nkey a\nat 10\nkey b\nat 2000\nkey ESC\n"), replayPassed) << lastError;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].micros, 10000);
  EXPECT_EQ(seen[1].micros, 10000);
  EXPECT_EQ(seen[2].micros, 2000000);
  // Retraces start at 16.666 and 33.333 ms: those are the readings 16 and 33.
  EXPECT_EQ(run("at 16\nkey a\nat 33\nkey ESC\n", retraceProgram), replayPassed) << lastError;
  EXPECT_EQ(seen.at(1).micros, 33333);
  EXPECT_EQ(run("seconds 0.005\nkey a\nat 4\nkey ESC\n"), replayMalformed);
  EXPECT_EQ(keys(), std::vector<int>{'a'});
  EXPECT_NE(lastError.find("t.swr:3: at 4\n  the clock reads 5 ms already"), std::string::npos) << lastError;
}

TEST(ReplayRunner, ShiftTakesOnePollAndShiftsFunctionKeys) {
  EXPECT_EQ(run("key F1\nshift down\nkey F1 F10 F11 F12 TAB a\nshift up\nkey F2 TAB ESC\n"), replayPassed)
      << lastError;
  // F10 is nine after F1 in both rows, and a letter given by key is left alone by Shift. seen[1]
  // to seen[6] are the keys while it is down, seen[7] is F2 after its release.
  EXPECT_EQ(keys(), (std::vector<int>{keyF1, keyShiftF1, keyShiftF1 + 9, keyShiftF11, keyShiftF12, keyShiftTab, 'a',
                                      keyF1 + 1, keyTab, keyEsc}));
  EXPECT_FALSE(seen[0].shift);
  EXPECT_TRUE(seen[1].shift);
  EXPECT_FALSE(seen[7].shift);
  EXPECT_EQ(emptyPolls, 2);  // one pass sees each new Shift state
  // A Shift change costs one empty poll and so 1 ms, which puts F2, after two of them, at 2000.
  EXPECT_EQ(seen[7].micros, 2000);
}

TEST(ReplayRunner, ScriptEndUnwindsPastTheProgramsTrap) {
  caughtSomething = false;
  EXPECT_EQ(run("key a\n", trappingProgram), replayPassed) << lastError;
  EXPECT_FALSE(caughtSomething);
  EXPECT_EQ(keys(), std::vector<int>{'a'});
  EXPECT_EQ(run("", trappingProgram), replayPassed);
  EXPECT_FALSE(caughtSomething);
}

TEST(ReplayRunner, AfterTheEndOnlyLookingIsAllowed) {
  EXPECT_EQ(run("key q\nexpect ended 4\nexpect pixel 0 0 0\nexpect nofile nothing-here\n"), replayPassed)
      << lastError;
  EXPECT_EQ(run("key q x\nexpect ended 4\n"), replayPassed) << lastError;  // x is never read
  EXPECT_EQ(run("key q\nexpect ended 4\nkey ESC\n"), replayMalformed);
  EXPECT_NE(lastError.find("t.swr:3: key ESC"), std::string::npos) << lastError;
  for (const char* input : {"type a", "shift down", "retrace 1", "seconds 1", "close yes", "at 0"})
    EXPECT_EQ(run("key ESC\n" + std::string(input) + "\n"), replayMalformed) << input;
}

TEST(ReplayRunner, FailedExpectationNamesTheLine) {
  EXPECT_EQ(run("key a\n# comment\nexpect pixel 5 5 7\nkey ESC\n"), replayFailed);
  EXPECT_EQ(keys(), std::vector<int>{'a'});  // nothing after the failure
  EXPECT_NE(lastError.find("t.swr:3: expect pixel 5 5 7"), std::string::npos) << lastError;
  EXPECT_NE(lastError.find("expected: colour 7"), std::string::npos) << lastError;
  EXPECT_NE(lastError.find("found:    colour 0 at (5, 5)"), std::string::npos) << lastError;

  EXPECT_EQ(run("expect ended 0\n"), replayFailed);
  EXPECT_NE(lastError.find("still running"), std::string::npos) << lastError;
  EXPECT_EQ(run("key q\nexpect ended 0\n"), replayFailed);
  EXPECT_NE(lastError.find("ended with status 4"), std::string::npos) << lastError;
}

TEST(ReplayRunner, MessagesShowControlBytesEscaped) {
  // The first script fails in the parser, the second in an expectation, so both ways into complain
  // are covered.
  struct Case {
    std::string script, shown;
  } cases[] = {
      {"key a\x1b[2J\xff\n", "t.swr:1: key a\\x1b[2J\\xff\n  unknown key 'a\\x1b[2J\\xff'"},
      {"expect textpx 100 28 15 1 \"\r\"\n", "t.swr:1: expect textpx 100 28 15 1 \"\\x0d\"\n  expected: \""},
  };
  for (const Case& c : cases) {
    run(c.script, drawingProgram);
    EXPECT_NE(lastError.find(c.shown), std::string::npos) << lastError;
    EXPECT_EQ(lastError.find_first_of("\x1b\r\xff"), std::string::npos) << lastError;
  }
}

TEST(ReplayRunner, MalformedScriptRunsNothing) {
  // Two good lines come before the bad one; the empty seen shows that none of their keys reached
  // the program.
  EXPECT_EQ(run("key a\nkey ESC\nexpect state cursorZ 1\n"), replayMalformed);
  EXPECT_TRUE(seen.empty());
  EXPECT_NE(lastError.find("t.swr:3: expect state cursorZ 1"), std::string::npos) << lastError;
}

TEST(ReplayRunner, ScreenExpectations) {
  // The rectangles one pixel too wide take in background. x 108 is one character into the text, so
  // its middle is matched from there; colours and position must fit exactly, as one pixel off
  // fails.
  struct Case {
    std::string line;
    int status;
  } cases[] = {
      {"expect rect 10 10 19 19 3", replayPassed},
      {"expect rect 9 10 19 19 3", replayFailed},
      {"expect rect 10 10 20 19 3", replayFailed},
      {"expect pixel 19 19 3", replayPassed},
      {"expect pixel 20 19 0", replayPassed},
      {"expect textpx 100 28 15 1 \"Grüße C:\\\"", replayPassed},
      {"expect text 2 12 15 1 \"Grüße\"", replayFailed},  // x 96, not 100
      {"expect textpx 108 28 15 1 \"rüß\"", replayPassed},
      {"expect textpx 100 28 15 1 \"Grusse\"", replayFailed},
      {"expect textpx 100 28 15 0 \"Grüße\"", replayFailed},
      {"expect textpx 100 28 14 1 \"Grüße\"", replayFailed},
      {"expect textpx 100 27 15 1 \"Grüße\"", replayFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line + "\nkey ESC\n", drawingProgram), c.status) << c.line << "\n" << lastError;
  // The found text is read back from the screen, cell by cell for the length of the expected one,
  // so it names what was drawn.
  run("expect textpx 100 28 15 1 \"Grube C:\\\"\n", drawingProgram);
  EXPECT_NE(lastError.find("found:    \"Grüße C:\\\" in 15 on 1"), std::string::npos) << lastError;
}

TEST(ReplayRunner, ScreenExpectation) {
  run("key ESC\n", drawingProgram);
  std::string drawn = sha256Hex({framebuffer(), 800 * 600});
  std::string other = drawn;
  other[0] = other[0] == '0' ? '1' : '0';
  EXPECT_EQ(run("expect screen " + drawn + "\nkey ESC\nexpect screen " + drawn + "\n", drawingProgram), replayPassed)
      << lastError;
  EXPECT_EQ(run("expect screen " + other + "\nkey ESC\n", drawingProgram), replayFailed);
  EXPECT_NE(lastError.find("found:    a screen of hash " + drawn), std::string::npos) << lastError;
}

// A state name is looked up when judged: the value is the one of that moment.
int countingProgram() {
  state.cursorX = 0;
  for (;;) {
    int key = pollKey();
    if (key == keyEsc) return 0;
    if (key != keyNone) ++state.cursorX;
  }
}

TEST(ReplayRunner, StateIsReadWhenJudged) {
  EXPECT_EQ(run("expect state cursorX 0\nkey a\nexpect state cursorX 1\nkey b c ESC\nexpect state cursorX 3\n",
                countingProgram),
            replayPassed)
      << lastError;
}

TEST(ReplayRunner, StateExpectations) {
  // The fake programs leave the state as the previous test left it.
  resetState();
  state.copyRect[2] = 5;
  slotTable.changed[3] = true;
  struct Case {
    std::string line;
    int status;
  } cases[] = {
      {"expect state setColour 15", replayPassed},
      {"expect state setColour 14", replayFailed},
      {"expect state copyRect 0 0 5 0", replayPassed},
      {"expect state copyRect 0 0 0 0", replayFailed},
      {"expect state changed[3] true", replayPassed},
      {"expect state changed[2] true", replayFailed},
      {"expect state gridOn true", replayPassed},
      {"expect state width[1] 48", replayPassed},
      {"expect state width[11] 0", replayPassed},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line + "\n"), c.status) << c.line << "\n" << lastError;
  run("expect state copyRect 0 0 0 0\n");
  EXPECT_NE(lastError.find("found:    copyRect 0 0 5 0"), std::string::npos) << lastError;
}

TEST(ReplayRunner, CloseButtonAndItsAnswer) {
  // The a arrives after the refused close, which shows the program went on; the second close ends
  // it with 6 from askFirst.
  EXPECT_EQ(run("close no\nkey a\nclose yes\nexpect ended 6\n", drawingProgram), replayPassed) << lastError;
  EXPECT_EQ(keys(), std::vector<int>{'a'});
}

class ReplayFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The runner takes its base from the current folder, so the tests move into one of their own.
    // The process id keeps test processes running side by side apart.
    old = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / ("replay-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    // The length is given because the last byte is 0 and would end the literal.
    std::ofstream("four.bin", std::ios::binary) << std::string("\x4B\x26\xFF\x00", 4);
  }
  void TearDown() override {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path old, dir;
};

// Draws a word per language at row 2; each key draws the next screen. How
// the two differ is the case's: other characters, or another colour.
enum class Differs { characters, colour };
Differs differs = Differs::characters;
int languageProgram() {
  bool english = language() == Language::english;
  std::string word = english ? "Yes" : "Jaa";
  int colour = differs == Differs::colour && english ? 14 : 15;
  fillRect(modeReplace, 0, 0, 0, 799, 599);
  for (int screen = 0;; ++screen) {
    drawText(modeReplace, colour, 0, word + std::to_string(screen), 16, 28);
    std::ofstream(dosHostPath("C:\\WRITTEN.TXT"), std::ios::app) << word;  // each run on its own drive C:
    int key;
    while ((key = pollKey()) == keyNone) {
    }
    if (key == keyEsc) return 0;
    if (upperKey(key) == yesKey()) drawText(modeReplace, 15, 4, "ja", 16, 56);  // a box of its own
  }
}

int runInLanguage(std::string_view script, Language language) {
  ReplaySetup setup;
  setup.program = languageProgram;
  setup.language = language;
  CapturedOutput captured(STDERR_FILENO);
  int status = runReplayScript(script, setup, "t.swr");
  lastError = captured.text();
  return status;
}

// expect layout runs the script in the other language first, in a copy of
// the folders, and compares cell by cell: characters may differ, colours
// and places may not; key YES is each language's yes key.
TEST_F(ReplayFiles, LayoutAgainstTheOtherLanguage) {
  const char* script = "expect layout\nkey ENTER\nexpect layout\nkey YES\nexpect layout\nkey ESC\nexpect layout\n";
  struct Case {
    Differs differs;
    Language language;
    int status;
  } cases[] = {
      {Differs::characters, Language::english, replayPassed}, {Differs::characters, Language::german, replayPassed},
      {Differs::colour, Language::english, replayFailed},     {Differs::colour, Language::german, replayFailed},
  };
  for (const Case& c : cases) {
    differs = c.differs;
    std::filesystem::remove("WRITTEN.TXT");
    EXPECT_EQ(runInLanguage(script, c.language), c.status) << lastError;
    if (c.status == replayFailed) {
      EXPECT_NE(lastError.find("t.swr:1: expect layout"), std::string::npos) << lastError;
    }
    std::ifstream written("WRITTEN.TXT");
    std::string words((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(words.find(c.language == Language::english ? "Jaa" : "Yes"), std::string::npos)
        << "the other language's run wrote into the script's folder";
    EXPECT_NE(words.find(c.language == Language::english ? "Yes" : "Jaa"), std::string::npos) << "drive C: is the folder";
  }
  differs = Differs::characters;
  EXPECT_EQ(runInLanguage("key ESC\nexpect layout\nexpect text 2 2 15 0 \"Yes0\"\n", Language::english), replayPassed)
      << lastError;
  // A yes key the other language does not share takes its run elsewhere.
  EXPECT_EQ(runInLanguage("key y\nexpect layout\n", Language::english), replayFailed);
}

// The other language's run copies the folders into the host's temporary
// folder; one inside them is refused rather than copied into itself.
TEST_F(ReplayFiles, LayoutRefusesATemporaryFolderInsideTheDrive) {
  const char* real = std::getenv("TMPDIR");
  std::string saved = real ? real : "";
  std::filesystem::create_directory(dir / "tmp");
  setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  int status = runInLanguage("expect layout\n", Language::english);
  if (real) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_EQ(status, replayMalformed);
  EXPECT_NE(lastError.find("the temporary folder lies inside"), std::string::npos) << lastError;
  EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "the copy's folder is removed";
}

TEST_F(ReplayFiles, FileExpectations) {
  // hex looks at the beginning alone, so two bytes of four are enough, but asking for a fifth
  // fails. A missing file is not an empty one, and a folder is no file of any size.
  struct Case {
    std::string line;
    int status;
  } cases[] = {
      {"expect file four.bin 4", replayPassed},
      {"expect file four.bin 3", replayFailed},
      {"expect file four.bin hex 4B 26", replayPassed},
      {"expect file four.bin hex 4b 26 ff 00", replayPassed},
      {"expect file four.bin hex 4B 26 FF 00 00", replayFailed},  // longer than the file
      {"expect file four.bin hex 4B 27", replayFailed},
      {"expect file missing.bin 0", replayFailed},
      {"expect file missing.bin hex 00", replayFailed},
      {"expect nofile missing.bin", replayPassed},
      {"expect nofile four.bin", replayFailed},
      {"expect file . 0", replayFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line + "\n"), c.status) << c.line << "\n" << lastError;
}

// The snapshot holds the framebuffer's colour indices and the palette,
// widened as the window and the converter widen it.
TEST_F(ReplayFiles, SnapWritesTheScreen) {
  ASSERT_EQ(run("snap shot.png\nkey ESC\n", drawingProgram), replayPassed) << lastError;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "shot.png"));
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 600u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  std::vector<uint8_t> colours(PNG_IMAGE_COLORMAP_SIZE(image));
  // A row stride of 0 means rows without gaps, which the comparison with the framebuffer needs.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, colours.data()));
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), framebuffer()));
  // (15, 15) lies in the rectangle drawingProgram fills, so the picture compared above is not
  // merely blank.
  EXPECT_EQ(pixels[15 * 800 + 15], 3);
  ASSERT_EQ(image.format, PNG_FORMAT_RGB_COLORMAP);
  ASSERT_EQ(image.colormap_entries, 256u);
  for (int c = 0; c < 256; ++c) {
    PaletteEntry p = readPaletteEntry(c);
    EXPECT_EQ(colours[3 * c], widenComponent(p.red)) << c;
    EXPECT_EQ(colours[3 * c + 1], widenComponent(p.green)) << c;
    EXPECT_EQ(colours[3 * c + 2], widenComponent(p.blue)) << c;
  }
  // 11 * 255 / 63 is about 44.5, rounded up; repeating the top bits would give 44.
  EXPECT_EQ(colours[3 * 19], 45) << "grey 11 of 63";
  EXPECT_EQ(run("snap no-such-folder/shot.png\n", drawingProgram), replayMalformed);
  // An existing regular file is replaced, so its first bytes must become the PNG signature.
  std::ofstream("shot.png") << "old";
  ASSERT_EQ(run("snap shot.png\nkey ESC\n", drawingProgram), replayPassed) << lastError;
  std::string signature(8, ' ');
  std::ifstream("shot.png", std::ios::binary).read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A snapshot is written as the converter writes: only a regular file is
// replaced, nothing blocks, and a refusal creates nothing.
TEST_F(ReplayFiles, SnapRefusesWhatIsNoFileToWrite) {
  // Opening a pipe for writing blocks while nobody reads, so a snap that simply opened it would
  // hang the test.
  ASSERT_EQ(mkfifo("fifo.png", 0600), 0);
  // The NUL is added as a string of length 1, because a literal would end at it.
  struct Case {
    std::string script, message;
  } cases[] = {
      {"snap fifo.png\n", "/fifo.png: not a regular file, not replaced\n"},
      {"snap cut" + std::string(1, '\0') + ".png\n", "/cut\\x00.png: a name with a NUL byte\n"},
      {"snap no-such-folder/shot.png\n", "/no-such-folder/shot.png: cannot create: No such file or directory\n"},
      {"snap four.bin/shot.png\n", "/four.bin/shot.png: cannot replace: Not a directory\n"},
  };
  // Taken after the pipe is made; equal lists later mean no half-written file was left either.
  std::vector<std::string> before = namesIn(".");
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script + "key ESC\n", drawingProgram), replayMalformed) << c.message;
    EXPECT_NE(lastError.find(c.message), std::string::npos) << lastError;
    EXPECT_EQ(lastError.find('\0'), std::string::npos) << lastError;
    EXPECT_EQ(namesIn("."), before) << c.message;
  }
}

// The real program, run from start-up several times in one process.
TEST(ReplayProgram, RunsFromStartUpEachTime) {
  ReplaySetup setup;
  const char* script = "expect text 6 2 7 0 \"Hauptmenü:\"\nexpect state currentSlot 1\nkey F3 b\n";
  // The second round must find the main menu and slot 1 again, although the first was cut off in
  // the middle.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(runReplayScript(script, setup), replayPassed);  // ends in the editor
  CapturedOutput titleLine(STDOUT_FILENO);
  EXPECT_EQ(runReplayScript("expect state currentSlot 1\nkey ESC\nexpect ended 0\n", setup), replayPassed);
}

TEST(ReplayProgram, NoDisplayEndsWithStatusOne) {
  setDisplayAvailable(false);
  CapturedOutput captured(STDERR_FILENO);
  // The program's status 1 is what the script expects, so the replay itself passes with 0.
  int status = runReplayScript("expect ended 1\n");
  std::string err = captured.text();
  setDisplayAvailable(true);
  EXPECT_EQ(status, replayPassed);
  EXPECT_NE(err.find("VGA Karte nicht identifizierbar."), std::string::npos) << err;
}

TEST(ReplayOptions, CommandLine) {
  CapturedOutput messages(STDERR_FILENO);
  EXPECT_EQ(runReplay({}), replayMalformed);
  EXPECT_EQ(runReplay({"--frobnicate", "x.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"--env", "NOVALUE", "x.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"--drive", "B=/tmp", "x.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"a.swr", "b.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"/no/such/script.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"--lang", "fr", "x.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"--lang=", "x.swr"}), replayMalformed);
  EXPECT_EQ(runReplay({"--speed", "2", "x.swr"}), replayMalformed);  // only with --window
  EXPECT_EQ(runReplay({"--window", "x.swr"}), replayMalformed);      // no window given
}

// --lang chooses; without it German, whatever the locale says.
TEST(ReplayOptions, LanguageIsTheOptionsNeverTheLocale) {
  const char* real = std::getenv("LANG");
  std::string saved = real ? real : "";
  setenv("LANG", "en_US.UTF-8", 1);
  ReplaySetup setup;
  const char* german = "expect text 6 2 7 0 \"Hauptmenü:\"\n";
  const char* english = "expect text 6 2 7 0 \"Main menu:\"\nkey ESC\nexpect ended 0\n";
  EXPECT_EQ(runReplayScript(german, setup), replayPassed);
  setup.language = Language::english;
  CapturedOutput titleLine(STDOUT_FILENO);
  EXPECT_EQ(runReplayScript(english, setup), replayPassed);
  setup.language = Language::german;
  EXPECT_EQ(runReplayScript(german, setup), replayPassed);
  if (real) setenv("LANG", saved.c_str(), 1); else unsetenv("LANG");
}

// --window shows the run; the run is the same. A window that cannot open is refused.
bool windowOpened = false, windowClosed = false;
double windowSpeed = 0;
bool openWindowStub(double speed) {
  windowSpeed = speed;
  return windowOpened = true;
}
void closeWindowStub() { windowClosed = true; }
bool noWindow(double) { return false; }

TEST_F(ReplayFiles, WindowOptions) {
  std::ofstream("menu.swr") << "expect text 6 2 7 0 \"Hauptmenü:\"\n";
  CapturedOutput messages(STDERR_FILENO);
  ReplayWindow stub{openWindowStub, closeWindowStub};
  EXPECT_EQ(runReplay({"--window", "--speed", "2.5", "menu.swr"}, &stub), replayPassed);
  EXPECT_TRUE(windowOpened && windowClosed);
  EXPECT_EQ(windowSpeed, 2.5);
  windowOpened = windowClosed = false;
  EXPECT_EQ(runReplay({"menu.swr"}, &stub), replayPassed);
  EXPECT_FALSE(windowOpened);
  for (const char* speed : {"0", "-1", "1001", "x", ""})
    EXPECT_EQ(runReplay({"--window", "--speed", speed, "menu.swr"}, &stub), replayMalformed) << speed;
  ReplayWindow none{noWindow, closeWindowStub};
  EXPECT_EQ(runReplay({"--window", "menu.swr"}, &none), replayMalformed);
}

TEST_F(ReplayFiles, HashPrintsTheLastScreensHash) {
  std::ofstream("menu.swr") << "expect text 6 2 7 0 \"Hauptmenü:\"\n";
  CapturedOutput out(STDOUT_FILENO);
  EXPECT_EQ(runReplay({"--hash", "menu.swr"}), replayPassed);
  std::string printed = out.text();
  EXPECT_EQ(printed, screenHash() + "\n");
  std::ofstream("check.swr") << "expect screen " << screenHash() << "\n";
  EXPECT_EQ(runReplay({"check.swr"}), replayPassed);
}

std::string seenTemp, seenHome, seenHostTemp;
int environmentProgram() {
  // Read before the first poll, because an empty script unwinds the program there.
  seenTemp = environmentValue("TEMP");
  seenHome = environmentValue("HOME");
  seenHostTemp = environmentValue("TMPDIR");
  return pollingProgram();
}

TEST(ReplayOptions, EnvironmentIsOnlyWhatTheScriptSays) {
  ReplaySetup setup;
  setup.program = environmentProgram;
  setup.environment["TEMP"] = "C:\\TMP";
  EXPECT_EQ(runReplayScript("", setup), replayPassed);
  EXPECT_EQ(seenTemp, "C:\\TMP");
  // HOME is not in the setup, so the host's value must not show through.
  EXPECT_EQ(seenHome, "");
}

// The list files go where the machine keeps temporary files, unless the
// setup says otherwise; with no TMPDIR at all the system falls back itself.
TEST(ReplayOptions, TheHostsTemporaryFolderIsTheMachines) {
  const char* real = std::getenv("TMPDIR");
  // Copied, because changing the environment may invalidate the pointer.
  std::string saved = real ? real : "";
  ReplaySetup setup;
  setup.program = environmentProgram;
  setenv("TMPDIR", "/machine/tmp", 1);
  EXPECT_EQ(runReplayScript("", setup), replayPassed);
  EXPECT_EQ(seenHostTemp, "/machine/tmp");
  setup.environment["TMPDIR"] = "/named/tmp";
  EXPECT_EQ(runReplayScript("", setup), replayPassed);
  EXPECT_EQ(seenHostTemp, "/named/tmp");
  unsetenv("TMPDIR");
  setup.environment.clear();
  EXPECT_EQ(runReplayScript("", setup), replayPassed);
  EXPECT_EQ(seenHostTemp, "");
  // If it was not set at the start, the unset above is already the old condition.
  if (real) setenv("TMPDIR", saved.c_str(), 1);
}
}  // namespace

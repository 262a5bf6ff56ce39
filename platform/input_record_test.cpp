#include "platform/input_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/ending.h"
#include "platform/fatal_test_key.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/sha256.h"

namespace {
std::string sunk;

void toSink(std::string_view text) { sunk += text; }

// Each test starts a recording at clock 0 with a sink.
struct Recording : testing::Test {
  void SetUp() override {
    resetHeadless();
    resetKeyboard();
    sunk.clear();
    startInputRecord(toSink);
  }
  void TearDown() override { resetInputRecord(); }
  static void at(int64_t ms) { recordWaitPoint(ms * 1000 + 700); }
};

TEST_F(Recording, KeysShiftAndTimesAsTheReplayReadsThem) {
  recordHeadLine("spritewerk 1.0");
  at(5);
  recordPoll('a', false);
  recordPoll(keyNone, false);  // a poll that found the next key queued
  recordPoll(keyEnter, false);
  at(7);
  recordPoll(keyNone, true);   // Shift down seen by a poll without a key
  recordPoll('A', true);
  recordPoll(keyShiftF1, true);
  recordPoll(keyShiftTab, true);
  recordPoll(keyF1 + 1, true);  // a plain F2 while Shift shows down: Shift up first
  at(9);
  recordPoll(0x84, false);
  recordPoll(1, false);
  // Keys taken with no wait point between them are one line, as they were
  // queued together; the sink's last line waits for its end.
  std::string want =
      "# spritewerk 1.0\n"
      "at 5\nkey a ENTER\n"
      "at 7\nshift down\nkey A F1 SHIFT+TAB\nshift up\nkey F2\n"
      "at 9\nkey ä CTRL+A\n";
  EXPECT_EQ(sunk + "\n", want);
  EXPECT_EQ(recordedScript(), want);
}

// The answer to the close question is the close line's; keys that are no
// answer are not written, nor is a close that no question follows.
TEST_F(Recording, CloseButtonWithItsAnswer) {
  at(3);
  recordCloseButton();
  at(4);
  recordPoll('x', false);
  recordPoll('n', false);
  at(4);
  recordPoll('b', false);
  at(8);
  recordCloseButton();
  recordEnd(0);
  std::string script = recordedScript();
  EXPECT_EQ(script, "at 3\nclose no\nat 4\nkey b\nat 8\nclose yes\nexpect screen " + screenHash() +
                        "\nexpect ended 0\n");
  EXPECT_EQ(sunk, script);
}

// A file read is a comment line, also between keys queued together.
TEST_F(Recording, FilesReadAreComments) {
  const uint8_t bytes[] = {'a', 'b', 'c'};
  recordPoll('a', false);
  recordFileRead("C:\\SUB\\A.KEL", bytes);
  recordPoll('b', false);
  std::string sha = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(sunk, "at 0\nkey a\n# read C:\\SUB\\A.KEL, 3 bytes, SHA-256 " + sha + "\nkey b");
}

// Memory keeps the last events only; the sink got every one.
TEST_F(Recording, MemoryKeepsTheLastEvents) {
  recordHeadLine("head");
  for (size_t i = 0; i < maxRecordedEvents + 2; ++i) {
    at(static_cast<int64_t>(i));
    recordPoll(i % 2 ? 'b' : 'a', false);
  }
  std::string script = recordedScript();
  EXPECT_TRUE(script.starts_with("# head\nat 2\nkey a\nat 3\nkey b\n")) << script.substr(0, 60);
  EXPECT_TRUE(sunk.starts_with("# head\nat 0\nkey a\nat 1\nkey b\nat 2\n"));
  EXPECT_TRUE((sunk + "\n").ends_with(script.substr(script.size() - 40)));
}

TEST(InputRecord, NothingWhileNotStarted) {
  resetInputRecord();
  recordHeadLine("head");
  recordPoll('a', true);
  recordEnd(0);
  EXPECT_FALSE(inputRecorded());
  EXPECT_EQ(recordedScript(), "");
}

// Input is written at the program's last wait point: an idle wait's end,
// or the retrace a wait sleeps to, also for what comes during the sleep.
TEST_F(Recording, TimesAreThoseOfTheLastWaitPoint) {
  recordWaitPoint(0);
  waitRetrace(1);  // to 16.666 ms, whenever the sleep really ended
  recordPoll('a', false);
  queueKey('b');
  backendSleepUntil(40500);
  pollKey();  // the key was there at once: no wait
  EXPECT_FALSE(keyWaiting(backendMicros() + 1000));  // one empty poll: its wait ends at 41.5 ms
  queueKey('c');
  pollKey();
  queueClose(false);
  waitRetrace(1);  // the close comes while it sleeps to 50 ms
  recordPoll('n', false);
  EXPECT_EQ(sunk, "at 16\nkey a b\nat 41\nkey c\nat 50\nclose no\n");
}

// The key path reports what a poll took and the fatal test key, which never
// reaches the queue, on a line of its own.
TEST_F(Recording, TheKeyPathReportsItsKeys) {
  queueKey('q');
  pollKey();
  setenv("SPRITEWERK_TEST_FATAL_KEY", "F9", 1);
  watchForFatalTestKey();
  setErrorTrap([](int number) { throw InternalError{number}; });
  queueKey(keyF1 + 8);
  EXPECT_THROW(pollKey(), InternalError);
  setErrorTrap(nullptr);
  setKeyWatcher(nullptr);
  unsetenv("SPRITEWERK_TEST_FATAL_KEY");
  EXPECT_EQ(sunk, "at 0\nkey q\nkey F9");
}
}  // namespace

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

void queued(std::initializer_list<int> keys) {
  for (int key : keys) recordKeyQueued(key);
}

TEST_F(Recording, KeysShiftAndTimesAsTheReplayReadsThem) {
  recordHeadLine("spritewerk 1.0");
  at(5);
  queued({'a', keyEnter});
  at(7);
  recordShiftRead(true);
  queued({'A', keyShiftF1, keyShiftTab});
  queued({keyF1 + 1});  // a plain F2 while Shift shows down: Shift up for it
  recordShiftRead(true);
  at(9);
  queued({0x84, 1});
  // Keys queued with no wait point between them are one line, as the replay
  // queues them together; the sink's last line waits for its end.
  std::string want =
      "# spritewerk 1.0\n"
      "at 5\nkey a ENTER\n"
      "at 7\nshift down\nkey A SHIFT+F1 SHIFT+TAB\nshift up\nkey F2\nshift down\n"
      "at 9\nkey ä CTRL+A\n";
  EXPECT_EQ(sunk + "\n", want);
  EXPECT_EQ(recordedScript(), want);
}

// The Shift state is written as the program reads it: a change it never
// read costs the replay no pass.
TEST_F(Recording, ShiftIsWrittenAsTheProgramReadsIt) {
  at(3);
  setShiftState(true);  // pressed and let go while nothing read it
  setShiftState(false);
  EXPECT_FALSE(shiftDown());
  keyQueuePush('a');
  setShiftState(true);
  EXPECT_TRUE(shiftDown());
  EXPECT_TRUE(shiftDown());
  EXPECT_EQ(sunk, "at 3\nkey a\nshift down\n");
}

// The answer to the close question is the close line's; keys that are no
// answer are not written, nor is a close that no question follows.
TEST_F(Recording, CloseButtonWithItsAnswer) {
  at(3);
  recordCloseButton();
  at(4);
  queued({'x', 'n'});
  at(4);
  queued({'b'});
  at(8);
  recordCloseButton();
  recordEnd(0);
  std::string script = recordedScript();
  EXPECT_EQ(script, "at 3\nclose no\nat 4\nkey b\nat 8\nclose yes\nexpect screen " + screenHash() +
                        "\nexpect ended 0\n");
  EXPECT_EQ(sunk, script);
}

// A program that waited after its last input ends in the replay only once
// those waits are passed: the end's expectations wait for a time past the
// last one. After a close, the replay's question is answered at once.
TEST_F(Recording, TheEndWaitsForTheProgramsLastWaits) {
  at(3);
  queued({keyEsc});
  at(20);
  at(36);
  recordEnd(0);
  EXPECT_EQ(sunk, "at 3\nkey ESC\nat 37\nexpect screen " + screenHash() + "\nexpect ended 0\n");
  resetInputRecord();
  sunk.clear();
  startInputRecord(toSink);
  at(3);
  recordCloseButton();
  at(20);  // the question waits for its answer
  queued({'j'});
  recordEnd(0);
  EXPECT_EQ(sunk, "at 3\nclose yes\nexpect screen " + screenHash() + "\nexpect ended 0\n");
}

// A file read is a comment line, also between keys queued together.
TEST_F(Recording, FilesReadAreComments) {
  const uint8_t bytes[] = {'a', 'b', 'c'};
  queued({'a'});
  recordFileRead("C:\\SUB\\A.KEL", bytes);
  queued({'b'});
  std::string sha = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(sunk, "at 0\nkey a\n# read C:\\SUB\\A.KEL, 3 bytes, SHA-256 " + sha + "\nkey b");
}

// Memory keeps the last events only; the sink got every one.
TEST_F(Recording, MemoryKeepsTheLastEvents) {
  recordHeadLine("head");
  for (size_t i = 0; i < maxRecordedEvents + 2; ++i) {
    at(static_cast<int64_t>(i));
    queued({i % 2 ? 'b' : 'a'});
  }
  std::string script = recordedScript();
  EXPECT_TRUE(script.starts_with("# head\nat 2\nkey a\nat 3\nkey b\n")) << script.substr(0, 60);
  EXPECT_TRUE(sunk.starts_with("# head\nat 0\nkey a\nat 1\nkey b\nat 2\n"));
  EXPECT_TRUE((sunk + "\n").ends_with(script.substr(script.size() - 40)));
}

TEST(InputRecord, NothingWhileNotStarted) {
  resetInputRecord();
  recordHeadLine("head");
  queued({'a'});
  recordShiftRead(true);
  recordEnd(0);
  EXPECT_FALSE(inputRecorded());
  EXPECT_EQ(recordedScript(), "");
}

// Input is written at the program's last wait point: an idle wait's end,
// or the retrace a wait sleeps to, also for what comes during the sleep.
TEST_F(Recording, TimesAreThoseOfTheLastWaitPoint) {
  recordWaitPoint(0);
  queueKey('a');
  waitRetrace(1);  // to 16.666 ms, whenever the sleep really ended
  queueKey('b');
  backendSleepUntil(40500);
  pollKey();
  pollKey();  // the key was there at once: no wait
  EXPECT_FALSE(keyWaiting(backendMicros() + 1000));  // one empty poll: its wait ends at 41.5 ms
  queueKey('c');
  pollKey();
  queueClose(false);
  waitRetrace(1);  // the close comes while it sleeps to 50 ms
  keyQueuePush('n');  // the question's answer
  EXPECT_EQ(sunk, "at 16\nkey a b\nat 41\nkey c\nat 50\nclose no\n");
}

// A key is written when it is queued, not when the program takes it: one
// that came while another waited ends a timed wait for a key in the replay
// as it did in the window.
TEST_F(Recording, KeysAreWrittenWhenQueued) {
  recordWaitPoint(0);
  queueKey('a');
  waitRetrace(1);
  queueKey('b');
  waitRetrace(1);
  EXPECT_EQ(pollKey(), 'a');
  EXPECT_EQ(pollKey(), 'b');
  EXPECT_EQ(sunk, "at 16\nkey a\nat 33\nkey b");
}

// The key path reports what its pumps queued and the fatal test key, which
// never reaches the queue, on a line of its own.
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

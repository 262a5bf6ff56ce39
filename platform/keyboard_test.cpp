#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/ending.h"
#include "platform/headless/headless.h"

namespace {
// Lives at namespace scope so that the captureless lambda given to setUnsavedQuery can read it.
bool unsaved = false;

// The title follows the unsaved changes at every poll, and is set only
// when it changes.
TEST(WindowTitle, ShowsUnsavedChanges) {
  resetHeadless();
  resetKeyboard();
  setUnsavedQuery([] { return unsaved; });
  unsaved = false;
  pollKey();
  EXPECT_EQ(shownTitle(), "Spritewerk");
  unsaved = true;
  EXPECT_EQ(shownTitle(), "Spritewerk") << "before the next poll";
  keyWaiting(backendMicros() + 1);
  EXPECT_EQ(shownTitle(), "*Spritewerk");
  unsaved = false;
  pollKey();
  EXPECT_EQ(shownTitle(), "Spritewerk");
  resetKeyboard();
}

// Empties the queue: polls until keyNone, so a second call sees only keys pushed since.
std::vector<int> queuedKeys() {
  std::vector<int> keys;
  for (int key = pollKey(); key != keyNone; key = pollKey()) keys.push_back(key);
  return keys;
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHeadless();
    resetKeyboard();
  }
  void TearDown() override {
    setKeyWatcher(nullptr);
    setErrorTrap(nullptr);
  }
};

// What a backend's text input becomes: CP437 codes, a question mark only
// where one was typed.
TEST_F(Keyboard, TypedTextQueuesItsCp437Codes) {
  keyQueuePushText("aÄß?€~");
  EXPECT_EQ(queuedKeys(), (std::vector<int>{'a', 0x8E, 0xE1, '?', '~'}));
}

struct Trapped {
  int number;
};

// As main's fatal test key uses it: an error it reports keeps the key out.
TEST_F(Keyboard, TheKeyWatcherSeesEachKeyBeforeItIsQueued) {
  setErrorTrap([](int number) { throw Trapped{number}; });
  setKeyWatcher([](int key) {
    if (key == keyF10) reportError(errorIndexRange);
  });
  keyQueuePush(keyF1);
  try {
    keyQueuePush(keyF10);
    FAIL() << "F10 was queued";
  } catch (const Trapped& t) {
    EXPECT_EQ(t.number, errorIndexRange);
  }
  EXPECT_EQ(queuedKeys(), std::vector<int>{keyF1});
  resetKeyboard();
  EXPECT_THROW(keyQueuePush(keyF10), Trapped) << "start-up keeps what main set";
  setKeyWatcher(nullptr);
  keyQueuePush(keyF10);
  EXPECT_EQ(queuedKeys(), std::vector<int>{keyF10}) << "no watcher: every key queued";
}
}  // namespace

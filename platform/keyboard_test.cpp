#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {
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
}  // namespace

#include "platform/fatal_test_key.h"

#include <cstdlib>
#include <string_view>

#include "platform/ending.h"
#include "platform/input_record.h"
#include "platform/keyboard.h"
#include "platform/keys.h"

namespace {
int testKey = keyNone;

// The key never reaches the queue: a recording gets it here.
void reportOnTestKey(int key) {
  if (key != testKey) return;
  recordFatalKey(key);
  reportError(errorIndexRange);
}

// keyNone when the variable names none of F1..F10.
int fatalTestKey() {
  const char* value = std::getenv("SPRITEWERK_TEST_FATAL_KEY");
  std::string_view name = value ? value : "";
  int n = name.size() >= 2 && name[0] == 'F' ? std::atoi(value + 1) : 0;
  return n >= 1 && n <= 10 ? keyF1 + n - 1 : keyNone;
}
}  // namespace

void watchForFatalTestKey() {
  testKey = fatalTestKey();
  if (testKey != keyNone) setKeyWatcher(reportOnTestKey);
}

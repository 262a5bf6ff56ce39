/*
 * Reads the number after F with atoi: F9 gives keyF1 + 8, F11 or FX gives keyNone.
 */
#include "main/fatal_test_key.h"

#include <cstdlib>
#include <string_view>

#include "platform/keys.h"

int fatalTestKey() {
  const char* value = std::getenv("SPRITEWERK_TEST_FATAL_KEY");
  std::string_view name = value ? value : "";
  int n = name.size() >= 2 && name[0] == 'F' ? std::atoi(value + 1) : 0;
  return n >= 1 && n <= 10 ? keyF1 + n - 1 : keyNone;
}

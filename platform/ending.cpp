/*
 * Hands platform error numbers to one installed trap, or drops them.
 */
#include "platform/ending.h"

namespace {
void (*errorTrapHandler)(int) = nullptr;
}

void setErrorTrap(void (*trap)(int number)) { errorTrapHandler = trap; }

void reportError(int number) {
  if (errorTrapHandler) errorTrapHandler(number);
}

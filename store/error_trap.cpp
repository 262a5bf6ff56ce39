/*
 * Stores the number before any throw, so lastError survives the unwinding.
 */
#include "store/error_trap.h"

#include "platform/ending.h"
#include "store/state.h"

void errorTrap(int number) {
  state.lastError = static_cast<int16_t>(number);
  if (number <= errorInternal) throw InternalError{number};
}

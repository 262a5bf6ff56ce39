/*
 * Shared code reads the backend's clock here, unchanged and in microseconds.
 */
#include "platform/clock.h"

#include "platform/backend.h"

int64_t timerMicros() { return backendMicros(); }

#include "platform/clock.h"

#include "platform/backend.h"

int64_t timerMicros() { return backendMicros(); }

double timerSeconds() { return static_cast<double>(backendMicros()) / 1e6; }

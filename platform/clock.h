#pragma once
// The system timer: the monotonic clock since start-up (virtual in replay).
#include <cstdint>

int64_t timerMicros();

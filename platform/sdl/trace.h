#pragma once
// A timing log for bench/run, off unless SPRITEWERK_TRACE_PRESENT names a
// file: the window opened and mapped, each present and repaint, each retrace
// sleep, each wake from waiting for input, the first wait. One line per event: "EVENT NS CPU SPENT VALUE POLLS" - the
// monotonic clock and the process's CPU time at its end, the CPU time the
// event took (all in nanoseconds), a value - the framebuffer pixels drawn,
// or when a sleep was called - and the number of polls so far that found
// no key.
#include <cstdint>

void traceOpen();
// The process's CPU time, where an event begins; 0 when not tracing.
int64_t traceBegin();
// The monotonic clock in nanoseconds; 0 when not tracing.
int64_t traceNow();
void traceEvent(const char* event, int64_t begun, int64_t value);
// Counts a poll that found no key; the first is logged as "wait".
void traceEmptyPoll();

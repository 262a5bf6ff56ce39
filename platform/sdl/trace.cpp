/*
 * Appends one line per event to a log file that stays closed unless the environment names one. A
 * caller takes traceBegin before the work and hands it to traceEvent after, which logs the
 * difference in CPU time.
 */
#include "platform/sdl/trace.h"

#include <time.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {
FILE* traceFile = nullptr;
int64_t emptyPolls = 0;

int64_t nanos(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

void traceOpen() {
  const char* path = std::getenv("SPRITEWERK_TRACE_PRESENT");
  if (traceFile || !path || !*path) return;
  traceFile = std::fopen(path, "w");
  traceEvent("open", traceBegin(), 0);
}

int64_t traceBegin() { return traceFile ? nanos(CLOCK_PROCESS_CPUTIME_ID) : 0; }

int64_t traceNow() { return traceFile ? nanos(CLOCK_MONOTONIC) : 0; }

void traceEvent(const char* event, int64_t begun, int64_t value) {
  if (!traceFile) return;
  // Read once, before formatting, so the line's own cost is not counted in the event.
  int64_t cpu = nanos(CLOCK_PROCESS_CPUTIME_ID);
  std::fprintf(traceFile, "%s %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 "\n", event,
               nanos(CLOCK_MONOTONIC), cpu, cpu - begun, value, emptyPolls);
  // Flushed per line, so the log survives a killed process.
  std::fflush(traceFile);
}

void traceEmptyPoll() {
  if (++emptyPolls == 1) traceEvent("wait", traceBegin(), 0);
}

// The SDL2 backend's entry points; the window and the input have their own files.
#include "platform/backend.h"

#include <SDL.h>
#include <poll.h>
#include <time.h>

#include <cerrno>
#include <string>

#include "platform/sdl/connection.h"
#include "platform/sdl/input.h"
#include "platform/sdl/trace.h"
#include "platform/sdl/window.h"

namespace {
int64_t originNanos = -1;

int64_t monotonicNanos() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The last stretch of a sleep, to the microsecond.
void sleepPreciselyUntil(int64_t micros) {
  int64_t at = originNanos + micros * 1000;
  timespec t{static_cast<time_t>(at / 1000000000), static_cast<long>(at % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

// Under X11 the backend waits on the connection itself: SDL reads the whole
// connection at every pump, a handful of system calls, and pumps three
// times inside each SDL_WaitEventTimeout.
int connection = -1;
int64_t lastPump = 0;              // when SDL last read the connection
bool unread = true;                // we drew or asked since, which may have read events in passing

// SDL reads the connection at most once a millisecond, and whenever we drew
// or asked anything since: a loop that polls without waiting sees a key at
// most a millisecond late, and a wait looks at the connection itself. The
// millisecond also turns a signal into SDL's quit event.
bool pumpNeeded() { return connection < 0 || unread || backendMicros() - lastPump >= 1000; }

// Whether any event came.
bool pump() {
  if (!pumpNeeded()) return false;
  bool any = pumpEvents(unread);
  lastPump = backendMicros();
  return any;
}

// Until input comes, a signal or the time has passed.
void waitForInput(int64_t micros) {
  if (connection < 0) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>((micros + 999) / 1000));
  } else if (!(unread && pump())) {
    pollfd p{connection, POLLIN, 0};
    timespec t{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000 * 1000)};
    ppoll(&p, 1, &t, nullptr);
    traceEvent("woke", traceBegin(), 0);
  }
  unread = true;
}

void sleepUntil(int64_t micros) {
  for (;;) {
    pump();
    int64_t left = micros - backendMicros();
    if (left <= 0) return;
    if (left <= 2000) break;
    waitForInput(left - 1000);
  }
  sleepPreciselyUntil(micros);
  pump();
}
}  // namespace

bool backendOpenDisplay() {
  if (originNanos < 0) originNanos = monotonicNanos();
  if (!openWindow()) return false;
  connection = displayConnection(sdlWindow());
  unread = true;
  return true;
}

void backendCloseDisplay() {
  closeWindow();
  connection = -1;
}

void backendPresent(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed) {
  presentRects(frame, inks, changed);
  unread = true;
}

void backendPumpInput() { pump(); }

void backendIdle(int64_t waitMicros) {
  traceEmptyPoll();
  if (waitMicros > 0) waitForInput(waitMicros);
}

void backendSleepUntil(int64_t micros) {
  int64_t begun = traceBegin(), called = traceNow();
  sleepUntil(micros);
  traceEvent("sleep", begun, called);
}

int64_t backendMicros() {
  if (originNanos < 0) originNanos = monotonicNanos();
  return (monotonicNanos() - originNanos) / 1000;
}

void backendSetTitle(std::string_view title) { setWindowTitle(std::string(title)); }

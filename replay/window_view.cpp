#include "replay/window_view.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/headless/headless.h"
#include "platform/sdl/viewer.h"

namespace {
double speed = 1;
int64_t startNanos = 0;

int64_t monotonicNanos() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Waits until the real clock catches up with the virtual one, at most 10 ms
// at a time so that the window stays painted.
void holdToClock(int64_t micros) {
  int64_t due = startNanos + static_cast<int64_t>(static_cast<double>(micros) * 1000 / speed);
  for (int64_t now = monotonicNanos(); now < due; now = monotonicNanos()) {
    keepViewerPainted();
    timespec t{0, static_cast<long>(std::min<int64_t>(due - now, 10000000))};
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
  }
  keepViewerPainted();
}

const HeadlessWatcher watcher = {showOnViewer, holdToClock};

bool open(double timesFaster) {
  speed = timesFaster;
  if (!openViewer("Spritewerk (replay)")) return false;
  startNanos = monotonicNanos();
  setHeadlessWatcher(&watcher);
  return true;
}

void close() {
  setHeadlessWatcher(nullptr);
  closeViewer();
}
}  // namespace

const ReplayWindow replayWindow = {open, close};

#include "replay/window_view.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/sdl/viewer.h"

namespace {
using Clock = std::chrono::steady_clock;
double speed = 1;
Clock::time_point start;

// Waits until the real clock catches up with the virtual one, at most 10 ms
// at a time so that the window stays painted.
void holdToClock(int64_t micros) {
  Clock::time_point due = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double, std::micro>(static_cast<double>(micros) / speed));
  for (Clock::time_point now = Clock::now(); now < due; now = Clock::now()) {
    keepViewerPainted();
    std::this_thread::sleep_for(std::min<Clock::duration>(due - now, std::chrono::milliseconds(10)));
  }
  keepViewerPainted();
}

const HeadlessWatcher watcher = {showOnViewer, holdToClock};

bool open(double timesFaster) {
  speed = timesFaster;
  if (!openViewer("Spritewerk (replay)")) return false;
  start = Clock::now();
  setHeadlessWatcher(&watcher);
  return true;
}

void close() {
  setHeadlessWatcher(nullptr);
  closeViewer();
}
}  // namespace

const ReplayWindow replayWindow = {open, close};

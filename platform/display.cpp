#include "platform/display.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace {
constexpr size_t maxRects = 16;
std::vector<DirtyRect> pending;
bool changedSincePoll = false;
bool keyAwaitsUpdate = true;  // a key was read (or the program started) since the last poll
bool retraceSincePoll = false;  // the loop paces itself by waitRetrace
int64_t nextRetrace = 1;      // index of the first retrace start not yet presented

// Rectangles with at most this many pixels between them are presented as
// one: the cell rows of a redrawn view, with the unchanged grid lines
// between them, stay one rectangle instead of reaching the maximum, which
// would unite them with everything else that changed.
constexpr int gap = 4;

bool near(const DirtyRect& a, const DirtyRect& b) {
  const int reach = gap + 1;
  return a.x1 <= b.x2 + reach && b.x1 <= a.x2 + reach && a.y1 <= b.y2 + reach && b.y1 <= a.y2 + reach;
}

DirtyRect unite(const DirtyRect& a, const DirtyRect& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}
}  // namespace

int64_t retraceStart(int64_t k) { return k * 1000000 / 60; }

// The starts are rounded down to the microsecond, so the plain quotient
// may name one that has already begun.
int64_t firstRetraceAfter(int64_t micros) {
  int64_t k = micros * 60 / 1000000;
  while (retraceStart(k) <= micros) ++k;
  return k;
}

void displayMarkChanged(int x1, int y1, int x2, int y2) {
  changedSincePoll = true;
  DirtyRect rect{x1, y1, x2, y2};
  for (DirtyRect& r : pending) {
    if (near(r, rect)) {
      r = unite(r, rect);
      return;
    }
  }
  if (pending.size() < maxRects) {
    pending.push_back(rect);
    return;
  }
  for (const DirtyRect& r : pending) rect = unite(rect, r);
  pending.assign(1, rect);
}

void displayUpdate() {
  if (pending.empty()) return;
  backendPresent(framebuffer(), inkPlane(), pending);
  pending.clear();
}

void displayTick() {
  int64_t now = backendMicros();
  if (now < retraceStart(nextRetrace)) return;
  nextRetrace = firstRetraceAfter(now);
  displayUpdate();
}

bool displayChangedSincePoll() {
  bool changed = changedSincePoll;
  changedSincePoll = false;
  return changed;
}

void displayRetraceReached() {
  displayTick();
  keyAwaitsUpdate = false;
  retraceSincePoll = true;
}

void displayKeyRead() { keyAwaitsUpdate = true; }

int64_t displayIdlePoll(int64_t quiet) {
  bool changed = displayChangedSincePoll();
  bool paced = std::exchange(retraceSincePoll, false);
  if (keyAwaitsUpdate) displayUpdate();
  keyAwaitsUpdate = false;
  if (changed || paced) return 0;
  if (pending.empty()) return quiet;
  return std::clamp<int64_t>(retraceStart(nextRetrace) - backendMicros(), 0, quiet);
}

void resetDisplay() {
  pending.clear();
  changedSincePoll = false;
  keyAwaitsUpdate = true;
  retraceSincePoll = false;
  nextRetrace = 1;
}

#include "platform/display.h"

#include <algorithm>
#include <vector>

#include "platform/graphics.h"

namespace {
constexpr size_t maxRects = 16;
std::vector<DirtyRect> pending;
bool changedSincePoll = false;
bool keyAwaitsUpdate = true;  // a key was read (or the program started) since the last poll
int64_t nextRetrace = 1;      // index of the first retrace start not yet presented

bool touches(const DirtyRect& a, const DirtyRect& b) {
  return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1;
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
    if (touches(r, rect)) {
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
  backendPresent(framebuffer(), pending);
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
}

void displayKeyRead() { keyAwaitsUpdate = true; }

int64_t displayIdlePoll(int64_t quiet) {
  bool changed = displayChangedSincePoll();
  if (keyAwaitsUpdate) displayUpdate();
  keyAwaitsUpdate = false;
  if (changed) return 0;
  if (pending.empty()) return quiet;
  return std::clamp<int64_t>(retraceStart(nextRetrace) - backendMicros(), 0, quiet);
}

void resetDisplay() {
  pending.clear();
  changedSincePoll = false;
  keyAwaitsUpdate = true;
  nextRetrace = 1;
}

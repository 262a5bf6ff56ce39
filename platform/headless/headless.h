#pragma once
// The headless backend: nothing is shown, the clock is virtual and the
// input is what the replay runner (or a test) queues. Whoever drives the
// program is called at each of its wait points.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/backend.h"

enum class WaitPoint {
  poll,     // a poll or keyWaiting() found the key queue empty
  retrace,  // a retrace start inside waitRetrace
};

// Called at every wait point; may queue input. nullptr: nobody drives.
void setWaitHandler(void (*handler)(WaitPoint));

// Someone watching the run (spritewerk-replay --window): each present,
// and the clock after each move. nullptr: nobody.
struct HeadlessWatcher {
  void (*present)(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed);
  void (*clockMoved)(int64_t micros);
};
void setHeadlessWatcher(const HeadlessWatcher* watcher);

// A fresh run: clock 0, nothing queued, the close question answered N.
void resetHeadless();
// Whether backendOpenDisplay() succeeds (a test hook; true by default).
void setDisplayAvailable(bool available);

int64_t virtualMicros();

// The driver gives no input before this time (until the next reset). An
// empty poll moves the clock on 1 ms; while the driver is quiet, polls that
// keep asking for the same wait, having changed nothing, are taken as one:
// the clock moves at once to the first 1 ms step at which the program's
// wait ends or the driver's input comes, so a long wait costs what a short
// one does and the program sees the same times as with every step.
void noInputBefore(int64_t micros);

// Input for the next pump. A key queued during a poll's wait point keeps
// the clock from moving on for that poll.
void queueKey(int key);
void queueShift(bool down);
// The close button; the answer (J or N) is the first key the quit question
// reads, typed after the question shows.
void queueClose(bool answerYes);
// The window's title as last set ("" before).
std::string_view shownTitle();
// The rectangles of the last present (none before).
const std::vector<DirtyRect>& presentedRects();

// The headless backend's entry points: a virtual clock that moves only when
// the program waits, and scripted input.
#include "platform/headless/headless.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/language.h"

namespace {
constexpr int64_t idleMicros = 1000;

void (*waitHandler)(WaitPoint) = nullptr;
const HeadlessWatcher* watcher = nullptr;
bool displayAvailable = true;
int64_t clockMicros = 0;
int64_t quietUntil = 0;   // no input from the driver before this
int64_t lastWait = -1;       // the last empty poll: how long it might wait,
int64_t lastWaitUntil = -1;  // until when,
int64_t lastIdleEnd = -1;    // and where it left the clock

std::deque<int> pendingKeys;
bool shiftPending = false;
bool shiftValue = false;
bool closePending = false;
bool quitAnswer = false;
bool answering = false;  // the close button was pressed: the question's next pump gets the answer
std::string title;
std::vector<DirtyRect> presented;

void waitPoint(WaitPoint point) {
  if (waitHandler) waitHandler(point);
}

void clockMoved() {
  if (watcher) watcher->clockMoved(clockMicros);
}
}  // namespace

void setWaitHandler(void (*handler)(WaitPoint)) { waitHandler = handler; }

void setHeadlessWatcher(const HeadlessWatcher* w) { watcher = w; }

void resetHeadless() {
  clockMicros = 0;
  quietUntil = 0;
  lastWait = lastWaitUntil = lastIdleEnd = -1;
  pendingKeys.clear();
  shiftPending = false;
  closePending = false;
  quitAnswer = false;
  answering = false;
  title.clear();
  presented.clear();
}

void setDisplayAvailable(bool available) { displayAvailable = available; }

int64_t virtualMicros() { return clockMicros; }

void noInputBefore(int64_t micros) { quietUntil = micros; }

void queueKey(int key) { pendingKeys.push_back(key); }

void queueShift(bool down) {
  shiftPending = true;
  shiftValue = down;
}

void queueClose(bool answerYes) {
  closePending = true;
  quitAnswer = answerYes;
}

bool backendOpenDisplay() { return displayAvailable; }

void backendCloseDisplay() {}

void backendPresent(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed) {
  presented.assign(changed.begin(), changed.end());
  if (watcher) watcher->present(frame, inks, changed);
}

std::string_view shownTitle() { return title; }

const std::vector<DirtyRect>& presentedRects() { return presented; }

void backendPumpInput() {
  if (answering) {
    answering = false;
    keyQueuePush(quitAnswer ? yesKey() : 'n');
  }
  if (shiftPending) {
    shiftPending = false;
    setShiftState(shiftValue);
  }
  for (int key : pendingKeys) keyQueuePush(key);
  pendingKeys.clear();
  if (closePending) {
    closePending = false;
    answering = true;
    closeRequested();  // may end the program
    answering = false;
  }
}

// The first moment at or after micros that polls 1 ms apart from now reach.
int64_t pollTimeFrom(int64_t micros) {
  return clockMicros + (micros - clockMicros + idleMicros - 1) / idleMicros * idleMicros;
}

// Where an empty poll that may wait waitMicros leaves the clock: 1 ms on,
// as a pass of the program takes time. While the driver is quiet, a poll
// right where the last one left the clock that asks the same again moves
// on at once to where those 1 ms polls would first notice something: one
// that waits until the same moment (a timed wait for a key) to that moment
// or the driver's next input, one that waits as long again (a loop that
// only input ends) to the driver's next input.
int64_t idleEnd(int64_t waitMicros) {
  int64_t end = clockMicros + idleMicros;
  if (quietUntil <= clockMicros || waitMicros <= 0 || clockMicros != lastIdleEnd) return end;
  if (waitMicros == lastWait) return std::max(end, pollTimeFrom(quietUntil));
  if (clockMicros + waitMicros == lastWaitUntil)
    return std::max(end, pollTimeFrom(std::min(quietUntil, lastWaitUntil)));
  return end;
}

void backendIdle(int64_t waitMicros) {
  waitPoint(WaitPoint::poll);
  if (!pendingKeys.empty()) return;
  int64_t end = idleEnd(waitMicros);
  lastWait = waitMicros;
  lastWaitUntil = clockMicros + waitMicros;
  clockMicros = lastIdleEnd = end;
  clockMoved();
}

void backendSleepUntil(int64_t micros) {
  if (micros > clockMicros) clockMicros = micros;
  clockMoved();
  waitPoint(WaitPoint::retrace);
  backendPumpInput();
}

int64_t backendMicros() { return clockMicros; }

void backendSetTitle(std::string_view shown) { title = shown; }

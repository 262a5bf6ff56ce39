// The headless backend's entry points: a virtual clock that moves only when
// the program waits, and scripted input.
#include "platform/headless/headless.h"

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {
constexpr int64_t idleMicros = 1000;

void (*waitHandler)(WaitPoint) = nullptr;
bool displayAvailable = true;
int64_t clockMicros = 0;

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
}  // namespace

void setWaitHandler(void (*handler)(WaitPoint)) { waitHandler = handler; }

void resetHeadless() {
  clockMicros = 0;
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

void backendPresent(const uint8_t*, std::span<const DirtyRect> changed) { presented.assign(changed.begin(), changed.end()); }

std::string_view shownTitle() { return title; }

const std::vector<DirtyRect>& presentedRects() { return presented; }

void backendPumpInput() {
  if (answering) {
    answering = false;
    keyQueuePush(quitAnswer ? 'j' : 'n');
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

void backendIdle(int64_t) {
  waitPoint(WaitPoint::poll);
  if (pendingKeys.empty()) clockMicros += idleMicros;
}

void backendSleepUntil(int64_t micros) {
  if (micros > clockMicros) clockMicros = micros;
  waitPoint(WaitPoint::retrace);
  backendPumpInput();
}

int64_t backendMicros() { return clockMicros; }

void backendSetTitle(std::string_view shown) { title = shown; }

#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/display.h"

namespace {
std::deque<int> queue;
bool shift = false;
void (*closeHandler)() = nullptr;
void (*displayLostHandler)() = nullptr;

// How long a poll that finds no key may wait for one while the screen is
// still. A loop around pollKey() waits for nothing but keys, so it blocks
// until input comes (the backend wakes at once for it); the limit only
// bounds the wait. A loop around keyWaiting() is timing something (the
// pass pause), so it looks again after about a millisecond.
constexpr int64_t keyLoopWait = 250000;
constexpr int64_t timedLoopWait = 1000;

// Pumps input; with nothing queued the backend idles (and the replay
// runner gets its turn) once, then input is pumped again.
bool keyArrived(int64_t quietWait) {
  displayTick();
  backendPumpInput();
  if (!queue.empty()) return true;
  backendIdle(displayIdlePoll(quietWait));
  backendPumpInput();
  return !queue.empty();
}
}  // namespace

int pollKey() {
  if (!keyArrived(keyLoopWait)) return keyNone;
  int key = queue.front();
  queue.pop_front();
  displayKeyRead();
  return key;
}

bool keyWaiting() { return keyArrived(timedLoopWait); }

bool shiftDown() { return shift; }

void setCloseHandler(void (*handler)()) { closeHandler = handler; }

bool askQuitQuestion() { return backendAskQuit(); }

void keyQueuePush(int key) { queue.push_back(key); }

void setShiftState(bool down) { shift = down; }

void closeRequested() {
  if (closeHandler) closeHandler();
}

void setDisplayLostHandler(void (*handler)()) { displayLostHandler = handler; }

void displayLost() {
  resetDisplay();  // nothing may be presented on the lost connection
  if (displayLostHandler) displayLostHandler();
}

void resetKeyboard() {
  queue.clear();
  shift = false;
  closeHandler = nullptr;
  displayLostHandler = nullptr;
}

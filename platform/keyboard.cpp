#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/display.h"

namespace {
std::deque<int> queue;
bool shift = false;
void (*closeHandler)() = nullptr;

// Pumps input; with nothing queued the backend idles (and the replay
// runner gets its turn) once, then input is pumped again.
bool keyArrived() {
  displayTick();
  backendPumpInput();
  if (!queue.empty()) return true;
  bool changed = displayChangedSincePoll();
  if (changed) displayUpdate();
  backendIdle(changed);
  backendPumpInput();
  return !queue.empty();
}
}  // namespace

int pollKey() {
  if (!keyArrived()) return keyNone;
  int key = queue.front();
  queue.pop_front();
  return key;
}

bool keyWaiting() { return keyArrived(); }

bool shiftDown() { return shift; }

void setCloseHandler(void (*handler)()) { closeHandler = handler; }

bool askQuitQuestion() { return backendAskQuit(); }

void keyQueuePush(int key) { queue.push_back(key); }

void setShiftState(bool down) { shift = down; }

void closeRequested() {
  if (closeHandler) closeHandler();
}

void resetKeyboard() {
  queue.clear();
  shift = false;
  closeHandler = nullptr;
}

#include "platform/keyboard.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/ending.h"
#include "platform/text.h"

namespace {
std::deque<int> queue;
bool shift = false;
int fatalTestKey = keyNone;
void (*closeHandler)() = nullptr;
void (*displayLostHandler)() = nullptr;
bool (*unsavedQuery)() = nullptr;
int64_t (*idleTask)() = nullptr;
long keysTaken = 0;
int shownUnsaved = -1;  // what the title shows: -1 not set yet

void updateTitle() {
  int unsaved = unsavedQuery && unsavedQuery() ? 1 : 0;
  if (unsaved == shownUnsaved) return;
  shownUnsaved = unsaved;
  backendSetTitle(unsaved ? "*Spritewerk" : "Spritewerk");
}

// How long a poll that finds no key may wait for one while the screen is
// still. A loop around pollKey() waits for nothing but keys, so it blocks
// until input comes (the backend wakes at once for it); the limit only
// bounds the wait.
constexpr int64_t keyLoopWait = 250000;

// Pumps input; with nothing queued the backend idles (and the replay
// runner gets its turn) once, then input is pumped again.
bool keyArrived(int64_t quietWait) {
  displayTick();
  updateTitle();
  backendPumpInput();
  if (!queue.empty()) return true;
  int64_t wait = displayIdlePoll(quietWait);
  if (idleTask) wait = std::clamp(idleTask() - backendMicros(), int64_t{0}, wait);
  backendIdle(wait);
  backendPumpInput();
  return !queue.empty();
}
}  // namespace

int pollKey() {
  if (!keyArrived(keyLoopWait)) return keyNone;
  int key = queue.front();
  queue.pop_front();
  ++keysTaken;
  displayKeyRead();
  return key;
}

bool keyWaiting(int64_t untilMicros) {
  for (int64_t now = backendMicros(); now < untilMicros; now = backendMicros())
    if (keyArrived(untilMicros - now)) return true;
  return !queue.empty();
}

bool shiftDown() { return shift; }

void setCloseHandler(void (*handler)()) { closeHandler = handler; }

void setUnsavedQuery(bool (*query)()) { unsavedQuery = query; }

void setIdleTask(int64_t (*task)()) { idleTask = task; }

long keysRead() { return keysTaken; }

std::deque<int> setKeysAside() { return std::exchange(queue, {}); }

void putBackKeys(std::deque<int> keys) {
  keys.insert(keys.end(), queue.begin(), queue.end());
  queue = std::move(keys);
}

void setFatalTestKey(int key) { fatalTestKey = key; }

void keyQueuePush(int key) {
  if (key == fatalTestKey) reportError(errorIndexRange);
  queue.push_back(key);
}

void keyQueuePushText(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    char32_t u = cp437detail::decodeUtf8(utf8, i);
    unsigned char c = cp437detail::fromUnicode(u);
    if (c != '?' || u == '?') keyQueuePush(c);
  }
}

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
  unsavedQuery = nullptr;
  idleTask = nullptr;
  keysTaken = 0;
  shownUnsaved = -1;
}

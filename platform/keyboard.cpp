#include "platform/keyboard.h"

#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/input_record.h"
#include "platform/text.h"
#include "platform/window_events.h"

namespace {
std::deque<int> queue;
bool shift = false;
void (*keyWatcher)(int key) = nullptr;
long keysTaken = 0;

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
  backendIdle(idleTaskWait(displayIdlePoll(quietWait)));
  recordWaitPoint(backendMicros());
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

bool shiftDown() {
  recordShiftRead(shift);
  return shift;
}

long keysRead() { return keysTaken; }

std::deque<int> setKeysAside() { return std::exchange(queue, {}); }

void putBackKeys(std::deque<int> keys) {
  keys.insert(keys.end(), queue.begin(), queue.end());
  queue = std::move(keys);
}

void setKeyWatcher(void (*watcher)(int key)) { keyWatcher = watcher; }

void keyQueuePush(int key) {
  if (keyWatcher) keyWatcher(key);
  recordKeyQueued(key);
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

void resetKeyboard() {
  queue.clear();
  shift = false;
  keysTaken = 0;
  resetWindowEvents();
}

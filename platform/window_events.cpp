/*
 * Keeps the callbacks the program registers and calls them for window events, title updates and
 * idle time. A null pointer means nothing is registered, and the code tests for that before a
 * call. resetWindowEvents clears them all, so registration must come after it.
 */
#include "platform/window_events.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/input_record.h"
#include "platform/keyboard.h"

namespace {
void (*closeHandler)() = nullptr;
void (*displayLostHandler)() = nullptr;
bool (*unsavedQuery)() = nullptr;
int64_t (*idleTask)() = nullptr;
int shownUnsaved = -1;  // what the title shows: -1 not set yet
}  // namespace

void updateTitle() {
  int unsaved = unsavedQuery && unsavedQuery() ? 1 : 0;
  if (unsaved == shownUnsaved) return;
  shownUnsaved = unsaved;
  backendSetTitle(unsaved ? "*Spritewerk" : "Spritewerk");
}

int64_t idleTaskWait(int64_t wait) {
  if (!idleTask) return wait;
  // The task returns an absolute time on the backendMicros clock: one due in 3000 cuts a wait of
  // 10000 to 3000, an overdue one gives 0.
  return std::clamp(idleTask() - backendMicros(), int64_t{0}, wait);
}

void setCloseHandler(void (*handler)()) { closeHandler = handler; }

void setUnsavedQuery(bool (*query)()) { unsavedQuery = query; }

void setIdleTask(int64_t (*task)()) { idleTask = task; }

void closeRequested() {
  recordCloseButton();
  if (closeHandler) closeHandler();
}

void setDisplayLostHandler(void (*handler)()) { displayLostHandler = handler; }

void displayLost() {
  resetDisplay();  // nothing may be presented on the lost connection
  if (displayLostHandler) displayLostHandler();
}

void resetWindowEvents() {
  closeHandler = nullptr;
  displayLostHandler = nullptr;
  unsavedQuery = nullptr;
  idleTask = nullptr;
  shownUnsaved = -1;
}

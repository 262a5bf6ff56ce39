#pragma once
// What the key queue's poll does toward the backend besides taking keys:
// the title kept up to date and the idle task run. The setters live in
// keyboard.h, the backend's call-backs (close button, display lost) in
// backend.h.
#include <cstdint>

// The title as the unsaved-changes query says, set only when it changes.
void updateTitle();
// The wait cut short to when the idle task wants to run again, after it ran.
int64_t idleTaskWait(int64_t wait);
// Start-up: no handlers, the title not set yet.
void resetWindowEvents();

#pragma once
// The keyboard as the system sees it: a non-blocking poll and the live
// Shift state.
#include "platform/keys.h"

// The next key (platform/keys.h), or keyNone at once when none is queued.
int pollKey();
// Whether a key is queued; consumes nothing.
bool keyWaiting();
// Either Shift key down, as of the last pump of input.
bool shiftDown();

// What the window's close button and the loss of the display do; installed
// by the system at start-up (backend.h has the backends' side).
void setCloseHandler(void (*handler)());
void setDisplayLostHandler(void (*handler)());
// Asks "Wirklich beenden J/N ?" outside the program's own screen; true for J.
bool askQuitQuestion();

// A fresh start-up: empty queue, Shift up, no handlers.
void resetKeyboard();

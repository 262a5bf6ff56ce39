#pragma once
// The keyboard as the system sees it: a non-blocking poll and the live
// Shift state.
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen_texts.h"

// The next key (platform/keys.h), or keyNone at once when none is queued.
int pollKey();
// Waits until a key is queued or the clock (platform/clock.h) reaches
// untilMicros; whether a key is queued. Consumes nothing. The backend
// sleeps on its input meanwhile, waking for keys and the display only.
bool keyWaiting(int64_t untilMicros);
// Either Shift key down, as of the last pump of input.
bool shiftDown();

// What the window's close button and the loss of the display do; installed
// by the system at start-up (backend.h has the backends' side).
void setCloseHandler(void (*handler)());
void setDisplayLostHandler(void (*handler)());
// Whether any picture has unsaved changes; the window's title shows it.
void setUnsavedQuery(bool (*query)());
// Asks "Wirklich beenden J/N ?" in the window over whatever it shows and
// restores it exactly; true for the yes key (platform/quit_question.cpp).
bool askQuitQuestion();
// The same for another question, framed alike; the yes key (J, Y in
// English) true, N, ESC and ENTER false. The screen is restored after either.
bool askInWindow(Text question);
// The keys queued so far, taken out so that a question reads only keys
// typed after it; putBackKeys() returns them in front of any newer ones.
std::deque<int> setKeysAside();
void putBackKeys(std::deque<int> keys);

// Work for the idle wait: called whenever a poll finds the queue empty,
// before the backend waits, never while keys are queued. It returns the
// clock time (platform/clock.h) it wants to run again by, or noIdleTask
// for none; the wait ends then at the latest. Start-up removes it.
constexpr int64_t noIdleTask = INT64_MAX;
void setIdleTask(int64_t (*task)());
// Keys taken from the queue since start-up.
long keysRead();

// Sees every key a backend pushes before it is queued (null: none); main's
// test key uses it (platform/fatal_test_key.h). Start-up keeps it.
void setKeyWatcher(void (*watcher)(int key));

// A fresh start-up: empty queue, Shift up, no handlers.
void resetKeyboard();

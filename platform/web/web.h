#pragma once
// The browser backend's own parts beside backend.h: the canvas, the keys
// and what the page asks before it is left.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/language.h"

// The page's language (?lang=, else the browser's), for the program's texts.
Language pageLanguage();

// Draws the changed rectangles of the frame on the page's canvas.
void presentOnCanvas(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed);

// Starts taking the page's keys (and asking before the page is left).
void listenForKeys();
// Stops it when the program has ended: nothing is left to lose by leaving then.
void stopListening();
// Moves the keys taken since the last call into the key queue, and the Shift state.
void moveKeysIntoQueue();
// Whether keys wait to be moved.
bool keysPending();

// Leaving the page asks first while this is set (a picture is unsaved).
void setUnsavedShown(bool unsaved);

// What the page asks of an upload that has arrived in C:'s root: why the
// editor's picture load would refuse the file (by its DOS name), empty
// when it takes it.
void setUploadCheck(std::string (*refusal)(std::string_view dosName));

extern "C" {
// Waits until a key comes or the milliseconds have passed; the page's
// other events (uploads, drive sync) run meanwhile.
void waitForKeys(int millis);
// Ends that wait early, from a key's handler.
void wakeWaitingProgram();
}

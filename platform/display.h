#pragma once
// When the window is updated: at a poll that finds no key after a key
// changed the framebuffer, and like a CRT at each retrace start.
#include <cstdint>

#include "platform/backend.h"

// The kit reports every rectangle whose pixels took new values.
void displayMarkChanged(int x1, int y1, int x2, int y2);
// Called at the start of every drawing call, poll and wait: presents when a
// retrace has started since the last update.
void displayTick();
// Presents the changed rectangles now.
void displayUpdate();
// Whether any pixel changed since the previous call (the idle test of a poll).
bool displayChangedSincePoll();
// A key was read: what it changes is shown at the next poll that finds no key.
void displayKeyRead();
// waitRetrace reached a retrace start: presents, and the program's changes
// since the key are its frames now, shown at retrace starts.
void displayRetraceReached();
// A poll found no key. Shows at once what changed after a key (or at
// start-up); other changes - a loop that draws on its own, such as playback
// - wait for the next retrace start, so that each frame stays on screen for
// its retraces. Returns how long the poll may wait for input in
// microseconds: 0 when pixels changed or a retrace was waited for since the
// last poll (a loop that draws or paces itself is never slowed), until the
// next retrace start when changes wait to be shown, else `quiet`.
int64_t displayIdlePoll(int64_t quiet);
// Start of the k-th virtual retrace, in microseconds.
int64_t retraceStart(int64_t k);
// The index of the first retrace that starts strictly after the time.
int64_t firstRetraceAfter(int64_t micros);
void resetDisplay();

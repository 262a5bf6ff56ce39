#pragma once
// When the window is updated: at a poll that finds no key after the
// framebuffer changed, and like a CRT at each retrace start.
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
// Start of the k-th virtual retrace, in microseconds.
int64_t retraceStart(int64_t k);
void resetDisplay();

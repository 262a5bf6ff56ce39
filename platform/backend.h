#pragma once
// The few entry points a backend provides (platform/sdl, platform/headless).
// Everything else - the retrace schedule, key codes, when to present - is
// shared code above them.
#include <cstdint>
#include <span>

struct DirtyRect {
  int x1, y1, x2, y2;  // inclusive
};

// Opens the display; false when there is none.
bool backendOpenDisplay();
void backendCloseDisplay();
// Shows the changed rectangles of the framebuffer through the palette.
void backendPresent(const uint8_t* frame, std::span<const DirtyRect> changed);
// Moves pending input into the key queue and the Shift state; the close
// button calls closeRequested().
void backendPumpInput();
// The queue is empty: waits for input, at most the given microseconds (0:
// not at all). Headless: the replay runner acts here.
void backendIdle(int64_t waitMicros);
// Sleeps until the clock reaches the given time, pumping input
// (headless: jumps the virtual clock and lets the runner act).
void backendSleepUntil(int64_t micros);
// Microseconds on the monotonic clock since the display opened.
int64_t backendMicros();
// "Wirklich beenden J/N ?" as a desktop message box; true for J.
bool backendAskQuit();

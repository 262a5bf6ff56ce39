#pragma once
// The whole contract between the platform and a backend (platform/sdl,
// platform/headless, platform/web): what a backend provides, and what it
// may call back, with the key codes and the screen it works in. Everything
// else - the retrace schedule, when to present - is shared code above it.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen.h"

struct DirtyRect {
  int x1, y1, x2, y2;  // inclusive
};

// --- What a backend provides -------------------------------------------

// Opens the display; false when there is none.
bool backendOpenDisplay();
void backendCloseDisplay();
// Shows the changed rectangles of the framebuffer through the palettes its
// inks (platform/screen.h) choose.
void backendPresent(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed);
// Moves pending input into the key queue and the Shift state (below).
void backendPumpInput();
// The queue is empty: waits for input, at most the given microseconds (0:
// not at all). Headless: the replay runner acts here.
void backendIdle(int64_t waitMicros);
// Sleeps until the clock reaches the given time, pumping input
// (headless: jumps the virtual clock and lets the runner act).
void backendSleepUntil(int64_t micros);
// Microseconds on the monotonic clock since the display opened.
int64_t backendMicros();
// The window's title: "Spritewerk", or "*Spritewerk" while a picture has
// unsaved changes.
void backendSetTitle(std::string_view title);

// --- What a backend may call -------------------------------------------

// A key (platform/keys.h) into the queue the system polls.
void keyQueuePush(int key);
// Typed text: each character into the queue as its CP437 code; characters
// CP437 lacks are dropped.
void keyQueuePushText(std::string_view utf8);
// Either Shift key down, as of this pump of input.
void setShiftState(bool down);
// The window's close button; may end the program (the system's handler).
void closeRequested();
// The display went away for good: the system rescues what it must before
// the backend ends the process. Nothing may be presented afterwards.
void displayLost();
// The 0x00RRGGBB pixel of a colour index through the standard table, and
// through the palette of an ink.
uint32_t rgbOfColour(int colour);
uint32_t rgbOfInk(int colour, int ink);
// Converts the rectangle of the 800 x 600 frame into out, where screen pixel
// (x, y) becomes the scale x scale square from (x * scale, y * scale); pitch
// is the length of an output row in pixels (not bytes). `inks` lies out as
// `frame` does; null shows every pixel through the standard table.
void convertToRgb(const uint8_t* frame, const uint8_t* inks, const DirtyRect& rect, uint32_t* out, int pitch,
                  int scale);
// The same through other tables of the colours' pixels (the browser's R, G,
// B, 255 bytes): 512 entries, colour c of ink k at 256 * k + c.
void convertThrough(const uint32_t* tables, const uint8_t* frame, const uint8_t* inks, const DirtyRect& rect,
                    uint32_t* out, int pitch, int scale);

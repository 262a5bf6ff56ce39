#pragma once
// Internals shared by the graphics_*.cpp files: the framebuffer, the
// drawing modes and the bookkeeping of changed pixels.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/display.h"
#include "platform/graphics.h"

namespace gfx {

extern uint8_t frame[screenWidth * screenHeight];  // in screen.cpp
extern uint8_t inks[screenWidth * screenHeight];
extern uint8_t currentInk;  // PictureInk sets it while a picture is drawn

inline uint8_t* row(int y) { return frame + y * screenWidth; }

inline bool onScreen(int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(screenWidth) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(screenHeight);
}

inline uint8_t combine(int mode, uint8_t old, uint8_t colour) {
  switch (mode) {
    case modeReplace: return colour;
    case modeXor: return old ^ colour;
    case modeOr: return old | colour;
    case modeAnd: return old & colour;
    default: return old;
  }
}

// The bounding box of the pixels that took a new value during one call;
// report() tells the display about it, if there is any.
struct ChangeBox {
  int x1 = screenWidth, y1 = screenHeight, x2 = -1, y2 = -1;

  void add(int x, int y) { addRect(x, y, x, y); }
  void addSpan(int y, int xa, int xb) { addRect(xa, y, xb, y); }
  void addRect(int xa, int ya, int xb, int yb) {
    x1 = std::min(x1, xa);
    x2 = std::max(x2, xb);
    y1 = std::min(y1, ya);
    y2 = std::max(y2, yb);
  }
  void report() const {
    if (x2 >= 0) displayMarkChanged(x1, y1, x2, y2);
  }
};

// Pixels xa..xb of row y (on the screen) take the current ink; a pixel
// whose ink changes has changed on screen even where its index has not.
// A row of each ink, against which memcmp tells an unchanged stretch fast.
extern const std::array<std::array<uint8_t, screenWidth>, 2> inkRows;

inline void stamp(int y, int xa, int xb, ChangeBox& box) {
  uint8_t* k = inks + y * screenWidth;
  if (xa == xb ? k[xa] == currentInk : std::memcmp(k + xa, inkRows[currentInk].data(), xb - xa + 1) == 0) return;
  int first = xa, last = xb;
  while (k[first] == currentInk) ++first;  // stops inside: a pixel differs
  while (k[last] == currentInk) --last;
  std::fill(k + first, k + last + 1, currentInk);
  box.addSpan(y, first, last);
}

// One pixel, clipped to the screen.
inline void plot(int mode, uint8_t colour, int x, int y, ChangeBox& box) {
  if (!onScreen(x, y)) return;
  stamp(y, x, x, box);
  uint8_t& p = row(y)[x];
  uint8_t v = combine(mode, p, colour);
  if (v == p) return;
  p = v;
  box.add(x, y);
}

// Pixels xa..xb of row y, clipped to the screen.
void span(int mode, uint8_t colour, int y, int xa, int xb, ChangeBox& box);

// Replaces the n pixels of row y from xa with content (on the screen),
// noting what differs.
void writeRow(int y, int xa, const uint8_t* content, int n, ChangeBox& box);
// The same leaving the inks as they are.
void writePixels(int y, int xa, const uint8_t* content, int n, ChangeBox& box);

}  // namespace gfx

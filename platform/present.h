#pragma once
// Turning the framebuffer's colour indices into 32-bit pixels for a window.
#include <cstdint>

#include "platform/backend.h"

// The 0x00RRGGBB pixel of a colour index: each 6-bit component widened to
// 8 bits (63 becomes 255).
uint32_t rgbOfColour(int colour);

// Converts the rectangle of the 800 x 600 frame into out, where screen pixel
// (x, y) becomes the scale x scale square from (x * scale, y * scale); pitch
// is the length of an output row in pixels (not bytes).
void convertToRgb(const uint8_t* frame, const DirtyRect& rect, uint32_t* out, int pitch, int scale);

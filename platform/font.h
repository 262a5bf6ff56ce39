#pragma once
// The 8 x 14 system font in CP437 order, generated at build time from the
// console font by tools/fontconv. Row 0 is the top; bit 7 is the left pixel.
#include <cstdint>

constexpr int glyphWidth = 8, glyphHeight = 14;  // the text cell, in pixels

extern const uint8_t fontGlyphs[256][glyphHeight];

#pragma once
// The 8 x 14 system font in CP437 order, generated at build time from the
// console font by tools/fontconv. Row 0 is the top; bit 7 is the left pixel.
#include <cstdint>

extern const uint8_t fontGlyphs[256][14];

#pragma once
// The screen: one 800 x 600 framebuffer of palette indices, row by row.
#include <cstdint>

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;

// Read access for the backends, the replay runner and tests.
const uint8_t* framebuffer();

// Beside each pixel its ink: what drew it, and so the palette it is shown
// through. A picture's pixels (the strip, the view's cells, the previews,
// the colour fields) through the session palette, everything else the
// program draws through the standard table, whatever palette is loaded.
enum Ink : uint8_t { inkOwn = 0, inkPicture = 1 };
const uint8_t* inkPlane();

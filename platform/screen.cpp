// The screen's pixels live here, below both the drawing kit, which writes
// them, and the display, which presents them.
#include "platform/screen.h"

#include <array>

#include "platform/graphics_core.h"

namespace gfx {
uint8_t frame[screenWidth * screenHeight];
uint8_t inks[screenWidth * screenHeight];
uint8_t currentInk = inkOwn;
const std::array<std::array<uint8_t, screenWidth>, 2> inkRows = [] {
  std::array<std::array<uint8_t, screenWidth>, 2> rows{};
  rows[inkPicture].fill(inkPicture);
  return rows;
}();
}

const uint8_t* framebuffer() { return gfx::frame; }

const uint8_t* inkPlane() { return gfx::inks; }

#pragma once
// The display's default palette in 8-bit components, as PNG and GIF
// files carry it (widenComponent, platform/palette.h).
#include <array>
#include <cstdint>

struct Rgb {
  uint8_t red, green, blue;
};

std::array<Rgb, 256> displayColours();

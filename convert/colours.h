#pragma once
// The display's default palette in 8-bit components, as PNG and GIF
// files carry it: each 6-bit component times 255 / 63, rounded.
#include <array>
#include <cstdint>

struct Rgb {
  uint8_t red, green, blue;
};

std::array<Rgb, 256> displayColours();

#pragma once
// The display's default palette in 8-bit components, as PNG and GIF
// files carry it (widenComponent, platform/palette.h), and the nearest of
// its colours to any other.
#include <array>
#include <cstdint>

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

std::array<Rgb, 256> displayColours();

// The palette index whose colour is nearest (formats/colour_match.h); the
// lowest index among equally near ones.
uint8_t nearestColour(Rgb colour);

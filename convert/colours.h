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

struct OkLab {
  double lightness, a, b;
};
// sRGB to OKLab, the perceptual space the remap measures distances in.
OkLab okLab(Rgb colour);
// The palette index whose colour is nearest in OKLab (squared Euclidean
// distance); the lowest index among equally near ones.
uint8_t nearestColour(Rgb colour);

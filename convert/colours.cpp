/*
 * Turns the display palette into 8-bit colours and finds the entry that looks closest to a given
 * one. A colour passes through linear light and two matrix mixes with a cube root between them,
 * and nearestColour compares the results by distance.
 */
#include "convert/colours.h"

#include <cmath>

#include "platform/palette.h"

namespace {
double linear(uint8_t component) {
  double c = component / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The root is left out because only the order of distances matters.
double distance(const OkLab& p, const OkLab& q) {
  double dl = p.lightness - q.lightness, da = p.a - q.a, db = p.b - q.b;
  return dl * dl + da * da + db * db;
}
}  // namespace

std::array<Rgb, 256> displayColours() {
  std::array<Rgb, 256> colours{};
  const PaletteEntry* table = paletteTable();
  for (int i = 0; i < 256; ++i)
    colours[i] = {widenComponent(table[i].red), widenComponent(table[i].green), widenComponent(table[i].blue)};
  return colours;
}

OkLab okLab(Rgb colour) {
  double r = linear(colour.red), g = linear(colour.green), b = linear(colour.blue);
  double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

uint8_t nearestColour(Rgb colour) {
  // Built on the first call and kept, so later calls convert only the target.
  static const std::array<OkLab, 256> palette = [] {
    std::array<OkLab, 256> labs{};
    std::array<Rgb, 256> colours = displayColours();
    for (int i = 0; i < 256; ++i) labs[i] = okLab(colours[i]);
    return labs;
  }();
  OkLab target = okLab(colour);
  int best = 0;
  // The strict comparison keeps the lowest index among twins.
  for (int i = 1; i < 256; ++i)
    if (distance(target, palette[i]) < distance(target, palette[best])) best = i;
  return static_cast<uint8_t>(best);
}

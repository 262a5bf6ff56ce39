/*
 * Converts sRGB colours to OKLab and finds the nearest candidate there. okLab first undoes the
 * sRGB curve, then takes cube roots of three weighted sums and mixes those into lightness, a and
 * b. okLabs converts a list once, so that many nearestOf searches can share it.
 */
#include "formats/colour_match.h"

#include <cmath>

namespace {
double linear(uint32_t component) {
  double c = component / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The square root is left out because it would not change which candidate is nearest.
double distance(const OkLab& p, const OkLab& q) {
  double dl = p.lightness - q.lightness, da = p.a - q.a, db = p.b - q.b;
  return dl * dl + da * da + db * db;
}
}  // namespace

OkLab okLab(uint32_t rgb) {
  double r = linear(rgb >> 16 & 0xFF), g = linear(rgb >> 8 & 0xFF), b = linear(rgb & 0xFF);
  double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

std::vector<OkLab> okLabs(std::span<const uint32_t> colours) {
  std::vector<OkLab> labs;
  for (uint32_t c : colours) labs.push_back(okLab(c));
  return labs;
}

// An empty list gives 0 as well, so a caller that indexes with the result needs at least one
// candidate.
int nearestOf(const OkLab& target, std::span<const OkLab> candidates) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(candidates.size()); ++i)
    if (distance(target, candidates[i]) < distance(target, candidates[best])) best = i;
  return best;
}

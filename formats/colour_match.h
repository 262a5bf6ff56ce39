#pragma once
// How near two colours look: the measure of the converter's --remap and of
// the main menu's remap onto a loaded palette, one for both.
#include <cstdint>
#include <span>
#include <vector>

struct OkLab {
  double lightness, a, b;
};
// sRGB (0xRRGGBB) to OKLab, the perceptual space the distances are taken in.
OkLab okLab(uint32_t rgb);
std::vector<OkLab> okLabs(std::span<const uint32_t> colours);
// The index into `candidates` nearest the target (squared Euclidean
// distance in OKLab); the lowest index among equally near ones.
int nearestOf(const OkLab& target, std::span<const OkLab> candidates);

#pragma once
// GIF through giflib: a sequence as an animation, a single picture as a
// still image; the colour table is the one given (the standard table, or
// the converter's --palette).
#include <cstdint>
#include <vector>

#include "convert/animation_timing.h"
#include "convert/picture_set.h"

// Largest delay a GIF can hold (65535 hundredths of a second).
constexpr int longestGifDelay = 39321;

// The colour table is `colours` (0xRRGGBB each).
std::vector<uint8_t> encodeGif(const PictureSet& set, const AnimationTiming& timing, const ColourTable& colours);
// Retraces of 1/60 s in the GIF's hundredths, rounded.
int gifDelay(int retraces);

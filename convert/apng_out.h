#pragma once
// Animated PNG: a sequence as an indexed PNG whose frames last exactly
// their pauses, delay_num/60 s. libpng writes no animation chunks, so each
// frame is encoded by the editor's PNG writer and its image data moved into
// the animation's chunks here (acTL, fcTL, fdAT). Every frame is the whole
// canvas; the default image is the first frame.
#include <cstdint>
#include <vector>

#include "convert/animation_timing.h"
#include "convert/picture_set.h"

std::vector<uint8_t> encodeApng(const PictureSet& set, const AnimationTiming& timing, const ColourTable& palette);

#pragma once
// 256-colour PCX files (version 5, run-length encoded), written only: the
// palette image of the colour selection.
#include <cstdint>
#include <vector>

#include "formats/picture.h"

// The image's indices with the palette's colours after them; the header
// names a screen of screenWidth x screenHeight. Empty for an image of
// fewer than 2 x 2 pixels, which PCX readers refuse.
std::vector<uint8_t> encodePcx(const Picture& image, int screenWidth, int screenHeight, const ColourTable& palette);

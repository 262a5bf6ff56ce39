#pragma once
// Indexed PNG through libpng: every pixel is its colour index, the PLTE
// is the display's default palette.
#include <cstdint>
#include <span>
#include <vector>

#include "convert/picture_set.h"

std::vector<uint8_t> encodeIndexedPng(const Picture& picture);
// Any size; refuses a PNG that is not indexed or that libpng finds damaged.
Picture decodeIndexedPng(std::span<const uint8_t> bytes);
bool looksLikePng(std::span<const uint8_t> bytes);

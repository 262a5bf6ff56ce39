#pragma once
// The own picture format ("K&ELv3.0"): the bytes of a single picture
// (count 0) or a sequence (count n), each record's pixels column by column.
#include <cstdint>
#include <vector>

#include "convert/picture.h"

std::vector<uint8_t> encodePictureFile(const PictureSet& set);

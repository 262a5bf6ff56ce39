#pragma once
// The picture files the editor loads - own format, older format, BMP -
// read by the editor's own decoders, with the same refusals; and the own
// format written for it.
#include <cstdint>
#include <span>
#include <vector>

#include "convert/picture_set.h"

// What the editor's loads would put into slots 1, 2, ... (a sequence
// load for an own-format sequence and for an older file of more than one
// picture). Throws ConvertError for a file the editor would not load.
PictureSet readEditorFile(std::span<const uint8_t> bytes);
// The own format; throws ConvertError for what it cannot hold.
std::vector<uint8_t> encodeEditorFile(const PictureSet& set);

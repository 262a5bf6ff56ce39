#pragma once
// The picture files the editor loads - own format, older format, BMP -
// read by the editor's own readers into its picture strip, with the same
// refusals, and taken back from the strip pixel by pixel.
#include <cstdint>
#include <span>

#include "convert/picture.h"

// Throws ConvertError for a file the editor would not load.
PictureSet readEditorFile(std::span<const uint8_t> bytes);

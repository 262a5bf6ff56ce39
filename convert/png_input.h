#pragma once
// A PNG as the converter reads it: its indices, or with --remap its
// colours mapped to the nearest of the editor's palette (true colour and
// grey only so); with --transparent, fully transparent pixels become that
// index. A sheet is split by its Spritewerk chunk, or by --cell.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/options.h"
#include "convert/picture_set.h"
#include "formats/png_file.h"

// Throws ConvertError for a damaged, oversized or unconvertible PNG; what
// the user should know besides goes into `warnings`.
PictureSet readPngInput(std::span<const uint8_t> bytes, const ConvertOptions& options,
                        std::vector<std::string>& warnings);
// The used palette entries whose colour is not the editor's (beyond the
// palette counts as not), within 3 in each component: a 6-bit palette
// widened as c x 4, c x 4 + c / 16 or rounded lands within 3 of ours.
int foreignEntries(const PngImage& image);

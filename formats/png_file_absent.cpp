// The browser tab's build: Debian's emscripten has no libpng, so a PNG is
// known by its signature and refused, and none is written.
#include "formats/png_file.h"

PngDecoded decodePng(FileBytes) { return {std::nullopt, PngRefusal::damaged, "this build reads no PNG"}; }

std::vector<uint8_t> encodeIndexedPng(const Picture&, std::string_view, int) { return {}; }

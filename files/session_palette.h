#pragma once
// The session palette and its files, for the palette commands, the
// recovery offer and the browser's upload check.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/palette_file.h"

// The file's 1..256 colours, or why it is not taken: "no such file",
// "not a palette: line 3: ...".
PaletteRead readSessionPaletteFile(std::string_view dosName);
// The session palette, the screen's pictures shown in it.
void showSessionPalette(const std::array<uint32_t, 256>& table);
// The colours as entries 0..n-1; the others the standard table's.
void useSessionPaletteColours(const std::vector<uint32_t>& colours);
// Every pixel of the ten pictures gets the index of the nearest of the
// colours to the colour it had under `before`; each slot that changes is
// one undo step and changed.
void remapPictures(const std::array<uint32_t, 256>& before, const std::vector<uint32_t>& colours);

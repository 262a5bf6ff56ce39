#pragma once
// Inside the palette files: a reader per kind (the refusal's words without
// the file's name), and the writers. Each reader checks only its own
// layout; readPaletteFile checks the count.
#include "formats/palette_file.h"

// The text kinds' lines, numbered from 1: "\r" before "\n" is dropped.
std::vector<std::string_view> textLines(FileBytes file);
// Three whitespace-separated decimal components 0..255 at the start of
// `line`; false (the refusal set) for fewer or a bad one. `rest` is what
// follows them, trimmed.
bool readComponents(std::string_view line, int lineNumber, uint32_t& rgb, std::string_view& rest,
                    std::string& refusal);
std::string_view trimmed(std::string_view text);
std::string lineRefusal(int lineNumber, std::string_view what);

bool isGimpPalette(FileBytes file);
PaletteRead readGimpPalette(FileBytes file);
std::vector<uint8_t> writeGimpPalette(const ColourTable& colours);

bool isJascPalette(FileBytes file);
PaletteRead readJascPalette(FileBytes file);
std::vector<uint8_t> writeJascPalette(const ColourTable& colours);

bool isText(FileBytes file);
PaletteRead readHexPalette(FileBytes file);
std::vector<uint8_t> writeHexPalette(const ColourTable& colours);

bool isBinaryPalette(FileBytes file);
PaletteRead readBinaryPalette(FileBytes file, WidenSixBits widen);
std::vector<uint8_t> writeActPalette(const ColourTable& colours);

PaletteRead readPngPalette(FileBytes file);
std::vector<uint8_t> writePngPalette(const ColourTable& colours);
PaletteRead readBmpPalette(FileBytes file);
bool isPcxFile(FileBytes file);
PaletteRead readPcxPalette(FileBytes file);

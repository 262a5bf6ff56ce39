#pragma once
// The display's palette: the standard VGA default palette, never changed.
#include <cstdint>

struct PaletteEntry {
  uint8_t red, green, blue;  // 6-bit components 0..63
};

PaletteEntry readPaletteEntry(int colour);
// The whole table, for presenting and the PCX writer.
const PaletteEntry* paletteTable();

#pragma once
// The display's palettes: the standard VGA default palette, never changed,
// and the session's palette the pictures are shown in.
#include <array>
#include <cstdint>

struct PaletteEntry {
  uint8_t red, green, blue;  // 6-bit components 0..63
};

PaletteEntry readPaletteEntry(int colour);
// The whole table, for presenting and the PCX writer.
const PaletteEntry* paletteTable();

// A 6-bit component as 8 bits wherever a colour leaves the palette for a
// screen or another tool's file (the window, snapshots, PNG, GIF): c * 255
// / 63 rounded, (c * 255 + 31) / 63 (63 is odd, so there is no tie). The
// PCX writer keeps its own c * 4.
constexpr uint8_t widenComponent(uint8_t component) { return static_cast<uint8_t>((component * 255 + 31) / 63); }
// The whole table widened, 0xRRGGBB each: the colours of the window, of
// snapshots and of the PNG files the program writes.
std::array<uint32_t, 256> paletteRgb();

// The session palette, 0xRRGGBB each: the standard table widened at
// start-up; main menu 7 loads another, 9 puts the standard table back.
const std::array<uint32_t, 256>& sessionPalette();
void setSessionPalette(const std::array<uint32_t, 256>& colours);
void resetSessionPalette();
bool sessionPaletteIsStandard();

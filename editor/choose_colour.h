#pragma once
#include <array>

// Key F of the editor: choosing the set and clear colours from the grid of
// all 256 colours, with the palette's components shown.

// Starts on startColour; SPACE or ENTER sets setColour, Delete clearColour,
// ESC keeps both. Leaves cursorX, cursorY on the chosen grid cell.
void chooseColour(int startColour);
// M: the whole screen as "C:\PALETTE.PCX", replacing an old file.
void savePaletteImage();

// The red, green and blue of a colour in the session palette, 0..255.
std::array<int, 3> componentValues(int colour);
// A value 0..255 as a rounded percentage.
int componentPercent(int value);

#pragma once
// Key F of the editor: choosing the set and clear colours from the grid of
// all 256 colours, with the palette's components shown.

// Starts on startColour; SPACE or ENTER sets setColour, Delete clearColour,
// ESC keeps both. Leaves cursorX, cursorY on the chosen grid cell.
void chooseColour(int startColour);
// M: the whole screen as "C:\PALETTE.PCX", replacing an old file.
void savePaletteImage();

// A 6-bit palette component as 0..255: c x 4.05 rounded down.
int componentValue(int component);
// A value 0..255 as a rounded percentage.
int componentPercent(int value);

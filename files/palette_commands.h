#pragma once
// Main-menu keys 7, 8 and 9: the session palette from a file, into a file,
// and back to the standard table.
void loadPalette();
void savePalette();
void restoreStandardPalette();

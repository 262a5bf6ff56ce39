#pragma once
// The settings screen's values and keys.
#include <cstdint>

// 1..10: the picture whose offsets the arrow keys change; 11: all at once.
extern int16_t offsetTarget;

// The offset target's label, every setting's value and the raster row.
void drawAnimationSettings();
// Applies one key; false for ESC (the menu is left), true to play on.
bool handleSettingsKey(int key);

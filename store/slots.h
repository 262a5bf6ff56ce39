#pragma once
// Geometry of the current slot (state.currentSlot) in the picture strip.

int slotOriginX();
int slotOriginY();
// The colour-8 outline directly around the picture.
void drawSlotFrame();
// The picture, its outline and one more column and row become colour 0.
void clearSlotArea();

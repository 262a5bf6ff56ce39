#pragma once
// Geometry of the current slot (state.currentSlot) in the picture strip,
// and its picture as the files hold it.
#include "formats/picture.h"

int slotOriginX();
int slotOriginY();
// The colour-8 outline directly around the picture.
void drawSlotFrame();
// The picture, its outline and one more column and row become colour 0.
void clearSlotArea();
// The picture's pixels at the slot's origin; the slot has the picture's size.
void drawSlotPixels(const Picture& picture);
// The slot's picture as the strip shows it, with its attribute.
Picture slotPicture();

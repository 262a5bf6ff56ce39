#pragma once
// Geometry of slot k in the picture strip (slot 11 is the dialog's preview),
// and its picture as the files hold it. Each takes the slot it works on.
#include "formats/picture.h"

int slotOriginX(int k);
int slotOriginY(int k);
// The colour-8 outline directly around the picture.
void drawSlotFrame(int k);
// The picture, its outline and one more column and row become colour 0.
void clearSlotArea(int k);
// The picture's pixels at the slot's origin; the slot has the picture's size.
void drawSlotPixels(int k, const Picture& picture);
// The slot's picture as the strip shows it, with its attribute.
Picture slotPicture(int k);
// The slot's own pause and offsets for the animation, as a PNG sheet keeps them.
FrameTiming slotTiming(int k);
void putSlotTiming(int k, const FrameTiming& timing);

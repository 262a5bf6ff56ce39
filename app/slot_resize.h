#pragma once
// The steps of a size change of the current slot that new picture and new
// sequence share. Kept pixels go through resizeBuffer.
#include "ui/size_dialog.h"

// resizeBuffer[i][j] = the current slot's pixel (i, j), at its present size.
void keepPixels();
// The new size, the cursor at (0, 0), the outline around the new size.
void resizeSlot(PictureSize size);
// The kept pixels back at the slot's present size and origin, cells beyond
// the old size as colour 0; then the buffer is all 0 again.
void restorePixels();

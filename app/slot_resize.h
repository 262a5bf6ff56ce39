#pragma once
// The steps of a size change of slot k that new picture and new sequence
// share. Kept pixels go through resizeBuffer.
#include "ui/size_dialog.h"

// resizeBuffer[i][j] = slot k's pixel (i, j), at its present size.
void keepPixels(int k);
// The new size, the cursor at (0, 0), the outline around the new size.
void resizeSlot(int k, PictureSize size);
// The kept pixels back at the slot's present size and origin, cells beyond
// the old size as colour 0; then the buffer is all 0 again.
void restorePixels(int k);

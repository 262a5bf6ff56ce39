/*
 * Holds the one instance of each shared table and buffer, and puts them all back to their start
 * values.
 */
#include "store/state.h"

SlotTable slotTable;
WorkState state;
PictureBuffer resizeBuffer;
PictureBuffer clipboard;
BlockScratch blockScratch;

void resetState() {
  state = WorkState{};
  slotTable = SlotTable{};
  resizeBuffer = PictureBuffer{};
  clipboard = PictureBuffer{};
  blockScratch = BlockScratch{};
  // After the assignment above, which leaves every pause 0; this covers indexes 0 and 11 too.
  slotTable.picturePause.fill(pauseNone);
  for (int k = 1; k <= slotCount; ++k) {
    slotTable.width[k] = maxPictureSize;
    slotTable.height[k] = maxPictureSize;
  }
}

bool anyPictureChanged() {
  for (int k = 1; k <= slotCount; ++k)
    if (slotTable.changed[k]) return true;
  return false;
}

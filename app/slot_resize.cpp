/*
 * Carries a slot's pixels across a size change through the shared resizeBuffer: keepPixels reads
 * at the old size, resizeSlot stores the new one, restorePixels writes at the new. They must run
 * in that order with the same current slot.
 */
#include "app/slot_resize.h"

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

void keepPixels() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int k = state.currentSlot;
  for (int i = 0; i < slotTable.width[k]; ++i)
    for (int j = 0; j < slotTable.height[k]; ++j) resizeBuffer[i][j] = static_cast<int16_t>(getPixel(x0 + i, y0 + j));
}

void resizeSlot(PictureSize size) {
  slotTable.width[state.currentSlot] = size.width;
  slotTable.height[state.currentSlot] = size.height;
  state.cursorX = state.cursorY = 0;
  state.prevCursorX = state.prevCursorY = 0;
  drawSlotFrame();
}

void restorePixels() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int k = state.currentSlot;
  for (int i = 0; i < slotTable.width[k]; ++i)
    for (int j = 0; j < slotTable.height[k]; ++j) setPixel(modeReplace, resizeBuffer[i][j], x0 + i, y0 + j);
  // keepPixels fills just the area of its own slot, so leftovers here would show up when a smaller
  // slot grows later.
  resizeBuffer = PictureBuffer{};
}

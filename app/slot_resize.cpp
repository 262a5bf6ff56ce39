/*
 * Carries a slot's pixels over a size change by way of the screen. keepPixels has to run before
 * resizeSlot, since its loops take their bounds from slotTable, and restorePixels after it.
 */
#include "app/slot_resize.h"

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

void keepPixels(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  for (int i = 0; i < slotTable.width[k]; ++i)
    for (int j = 0; j < slotTable.height[k]; ++j) resizeBuffer[i][j] = static_cast<int16_t>(getPixel(x0 + i, y0 + j));
}

void resizeSlot(int k, PictureSize size) {
  slotTable.width[k] = size.width;
  slotTable.height[k] = size.height;
  state.cursorX = state.cursorY = 0;
  state.prevCursorX = state.prevCursorY = 0;
  drawSlotFrame(k);
}

void restorePixels(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  PictureInk ink;
  for (int i = 0; i < slotTable.width[k]; ++i)
    for (int j = 0; j < slotTable.height[k]; ++j) setPixel(modeReplace, resizeBuffer[i][j], x0 + i, y0 + j);
  // A later resize that grows a slot reads cells keepPixels never wrote.
  resizeBuffer = PictureBuffer{};
}

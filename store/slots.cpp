#include "store/slots.h"

#include <cmath>

#include "platform/graphics.h"
#include "store/state.h"

// Strip origins centre the picture in its 48 x 48 cell, halves going to
// the even neighbour; slot 11's origin is rounded down.
int slotOriginX() {
  int k = state.currentSlot;
  double w = slotTable.width[k];
  if (k >= previewSlot) return static_cast<int>(std::floor(121 - w / 2));
  return static_cast<int>(std::nearbyint((48 - w) / 2 + 15 + 80 * (k - 1)));
}

int slotOriginY() {
  int k = state.currentSlot;
  double h = slotTable.height[k];
  if (k >= previewSlot) return static_cast<int>(std::floor(273 - h / 2));
  return static_cast<int>(std::nearbyint((48 - h) / 2 + 10));
}

void drawSlotFrame() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int k = state.currentSlot;
  drawRect(modeReplace, 8, x0 - 1, y0 - 1, x0 + slotTable.width[k], y0 + slotTable.height[k]);
}

void clearSlotArea() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int k = state.currentSlot;
  fillRect(modeReplace, 0, x0 - 1, y0 - 1, x0 + slotTable.width[k] + 1, y0 + slotTable.height[k] + 1);
}

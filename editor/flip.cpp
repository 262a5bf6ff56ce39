/*
 * Mirrors the current picture in place by swapping screen pixels in pairs from the outer lines
 * inwards, then marks the slot as changed and refreshes the view.
 */
#include <cmath>

#include "editor/tools.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

int flipLastIndex(int size) { return static_cast<int>(std::nearbyint(size / 2.0 - 1)); }

// For an odd size the middle line either stays out of the loop or is
// swapped with itself, whichever way the half rounds.
void flipTopBottom() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  int n = flipLastIndex(h);
  for (int x = x0; x <= x0 + w - 1; ++x) {
    for (int j = 0; j <= n; ++j) {
      // Both pixels are read before either is written, or one colour would be lost.
      int a = getPixel(x, y0 + j), b = getPixel(x, y0 + h - 1 - j);
      setPixel(modeReplace, a, x, y0 + h - 1 - j);
      setPixel(modeReplace, b, x, y0 + j);
    }
  }
  slotTable.changed[state.currentSlot] = true;
  refreshView();
}

void flipLeftRight() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  int n = flipLastIndex(w);
  for (int y = y0; y <= y0 + h - 1; ++y) {
    for (int j = 0; j <= n; ++j) {
      int a = getPixel(x0 + j, y), b = getPixel(x0 + w - 1 - j, y);
      setPixel(modeReplace, a, x0 + w - 1 - j, y);
      setPixel(modeReplace, b, x0 + j, y);
    }
  }
  slotTable.changed[state.currentSlot] = true;
  refreshView();
}

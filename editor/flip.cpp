#include <cmath>

#include "editor/tools.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

int flipLastIndex(int size) { return static_cast<int>(std::nearbyint(size / 2.0 - 1)); }

namespace {
// Swaps each line's pixels across the middle: along y (top and bottom) or
// along x. For an odd size the middle line either stays out of the loop or
// is swapped with itself, whichever way the half rounds.
void flipAlong(bool alongY) {
  int k = state.currentSlot;
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  int w = slotTable.width[k], h = slotTable.height[k];
  int lines = alongY ? w : h, size = alongY ? h : w;
  auto x = [&](int line, int j) { return alongY ? x0 + line : x0 + j; };
  auto y = [&](int line, int j) { return alongY ? y0 + j : y0 + line; };
  int n = flipLastIndex(size);
  PictureInk ink;
  for (int line = 0; line < lines; ++line) {
    for (int j = 0; j <= n; ++j) {
      int mirror = size - 1 - j;
      int a = getPixel(x(line, j), y(line, j)), b = getPixel(x(line, mirror), y(line, mirror));
      setPixel(modeReplace, a, x(line, mirror), y(line, mirror));
      setPixel(modeReplace, b, x(line, j), y(line, j));
    }
  }
  slotTable.changed[k] = true;
  refreshView();
}
}  // namespace

void flipTopBottom() { flipAlong(true); }

void flipLeftRight() { flipAlong(false); }

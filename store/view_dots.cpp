/*
 * Decides which onion-skin dots a cell of the magnified view carries, and paints single cells.
 * drawZoomCell reads the cell's pixel from the strip and has dotColour look at the same place in
 * each neighbouring slot. dotColour gives -1 unless the flag from showViewDots and that side's bit
 * in state.onionSkin are both set.
 */
#include "store/view_dots.h"

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
bool viewDotsShown = false;

// Pixel (i, j) of slot k, or -1 when there is no such slot or pixel.
int slotPixel(int k, int i, int j) {
  // Slot 0 or slotCount + 1 can arrive here from the ends of the strip. i and j must not be
  // negative, as only their upper ends are checked.
  if (k < 1 || k > slotCount || i >= slotTable.width[k] || j >= slotTable.height[k]) return -1;
  return getPixel(slotOriginX(k) + i, slotOriginY(k) + j);
}
}  // namespace

void showViewDots(bool shown) { viewDotsShown = shown; }

bool dotsShown(DotSide side) {
  int bit = side == DotSide::previous ? 1 : 2;
  return viewDotsShown && (state.onionSkin & bit) != 0;
}

int dotColour(DotSide side, int i, int j, int pixel) {
  if (!dotsShown(side) || pixel != state.clearColour) return -1;
  int neighbour = slotPixel(state.currentSlot + (side == DotSide::previous ? -1 : 1), i, j);
  return neighbour == state.clearColour ? -1 : neighbour;
}

void drawZoomCell(int i, int j) {
  int xc = zoomCellX(i), yc = zoomCellY(j);
  int pixel = getPixel(slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j);
  PictureInk ink;
  // Covers the whole 10 x 10 cell, so a grid line on its left or top edge must be drawn again
  // afterwards.
  fillRect(modeReplace, pixel, xc, yc, xc + 9, yc + 9);
  for (DotSide side : {DotSide::previous, DotSide::next}) {
    int colour = dotColour(side, i, j, pixel);
    int x = xc + dotOffset(side), y = yc + dotOffset(side);
    if (colour >= 0) fillRect(modeReplace, colour, x, y, x + dotSize - 1, y + dotSize - 1);
  }
}

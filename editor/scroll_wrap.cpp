#include "editor/tools.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
struct PictureArea {
  int x0, y0, w, h;
};

struct EdgeMove {
  int x1, y1, x2, y2;  // the edge that leaves
  int putX, putY;      // where it comes back
};

EdgeMove edgeFor(ScrollDirection direction, const PictureArea& p) {
  int right = p.x0 + p.w - 1, bottom = p.y0 + p.h - 1;
  switch (direction) {
    case scrollLeft: return {p.x0, p.y0, p.x0, bottom, right, p.y0};
    case scrollRight: return {right, p.y0, right, bottom, p.x0, p.y0};
    case scrollUp: return {p.x0, p.y0, right, p.y0, p.x0, bottom};
    default: return {p.x0, bottom, right, bottom, p.x0, p.y0};
  }
}

// What scrollRect does, for a picture one pixel wide or high, which it
// refuses: every pixel takes its neighbour's colour, the vacated edge 0.
void shiftPixelByPixel(ScrollDirection direction, const PictureArea& p) {
  int dx = direction == scrollLeft ? 1 : direction == scrollRight ? -1 : 0;
  int dy = direction == scrollUp ? 1 : direction == scrollDown ? -1 : 0;
  // Walk against the movement so that every source is read before it is written.
  for (int n = 0; n < p.w; ++n) {
    int i = dx < 0 ? p.w - 1 - n : n;
    for (int m = 0; m < p.h; ++m) {
      int j = dy < 0 ? p.h - 1 - m : m;
      int si = i + dx, sj = j + dy;
      bool inside = si >= 0 && si < p.w && sj >= 0 && sj < p.h;
      int colour = inside ? getPixel(p.x0 + si, p.y0 + sj) : 0;
      setPixel(modeReplace, colour, p.x0 + i, p.y0 + j);
    }
  }
}
}  // namespace

// The leaving edge goes through blockScratch; the rest moves as one block.
void scrollWrap(ScrollDirection direction) {
  PictureArea p{slotOriginX(state.currentSlot), slotOriginY(state.currentSlot), slotTable.width[state.currentSlot], slotTable.height[state.currentSlot]};
  EdgeMove edge = edgeFor(direction, p);
  getBlock(edge.x1, edge.y1, edge.x2, edge.y2, blockScratch.span());
  {
    PictureInk ink;
    if (p.w == 1 || p.h == 1)
      shiftPixelByPixel(direction, p);
    else
      scrollRect(direction, p.x0, p.y0, p.x0 + p.w - 1, p.y0 + p.h - 1, 1, 0);
    putBlock(modeReplace, edge.putX, edge.putY, blockScratch.span());
  }
  slotTable.changed[state.currentSlot] = true;
  refreshView();
}

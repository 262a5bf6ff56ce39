#include "editor/tools.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

// Only the picture's own pixels: the outline and the strip stay, even when
// oldColour is the outline's colour 8.
void swapColour(int oldColour) {
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  {
    PictureInk ink;
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j)
        if (getPixel(x0 + i, y0 + j) == oldColour) setPixel(modeReplace, state.setColour, x0 + i, y0 + j);
  }
  slotTable.changed[state.currentSlot] = true;
  refreshView();
}

#include "editor/tools.h"
#include "store/slots.h"
#include "store/state.h"

// The picture's colour-8 outline keeps the fill inside the picture. To fill
// colour 8 itself the outline becomes 7 for the duration of the fill.
void fillConnected(int col, int row, int oldColour) {
  if (oldColour == state.setColour) return;  // floodFill needs two colours
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  slotTable.changed[state.currentSlot] = true;
  if (oldColour == 8) drawRect(modeReplace, 7, x0 - 1, y0 - 1, x0 + w, y0 + h);
  {
    PictureInk ink;
    floodFill(x0 + col, y0 + row, oldColour, state.setColour);
  }
  if (oldColour == 8) drawRect(modeReplace, 8, x0 - 1, y0 - 1, x0 + w, y0 + h);
}

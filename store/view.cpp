#include "store/view.h"

#include "platform/graphics.h"
#include "platform/text.h"
#include "store/slots.h"
#include "store/state.h"

void drawTextAt(int row, int column, std::string_view text, int foreground, int background) {
  drawText(modeReplace, foreground, background, text, 8 * column, 14 * row);
}

std::string zeroPadded(int value, int digits) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

void drawSlotLabel(int k, int colour) {
  drawText(modeReplace, colour, 0, joined({"F", std::to_string(k)}), 80 * k - 65, 60);
}

void refreshView() {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int w = slotTable.width[state.currentSlot];
  int h = slotTable.height[state.currentSlot];
  fillRect(modeReplace, 0, 291, 80, 798, 598);
  for (int k = 1; k <= slotCount; ++k) drawSlotLabel(k, 7);
  drawSlotLabel(state.currentSlot, 14);
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      int c = getPixel(x0 + i, y0 + j);
      fillRect(modeReplace, c, zoomCellX(i), zoomCellY(j), zoomCellX(i + 1), zoomCellY(j + 1));
    }
  }
  if (state.gridOn) {
    drawGrid();
    drawRect(modeReplace, 8, zoomCellX(0), zoomCellY(0), zoomCellX(w), zoomCellY(h));
  } else {
    drawRect(modeReplace, 8, zoomCellX(0) - 1, zoomCellY(0) - 1, zoomCellX(w), zoomCellY(h));
  }
}

void drawGrid() {
  int w = slotTable.width[state.currentSlot];
  int h = slotTable.height[state.currentSlot];
  int left = zoomCellX(0), top = zoomCellY(0), right = zoomCellX(w), bottom = zoomCellY(h);
  // Tick marks every 8 cells reach 5 pixels beyond the view.
  for (int i = 0; i <= w; i += 8) drawLine(modeReplace, 7, zoomCellX(i), top - 5, zoomCellX(i), bottom + 5);
  for (int j = 0; j <= h; j += 8) drawLine(modeReplace, 7, left - 5, zoomCellY(j), right + 5, zoomCellY(j));
  for (int i = 0; i <= w; ++i) drawLine(modeReplace, 8, zoomCellX(i), top, zoomCellX(i), bottom);
  for (int j = 0; j <= h; ++j) drawLine(modeReplace, 8, left, zoomCellY(j), right, zoomCellY(j));
}

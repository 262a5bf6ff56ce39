#include "store/view.h"

#include "platform/graphics.h"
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
  drawText(modeReplace, colour, 0, "F" + std::to_string(k), 80 * k - 65, 60);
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
      fillRect(modeReplace, c, 300 + 10 * i, 100 + 10 * j, 310 + 10 * i, 110 + 10 * j);
    }
  }
  if (state.gridOn) {
    drawGrid();
    drawRect(modeReplace, 8, 300, 100, 300 + 10 * w, 100 + 10 * h);
  } else {
    drawRect(modeReplace, 8, 299, 99, 300 + 10 * w, 100 + 10 * h);
  }
}

void drawGrid() {
  int w = slotTable.width[state.currentSlot];
  int h = slotTable.height[state.currentSlot];
  for (int x = 300; x <= 300 + 10 * w; x += 80) drawLine(modeReplace, 7, x, 95, x, 105 + 10 * h);
  for (int y = 100; y <= 100 + 10 * h; y += 80) drawLine(modeReplace, 7, 295, y, 305 + 10 * w, y);
  for (int x = 300; x <= 300 + 10 * w; x += 10) drawLine(modeReplace, 8, x, 100, x, 100 + 10 * h);
  for (int y = 100; y <= 100 + 10 * h; y += 10) drawLine(modeReplace, 8, 300, y, 300 + 10 * w, y);
}

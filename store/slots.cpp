#include "store/slots.h"

#include <cmath>
#include <vector>

#include "platform/graphics.h"
#include "store/state.h"

// Strip origins centre the picture in its cell of the largest size, halves
// going to the even neighbour; slot 11's origin is rounded down.
int slotOriginX(int k) {
  // The checked lookup also guards k: 0 to 11 pass, others throw InternalError.
  double w = slotTable.width[k];
  if (k >= previewSlot) return static_cast<int>(std::floor(121 - w / 2));
  // For width 45 in slot 1, 1.5 + 15 = 16.5 gives 16; width 47 gives 15.5, also 16.
  return static_cast<int>(std::nearbyint((maxPictureSize - w) / 2 + 15 + 80 * (k - 1)));
}

int slotOriginY(int k) {
  double h = slotTable.height[k];
  if (k >= previewSlot) return static_cast<int>(std::floor(273 - h / 2));
  return static_cast<int>(std::nearbyint((maxPictureSize - h) / 2 + 10));
}

// The outline, and the picture inside it a picture's pixels (a cleared one
// is colour 0 of the session palette).
void drawSlotFrame(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k), w = slotTable.width[k];
  drawRect(modeReplace, 8, x0 - 1, y0 - 1, x0 + w, y0 + slotTable.height[k]);
  std::vector<uint8_t> pixels(static_cast<size_t>(w));
  PictureInk ink;
  for (int y = y0; y < y0 + slotTable.height[k]; ++y) {
    getRow(x0, y, pixels);
    putRow(modeReplace, x0, y, pixels);
  }
}

// Uses the size now in slotTable, so call it before storing a new size, or the old outline may
// remain.
void clearSlotArea(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  fillRect(modeReplace, 0, x0 - 1, y0 - 1, x0 + slotTable.width[k] + 1, y0 + slotTable.height[k] + 1);
}

void drawSlotPixels(int k, const Picture& picture) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  PictureInk ink;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) setPixel(modeReplace, picture.at(x, y), x0 + x, y0 + y);
}

Picture slotPicture(int k) {
  Picture picture = blankPicture(slotTable.width[k], slotTable.height[k]);
  picture.attribute = static_cast<uint8_t>(slotTable.attribute[k]);
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  for (int y = 0; y < picture.height; ++y)
    getRow(x0, y0 + y, std::span(&picture.at(0, y), static_cast<size_t>(picture.width)));
  return picture;
}

FrameTiming slotTiming(int k) { return {slotTable.picturePause[k], slotTable.offsetX[k], slotTable.offsetY[k]}; }

void putSlotTiming(int k, const FrameTiming& timing) {
  slotTable.picturePause[k] = static_cast<int16_t>(timing.pause);
  slotTable.offsetX[k] = static_cast<int16_t>(timing.offsetX);
  slotTable.offsetY[k] = static_cast<int16_t>(timing.offsetY);
}

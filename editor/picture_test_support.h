#pragma once
// For the editor's tests: a picture of a chosen size in a slot of a fresh
// screen, read and written in picture coordinates.
#include <initializer_list>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "store/slots.h"
#include "store/state.h"

namespace testpicture {
using Pixels = std::vector<std::vector<int>>;  // [column][row]

// A fresh screen and state with the outlines of all ten slots; the given
// slot current and w x h.
inline void usePicture(int slot, int w, int h) {
  resetGraphics();
  resetState();
  resetKeyboard();
  slotTable.width[slot] = static_cast<int16_t>(w);
  slotTable.height[slot] = static_cast<int16_t>(h);
  for (int k = 1; k <= slotCount; ++k) {
    state.currentSlot = static_cast<int16_t>(k);
    drawSlotFrame(state.currentSlot);
  }
  state.currentSlot = static_cast<int16_t>(slot);
}

inline int width() { return slotTable.width[state.currentSlot]; }
inline int height() { return slotTable.height[state.currentSlot]; }
inline int pixel(int i, int j) { return getPixel(slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j); }
inline void setPicturePixel(int i, int j, int colour) {
  setPixel(modeReplace, colour, slotOriginX(state.currentSlot) + i, slotOriginY(state.currentSlot) + j);
}

// A scattered pattern of colours 1..251 without the outline's colour 8, so
// that a pixel moved to a wrong place shows.
inline int patternColour(int i, int j) {
  int c = static_cast<int>(((i * 73856093u) ^ (j * 19349663u)) % 251) + 1;
  return c == 8 ? 252 : c;
}
inline void paintPattern() {
  for (int i = 0; i < width(); ++i)
    for (int j = 0; j < height(); ++j) setPicturePixel(i, j, patternColour(i, j));
}

inline Pixels picturePixels() {
  Pixels p(width(), std::vector<int>(height()));
  for (int i = 0; i < width(); ++i)
    for (int j = 0; j < height(); ++j) p[i][j] = pixel(i, j);
  return p;
}

// Whether the outline in colour 8 lies complete around the picture.
inline bool outlineIntact() {
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot), w = width(), h = height();
  for (int x = x0 - 1; x <= x0 + w; ++x)
    if (getPixel(x, y0 - 1) != 8 || getPixel(x, y0 + h) != 8) return false;
  for (int y = y0 - 1; y <= y0 + h; ++y)
    if (getPixel(x0 - 1, y) != 8 || getPixel(x0 + w, y) != 8) return false;
  return true;
}

inline void queueKeys(std::initializer_list<int> keys) {
  for (int key : keys) keyQueuePush(key);
}
}  // namespace testpicture

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/tools.h"
#include "platform/keyboard.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
constexpr int notConfirmed = -1;
constexpr int fromClipboard = -2;

struct Outline {
  int left, top, right, bottom;
};

// The rectangle of copyRect's size with its top-left cell at the cursor,
// cut at the view's right and bottom edges.
Outline targetOutline() {
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  int cols = state.copyRect[2] - state.copyRect[0] + 1, rows = state.copyRect[3] - state.copyRect[1] + 1;
  return {zoomCellX(state.cursorX), zoomCellY(state.cursorY), std::min(zoomCellX(state.cursorX + cols), zoomCellX(w)),
          std::min(zoomCellY(state.cursorY + rows), zoomCellY(h))};
}

void drawOutline(int colour, const Outline& o) { drawRect(modeReplace, colour, o.left, o.top, o.right, o.bottom); }

// The colour a key writes, fromClipboard for a paste, or notConfirmed.
int confirmedColour(bool paste, int key) {
  if (paste) return key == keyEnter || key == keyInsert || key == keySpace ? fromClipboard : notConfirmed;
  if (key == keySpace) return state.setColour;
  if (key == keyDelete) return state.clearColour;
  return notConfirmed;
}

// Clipped at the picture's right and bottom edges; it never wraps.
void writeRect(int colour) {
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  int tx = x0 + state.cursorX, ty = y0 + state.cursorY;
  int ox = 0;
  PictureInk ink;
  for (int i = state.copyRect[0]; i <= state.copyRect[2]; ++i) {
    if (tx + ox > x0 + w - 1) return;
    int oy = 0;
    for (int j = state.copyRect[1]; j <= state.copyRect[3]; ++j) {
      if (ty + oy > y0 + h - 1) break;
      setPixel(modeReplace, colour == fromClipboard ? clipboard[i][j] : colour, tx + ox, ty + oy);
      ++oy;
    }
    ++ox;
  }
}

// Erases the previous outline in the grid colour and draws the new one.
void showOutline(Outline& previous) {
  Outline outline = targetOutline();
  drawOutline(8, previous);
  drawOutline(14, outline);
  previous = outline;
}

void placeRect(bool paste) {
  refreshView();
  drawGrid();  // whatever gridOn says
  Outline previous = targetOutline();
  showOutline(previous);
  for (;;) {
    int key = pollKey();
    if (key == keyEsc) return;
    if (moveCursor(key)) {
      showOutline(previous);
      continue;
    }
    int colour = confirmedColour(paste, key);
    if (colour == notConfirmed) continue;
    slotTable.changed[state.currentSlot] = true;
    writeRect(colour);
    return;
  }
}
}  // namespace

void pasteClipboard() { placeRect(true); }

void fillArea() { placeRect(false); }

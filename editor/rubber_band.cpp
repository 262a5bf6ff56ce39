#include <algorithm>

#include "editor/editor_state.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"
#include "store/view_dots.h"

namespace {
// From the first cell's top-left pixel to the grid line after the last cell.
BandRect bandTo(int col, int row) {
  int a = editorState.anchorCol, b = editorState.anchorRow;
  return {static_cast<int16_t>(zoomCellX(std::min(a, col))), static_cast<int16_t>(zoomCellY(std::min(b, row))),
          static_cast<int16_t>(zoomCellX(std::max(a, col) + 1)), static_cast<int16_t>(zoomCellY(std::max(b, row) + 1))};
}

void drawBand(int colour, const BandRect& band) {
  drawRect(modeReplace, colour, band.left, band.top, band.right, band.bottom);
}
}  // namespace

void stretchBand() {
  if (!editorState.bandActive) {
    editorState.anchorCol = state.cursorX;
    editorState.anchorRow = state.cursorY;
    editorState.bandActive = true;
    // The anchor cell loses its cursor mark; the band covers its edges.
    drawZoomCell(state.cursorX, state.cursorY);
  } else {
    drawBand(8, editorState.lastBand);
  }
  BandRect band = bandTo(state.cursorX, state.cursorY);
  drawBand(14, band);
  editorState.lastBand = band;
}

void captureCopyRect() {
  state.cursorX = state.prevCursorX;
  state.cursorY = state.prevCursorY;
  const BandRect& band = editorState.lastBand;
  int16_t first = static_cast<int16_t>(zoomColumnOf(band.left));
  int16_t top = static_cast<int16_t>(zoomRowOf(band.top));
  int16_t last = static_cast<int16_t>(zoomColumnOf(band.right) - 1);
  int16_t bottom = static_cast<int16_t>(zoomRowOf(band.bottom) - 1);
  state.copyRect[0] = first;
  state.copyRect[1] = top;
  state.copyRect[2] = last;
  state.copyRect[3] = bottom;
  int x0 = slotOriginX(state.currentSlot), y0 = slotOriginY(state.currentSlot);
  // Indexed by picture coordinates, not by the offset within the band.
  for (int i = first; i <= last; ++i)
    for (int j = top; j <= bottom; ++j) clipboard[i][j] = static_cast<int16_t>(getPixel(x0 + i, y0 + j));
  editorState.bandActive = false;
  refreshView();
  drawCursor();
}

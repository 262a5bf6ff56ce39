/*
 * Moves the cursor, paints under it in a follow mode and keeps its mark in the zoomed view.
 * moveCursor changes just the position; drawCursor then brings the screen up to date, using
 * prevCursorX and prevCursorY to find the cell that still carries the old mark. The two positions
 * differ between these calls, and the end of drawCursor makes them equal again.
 */
#include <cmath>
#include <string>

#include "editor/editor_state.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"
#include "store/view_dots.h"
#include "platform/screen_texts.h"
#include "platform/text.h"

namespace {
int16_t pictureWidth() { return slotTable.width[state.currentSlot]; }
int16_t pictureHeight() { return slotTable.height[state.currentSlot]; }

int pixelAt(int col, int row) { return getPixel(slotOriginX(state.currentSlot) + col, slotOriginY(state.currentSlot) + row); }

void paintFollowColour() {
  if (editorState.followMode == 0) return;
  int colour = editorState.followMode == 1 ? state.setColour : state.clearColour;
  slotTable.changed[state.currentSlot] = true;
  PictureInk ink;
  setPixel(modeReplace, colour, slotOriginX(state.currentSlot) + state.cursorX, slotOriginY(state.currentSlot) + state.cursorY);
}

void drawPositionReadout() {
  drawTextAt(23, 2, joined({screenText(Text::positionX), zeroPadded(state.cursorX, 2)}), 15, 0);
  drawTextAt(24, 2, joined({screenText(Text::positionY), zeroPadded(state.cursorY, 2)}), 15, 0);
}

void drawMark(int xc, int yc) {
  drawRect(modeReplace, 14, xc, yc, xc + 9, yc + 9);
  drawLine(modeReplace, 14, xc, yc, xc + 9, yc + 9);
  drawLine(modeReplace, 14, xc + 9, yc, xc, yc + 9);
}

// The band shows the grid lines whatever gridOn says; the mark stays on the
// cell where drawCursor last drew it.
void drawMarkOrBand() {
  if (editorState.bandActive) {
    if (!state.gridOn) drawGrid();
    const BandRect& band = editorState.lastBand;
    drawRect(modeReplace, 14, band.left, band.top, band.right, band.bottom);
  } else if (editorState.cursorVisible) {
    drawMark(zoomCellX(state.prevCursorX), zoomCellY(state.prevCursorY));
  }
}
}  // namespace

int colourUnderCursor() { return pixelAt(state.cursorX, state.cursorY); }

// 5 gives 2.5 and so 2, 7 gives 3.5 and so 4; a size of 1 gives 0, which still lies inside the
// picture.
int centreOf(int size) { return static_cast<int>(std::nearbyint(size / 2.0)); }

// With 48 columns LEFT goes from 0 to 47 and RIGHT from 47 to 0. On false, placeRect goes on to
// try the key as a confirm key.
bool moveCursor(int key) {
  int16_t lastCol = pictureWidth() - 1, lastRow = pictureHeight() - 1;
  switch (key) {
    case keyLeft: state.cursorX = state.cursorX == 0 ? lastCol : state.cursorX - 1; return true;
    case keyRight: state.cursorX = state.cursorX == lastCol ? 0 : state.cursorX + 1; return true;
    case keyUp: state.cursorY = state.cursorY == 0 ? lastRow : state.cursorY - 1; return true;
    case keyDown: state.cursorY = state.cursorY == lastRow ? 0 : state.cursorY + 1; return true;
    default: return false;
  }
}

void drawCursor() {
  int xp = zoomCellX(state.prevCursorX), yp = zoomCellY(state.prevCursorY);
  int xc = zoomCellX(state.cursorX), yc = zoomCellY(state.cursorY);
  // Painting comes first, so that the cell redrawn below can show the new pixel.
  paintFollowColour();
  drawPositionReadout();
  drawZoomCell(state.prevCursorX, state.prevCursorY);
  drawZoomCell(state.cursorX, state.cursorY);
  // The mark's left and top edges lay on the grid lines, so the lines of the cell left behind are
  // drawn again, and before the new mark, as both may be the same cell.
  if (state.gridOn) drawRect(modeReplace, 8, xp, yp, xp + 10, yp + 10);
  if (editorState.cursorVisible) drawMark(xc, yc);
  state.prevCursorX = state.cursorX;
  state.prevCursorY = state.cursorY;
}

void refreshEditorView() {
  refreshView();
  drawMarkOrBand();
}

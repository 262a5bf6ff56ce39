#include "store/view.h"

#include <algorithm>
#include <array>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view_dots.h"

namespace {
// What refreshView draws besides the labels: everything right of the help
// panel and below the strip.
constexpr int areaLeft = 291, areaTop = 80, areaRight = 798, areaBottom = 598;
// The grid lines, and the outline the view has without them.
constexpr uint8_t lineColour = 8;
// Tick marks every 8 cells reach 5 pixels beyond the view.
constexpr uint8_t tickColour = 7;
constexpr int tickEvery = 8, tickLength = 5;

// One row of the area, from x = areaLeft. The area is drawn row by row with
// each pixel once, so a view drawn again over itself changes no pixel and
// only the cells that changed are presented.
using AreaRow = std::array<uint8_t, areaRight - areaLeft + 1>;

void paint(AreaRow& row, int x1, int x2, uint8_t colour) {
  std::fill(row.begin() + (x1 - areaLeft), row.begin() + (x2 - areaLeft + 1), colour);
}

// Rows of the program's own drawing, and rows whose cells are a picture's
// pixels (inks: which are).
void putRows(const AreaRow& row, int y1, int y2, const AreaRow& inks = AreaRow{}) {
  for (int y = y1; y <= y2; ++y) putInkedRow(areaLeft, y, row, inks);
}

void putBlankRows(int y1, int y2) { putRows(AreaRow{}, y1, y2); }

// Above and below the view: the vertical tick marks.
void putTickRows(int w, int y1, int y2) {
  AreaRow row{};
  for (int i = 0; i <= w; i += tickEvery) paint(row, zoomCellX(i), zoomCellX(i), tickColour);
  putRows(row, y1, y2);
}

// The grid line on top of picture row j (j = h: below the last), with tick marks every 8.
void putGridLine(int w, int j) {
  AreaRow row{};
  if (j % tickEvery == 0) {
    paint(row, zoomCellX(0) - tickLength, zoomCellX(0) - 1, tickColour);
    paint(row, zoomCellX(w) + 1, zoomCellX(w) + tickLength, tickColour);
  }
  paint(row, zoomCellX(0), zoomCellX(w), lineColour);
  putRows(row, zoomCellY(j), zoomCellY(j));
}

// Without the grid the outline lies one pixel out at the top and left, on
// the far edge of the last cells at the bottom and right.
void putOutlineRow(int w, int y) {
  AreaRow row{};
  paint(row, zoomCellX(0) - 1, zoomCellX(w), lineColour);
  putRows(row, y, y);
}

// The three rows of the onion skin's dots of one side across picture row j.
void putDotRows(AreaRow row, const AreaRow& inks, const Picture& picture, int j, DotSide side) {
  int offset = dotOffset(side);
  if (dotsShown(side)) {
    for (int i = 0; i < picture.width; ++i) {
      int colour = dotColour(side, i, j, picture.at(i, j));
      int x = zoomCellX(i) + offset;
      if (colour >= 0) paint(row, x, x + dotSize - 1, static_cast<uint8_t>(colour));
    }
  }
  putRows(row, zoomCellY(j) + offset, zoomCellY(j) + offset + dotSize - 1, inks);
}

// The cells of picture row j; with the grid each cell's first row and column are grid lines.
void putCellRows(const Picture& picture, int j, bool grid) {
  int w = picture.width, y = zoomCellY(j);
  AreaRow row{}, inks{};
  for (int i = 0; i < w; ++i) paint(row, zoomCellX(i), zoomCellX(i + 1) - 1, picture.at(i, j));
  paint(inks, zoomCellX(0), zoomCellX(w) - 1, inkPicture);
  if (grid) {
    for (int i = 0; i <= w; ++i) paint(row, zoomCellX(i), zoomCellX(i), lineColour);
    for (int i = 0; i <= w; ++i) paint(inks, zoomCellX(i), zoomCellX(i), inkOwn);
  } else {
    paint(row, zoomCellX(0) - 1, zoomCellX(0) - 1, lineColour);
    paint(row, zoomCellX(w), zoomCellX(w), lineColour);
  }
  putRows(row, y + (grid ? 1 : 0), y + dotOffset(DotSide::previous) - 1, inks);
  putDotRows(row, inks, picture, j, DotSide::previous);
  putRows(row, y + dotOffset(DotSide::previous) + dotSize, y + dotOffset(DotSide::next) - 1, inks);
  putDotRows(row, inks, picture, j, DotSide::next);
  putRows(row, y + dotOffset(DotSide::next) + dotSize, zoomCellY(j + 1) - 1, inks);
}

void drawViewWithGrid(const Picture& picture) {
  int w = picture.width, h = picture.height;
  putBlankRows(areaTop, zoomCellY(0) - tickLength - 1);
  putTickRows(w, zoomCellY(0) - tickLength, zoomCellY(0) - 1);
  for (int j = 0; j < h; ++j) {
    putGridLine(w, j);
    putCellRows(picture, j, true);
  }
  putGridLine(w, h);
  putTickRows(w, zoomCellY(h) + 1, zoomCellY(h) + tickLength);
  putBlankRows(zoomCellY(h) + tickLength + 1, areaBottom);
}

void drawViewWithoutGrid(const Picture& picture) {
  int w = picture.width, h = picture.height;
  putBlankRows(areaTop, zoomCellY(0) - 2);
  putOutlineRow(w, zoomCellY(0) - 1);
  for (int j = 0; j < h; ++j) putCellRows(picture, j, false);
  putOutlineRow(w, zoomCellY(h));
  putBlankRows(zoomCellY(h) + 1, areaBottom);
}
}  // namespace

void drawTextAt(int row, int column, std::string_view text, int foreground, int background) {
  drawText(modeReplace, foreground, background, text, glyphWidth * column, glyphHeight * row);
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
  for (int k = 1; k <= slotCount; ++k) drawSlotLabel(k, k == state.currentSlot ? 14 : 7);
  Picture picture = slotPicture(state.currentSlot);
  if (state.gridOn)
    drawViewWithGrid(picture);
  else
    drawViewWithoutGrid(picture);
}

void clearViewArea() { fillRect(modeReplace, 0, areaLeft, areaTop, areaRight, areaBottom); }

// Over a view drawn without the grid; refreshView draws the same grid row by row.
void drawGrid() {
  int w = slotTable.width[state.currentSlot];
  int h = slotTable.height[state.currentSlot];
  int left = zoomCellX(0), top = zoomCellY(0), right = zoomCellX(w), bottom = zoomCellY(h);
  for (int i = 0; i <= w; i += tickEvery)
    drawLine(modeReplace, tickColour, zoomCellX(i), top - tickLength, zoomCellX(i), bottom + tickLength);
  for (int j = 0; j <= h; j += tickEvery)
    drawLine(modeReplace, tickColour, left - tickLength, zoomCellY(j), right + tickLength, zoomCellY(j));
  for (int i = 0; i <= w; ++i) drawLine(modeReplace, lineColour, zoomCellX(i), top, zoomCellX(i), bottom);
  for (int j = 0; j <= h; ++j) drawLine(modeReplace, lineColour, left, zoomCellY(j), right, zoomCellY(j));
}

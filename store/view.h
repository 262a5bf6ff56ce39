#pragma once
// Text on the 8 x 14 grid, and the magnified view of the current slot.
#include <string>
#include <string_view>

// Text (CP437) at row r, column c, that is pixel (8c, 14r).
void drawTextAt(int row, int column, std::string_view text, int foreground, int background);
// The ZoomView: picture pixel (i, j) is the cell from (zoomCellX(i),
// zoomCellY(j)), 10 pixels a side; zoomCellX(w), zoomCellY(h) is the far
// edge of a w x h picture.
constexpr int zoomCell = 10;
constexpr int zoomCellX(int i) { return 300 + zoomCell * i; }
constexpr int zoomCellY(int j) { return 100 + zoomCell * j; }
// The column and row of the cell that begins at (or holds) screen x, y.
constexpr int zoomColumnOf(int x) { return (x - zoomCellX(0)) / zoomCell; }
constexpr int zoomRowOf(int y) { return (y - zoomCellY(0)) / zoomCell; }

// The slot labels and the ZoomView of the current slot, read from the strip.
void refreshView();
// Blanks what refreshView draws besides the labels: everything right of the
// help panel and below the strip.
void clearViewArea();
// The grid lines and tick marks of the current slot's view.
void drawGrid();
// The label "F" + k of slot k in the given colour.
void drawSlotLabel(int k, int colour);
// A number with leading zeros to the given digits ("015", "07").
std::string zeroPadded(int value, int digits);

#pragma once
// Text on the 8 x 14 grid, and the magnified view of the current slot.
#include <string>
#include <string_view>

// Text (CP437) at row r, column c, that is pixel (8c, 14r).
void drawTextAt(int row, int column, std::string_view text, int foreground, int background);
// The slot labels and the ZoomView of the current slot, read from the strip.
void refreshView();
// The grid lines and tick marks of the current slot's view.
void drawGrid();
// The label "F" + k of slot k in the given colour.
void drawSlotLabel(int k, int colour);
// A number with leading zeros to the given digits ("015", "07").
std::string zeroPadded(int value, int digits);

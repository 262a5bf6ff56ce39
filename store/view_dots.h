#pragma once
// The onion skin in the editor's view: a cell whose pixel is the clear
// colour shows the previous picture's pixel (i, j) as a 3 x 3 dot at
// (xc + 2, yc + 2) and the next picture's at (xc + 6, yc + 6), each where
// that picture has the pixel and it is not the clear colour.
// state.onionSkin says which pictures; other screens show no dots.

enum class DotSide { previous, next };
constexpr int dotSize = 3;
constexpr int dotOffset(DotSide side) { return side == DotSide::previous ? 2 : 6; }

// On while the editor shows its view, off for every other screen.
void showViewDots(bool shown);
// Whether the view now carries the dots of that side.
bool dotsShown(DotSide side);
// The dot's colour in cell (i, j) of the current picture, whose pixel
// there is given, or -1 for none.
int dotColour(DotSide side, int i, int j, int pixel);
// Cell (i, j) from the strip, (xc, yc) to (xc + 9, yc + 9), with its dots.
void drawZoomCell(int i, int j);

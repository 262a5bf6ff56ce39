#pragma once
// The editing tools the editor starts with single keys. Each works on the
// current picture in the strip.
#include "platform/graphics.h"

// H and V: mirror top to bottom and left to right.
void flipTopBottom();
void flipLeftRight();
// The last index of a flip's swap loop: size / 2 - 1, a half going to even.
int flipLastIndex(int size);
// L, R, U, D: move the picture one pixel with wrap-around.
void scrollWrap(ScrollDirection direction);
// T: every pixel of oldColour becomes setColour.
void swapColour(int oldColour);
// G: the area of oldColour around (col, row) becomes setColour.
void fillConnected(int col, int row, int oldColour);
// K or Insert: place the clipboard at a cell chosen with the arrow keys.
void pasteClipboard();
// B: fill a rectangle of the marked area's size with the set or clear colour.
void fillArea();

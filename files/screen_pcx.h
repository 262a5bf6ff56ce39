#pragma once
// A screen rectangle saved as a PCX file through the drives: the palette
// image of the colour selection.
#include <string_view>

// 1 written, 0 not written (the drive layer's error reported), -1 for a
// rectangle off the screen or of less than 2 x 2 pixels. A DOS name.
int writeScreenPcx(int x1, int y1, int x2, int y2, std::string_view dosName);

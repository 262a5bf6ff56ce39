#pragma once
// Sprite sheets: the pictures of a sequence side by side, each in a cell
// of the largest width and height, and the way back.
#include <vector>

#include "convert/picture_set.h"

// Each picture at the top left of its cell; the rest of a cell is colour 0.
Picture layoutSheet(const std::vector<Picture>& pictures);
// The cells of W x H pixels, row by row, each row from the left.
std::vector<Picture> splitSheet(const Picture& sheet, int cellWidth, int cellHeight);
// Every picture on a canvas of the largest size, at its top left.
std::vector<Picture> onCommonCanvas(const std::vector<Picture>& pictures);

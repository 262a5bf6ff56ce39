#pragma once
// Sprite sheets of other tools read by cells, frames on a common canvas,
// and pixels made larger for export. The sheets the converter writes are
// laid out by formats/png_sheet.h.
#include <vector>

#include "convert/picture_set.h"

// The cells of W x H pixels, row by row, each row from the left.
std::vector<Picture> splitSheet(const Picture& sheet, int cellWidth, int cellHeight);
// Every picture on a canvas of the largest size, at its top left.
std::vector<Picture> onCommonCanvas(const std::vector<Picture>& pictures);
// Each pixel as a square of n x n.
Picture scaled(const Picture& picture, int n);

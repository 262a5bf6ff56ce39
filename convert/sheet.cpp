/*
 * Cuts sheets into pictures, brings pictures to one size and enlarges them. All results are new
 * pictures started by blankPicture, and only pixels are copied into them: attributes are not
 * carried over.
 */
#include "convert/sheet.h"

#include <string>

#include "formats/png_sheet.h"

namespace {
Picture cut(const Picture& source, int left, int top, int width, int height) {
  Picture piece = blankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) piece.pixels[y * width + x] = source.at(left + x, top + y);
  return piece;
}
}  // namespace

std::vector<Picture> splitSheet(const Picture& sheet, int cellWidth, int cellHeight) {
  std::string size = std::to_string(sheet.width) + " x " + std::to_string(sheet.height);
  // Both cell sizes must be above 0, as they are divided by here and below.
  if (sheet.width % cellWidth != 0 || sheet.height % cellHeight != 0)
    throw ConvertError("a sheet of " + size + " pixels does not divide into cells of " +
                       std::to_string(cellWidth) + " x " + std::to_string(cellHeight));
  int columns = sheet.width / cellWidth;
  int rows = sheet.height / cellHeight;
  if (columns * rows > slotCount)
    throw ConvertError("a sheet of " + size + " pixels holds " + std::to_string(columns * rows) +
                       " cells, more than a sequence holds (at most " + std::to_string(slotCount) + ")");
  std::vector<Picture> pictures;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      pictures.push_back(cut(sheet, column * cellWidth, row * cellHeight, cellWidth, cellHeight));
  return pictures;
}

std::vector<Picture> onCommonCanvas(const std::vector<Picture>& pictures) {
  // The canvas is as many cells high as there are pictures, so dividing by their number gives the
  // common height. The list must not be empty.
  Picture canvas = layoutSheet(pictures, 1);  // one column: each cell the common size
  std::vector<Picture> frames;
  int height = canvas.height / static_cast<int>(pictures.size());
  for (size_t k = 0; k < pictures.size(); ++k) frames.push_back(cut(canvas, 0, static_cast<int>(k) * height, canvas.width, height));
  return frames;
}

Picture scaled(const Picture& picture, int n) {
  Picture large = blankPicture(picture.width * n, picture.height * n);
  // Walks the large picture and divides back: with n = 3, columns 0 to 2 take source column 0 and
  // columns 3 to 5 column 1.
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.at(x, y) = picture.at(x / n, y / n);
  return large;
}

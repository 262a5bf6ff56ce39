#include "convert/sheet.h"

#include <algorithm>
#include <string>

namespace {
void paste(Picture& target, const Picture& source, int left, int top) {
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      target.pixels[(top + y) * target.width + left + x] = source.at(x, y);
}

Picture cut(const Picture& source, int left, int top, int width, int height) {
  Picture piece = blankPicture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) piece.pixels[y * width + x] = source.at(left + x, top + y);
  return piece;
}

int largestWidth(const std::vector<Picture>& pictures) {
  int width = 0;
  for (const Picture& picture : pictures) width = std::max(width, picture.width);
  return width;
}

int largestHeight(const std::vector<Picture>& pictures) {
  int height = 0;
  for (const Picture& picture : pictures) height = std::max(height, picture.height);
  return height;
}
}  // namespace

Picture layoutSheet(const std::vector<Picture>& pictures) {
  int cellWidth = largestWidth(pictures);
  Picture sheet = blankPicture(cellWidth * static_cast<int>(pictures.size()), largestHeight(pictures));
  for (size_t k = 0; k < pictures.size(); ++k)
    paste(sheet, pictures[k], cellWidth * static_cast<int>(k), 0);
  return sheet;
}

std::vector<Picture> splitSheet(const Picture& sheet, int cellWidth, int cellHeight) {
  std::string size = std::to_string(sheet.width) + " x " + std::to_string(sheet.height);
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
  std::vector<Picture> frames;
  for (const Picture& picture : pictures) {
    frames.push_back(blankPicture(largestWidth(pictures), largestHeight(pictures)));
    paste(frames.back(), picture, 0, 0);
  }
  return frames;
}

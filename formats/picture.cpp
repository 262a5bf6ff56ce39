#include "formats/picture.h"

Picture blankPicture(int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  return picture;
}

bool validPictureSize(int width, int height) {
  return width >= 1 && width <= maxPictureSize && height >= 1 && height <= maxPictureSize;
}

/*
 * Makes a picture of the given size, filled with index 0.
 */
#include "convert/picture.h"

Picture blankPicture(int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  return picture;
}

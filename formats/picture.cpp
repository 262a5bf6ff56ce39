/*
 * Makes blank pictures and holds the limits on picture sizes and frame pauses, with the message
 * for a refused size.
 */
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

// Above 10 just the multiples of 5 count, so 15 and 40 pass while 12 and 45 fail.
bool validFramePause(int pause) { return pause >= 0 && (pause <= 10 || (pause <= 40 && pause % 5 == 0)); }

std::string refusedSizeText(int width, int height) {
  std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width < 1 || height < 1) return size + ", empty";
  std::string largest = std::to_string(maxPictureSize);
  return size + ", larger than " + largest + " x " + largest;
}

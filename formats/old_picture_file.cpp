/*
 * Decodes the older character-per-pixel format, finding each picture by its fixed size because the
 * file stores no count.
 */
#include "formats/old_picture_file.h"

bool isOldPictureFile(FileBytes file) { return startsWith(file, oldPictureMagic); }

uint8_t oldPictureColour(uint8_t character) {
  int colour = character - '0';
  // 'A' is 17 above '0' and becomes 10; '@' is 16 above and stays 16.
  if (colour > 16) colour -= 7;
  return static_cast<uint8_t>(colour & 0xFF);
}

Picture decodeOldPicture(FileBytes file, int n) {
  Picture picture = blankPicture(oldPictureWidth, oldPictureHeight);
  size_t at = oldPictureFileHeaderSize + static_cast<size_t>(n) * oldPictureBytes;
  for (int y = 0; y < oldPictureHeight; ++y)
    for (int x = 0; x < oldPictureWidth; ++x) picture.at(x, y) = oldPictureColour(byteAt(file, at++));
  return picture;
}

int oldPicturesHeld(FileBytes file) {
  // A file without picture data counts as 1 byte, so the rounding up below gives one picture.
  size_t data = file.size() > oldPictureFileHeaderSize ? file.size() - oldPictureFileHeaderSize : 1;
  return static_cast<int>((data + oldPictureBytes - 1) / oldPictureBytes);
}

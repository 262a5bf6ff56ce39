/*
 * Turns the characters of an old-format picture into pixels of the current slot, whose size is
 * fixed and not read from the file.
 */
#include "files/picture_file.h"

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

int oldPictureColour(uint8_t character) {
  int colour = character - 48;
  // "A" is 65: 65 - 48 = 17, less 7 gives 10.
  if (colour > 16) colour -= 7;
  // A missing byte, 0, gives -48 and so 208.
  return colour & 0xFF;
}

void takeOldPictureSize() {
  int k = state.currentSlot;
  slotTable.width[k] = oldPictureWidth;
  slotTable.height[k] = oldPictureHeight;
  slotTable.attribute[k] = 0;
}

void readOldPicturePixels(DosFile* file) {
  std::vector<uint8_t> characters = readBlock(file, oldPictureBytes);
  int x0 = slotOriginX(), y0 = slotOriginY();
  for (int y = 0; y < oldPictureHeight; ++y)
    for (int x = 0; x < oldPictureWidth; ++x)
      setPixel(modeReplace, oldPictureColour(characters[static_cast<size_t>(oldPictureWidth * y + x)]), x0 + x,
               y0 + y);
}

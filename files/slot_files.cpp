#include "files/slot_files.h"

#include "formats/picture_file.h"
#include "store/slots.h"
#include "store/state.h"

std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot) {
  std::vector<Picture> pictures;
  int16_t remembered = state.currentSlot;
  for (int k = firstSlot; k <= lastSlot; ++k) {
    state.currentSlot = static_cast<int16_t>(k);
    pictures.push_back(slotPicture());
  }
  state.currentSlot = remembered;
  return count == 0 ? encodePicture(pictures.front()) : encodePictureSequence(pictures);
}

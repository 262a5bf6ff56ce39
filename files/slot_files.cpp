#include "files/slot_files.h"

#include "formats/picture_file.h"
#include "formats/png_sheet.h"
#include "platform/palette.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
std::vector<Picture> slotPictures(int firstSlot, int lastSlot) {
  std::vector<Picture> pictures;
  for (int k = firstSlot; k <= lastSlot; ++k) pictures.push_back(slotPicture(k));
  return pictures;
}

bool namesPngFile(std::string_view dosName) {
  if (dosName.size() < 4) return false;
  std::string_view end = dosName.substr(dosName.size() - 4);
  auto is = [](char c, char upper) { return c == upper || c == upper + ('a' - 'A'); };
  return end[0] == '.' && is(end[1], 'P') && is(end[2], 'N') && is(end[3], 'G');
}
}  // namespace

std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot) {
  std::vector<Picture> pictures = slotPictures(firstSlot, lastSlot);
  return count == 0 ? encodePicture(pictures.front()) : encodePictureSequence(pictures);
}

std::vector<uint8_t> savedFileBytes(std::string_view dosName, int count, int firstSlot, int lastSlot) {
  if (!namesPngFile(dosName)) return pictureFileBytes(count, firstSlot, lastSlot);
  return encodePngPictures({slotPictures(firstSlot, lastSlot), count != 0}, paletteRgb());
}

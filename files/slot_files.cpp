/*
 * Gathers a range of slots, both ends included, into a picture set and encodes it.
 * pictureFileBytes uses the own format whatever the name, while savedFileBytes lets the name
 * choose the format and adds the timings of a sequence.
 */
#include "files/slot_files.h"

#include "formats/picture_file.h"
#include "formats/picture_format.h"
#include "platform/palette.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
std::vector<Picture> slotPictures(int firstSlot, int lastSlot) {
  std::vector<Picture> pictures;
  for (int k = firstSlot; k <= lastSlot; ++k) pictures.push_back(slotPicture(k));
  return pictures;
}

std::vector<FrameTiming> slotTimings(int firstSlot, int lastSlot) {
  std::vector<FrameTiming> timing;
  for (int k = firstSlot; k <= lastSlot; ++k) timing.push_back(slotTiming(k));
  return timing;
}
}  // namespace

std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot) {
  // The count only tells a sequence from a single picture; how many pictures go in follows from
  // the slot range.
  return encodePictureSet({slotPictures(firstSlot, lastSlot), count != 0});
}

// A sequence takes its pauses and offsets along where the format has room;
// a PNG the session palette.
std::vector<uint8_t> savedFileBytes(std::string_view dosName, int count, int firstSlot, int lastSlot) {
  PictureSet set{slotPictures(firstSlot, lastSlot), count != 0};
  if (set.sequence) set.timing = slotTimings(firstSlot, lastSlot);
  return formatToSave(dosName).encode(set, sessionPalette());
}

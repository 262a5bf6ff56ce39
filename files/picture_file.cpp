/*
 * Tells picture formats apart by their first bytes and moves own-format records between a file and
 * the current slot. Pixels come from the screen and go back to it, while sizes and attributes live
 * in slotTable. When reading, takeRecordHeader must come before readPicturePixels, which takes its
 * byte count from the slot's size.
 */
#include "files/picture_file.h"

#include "platform/dos/dosfs.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

std::vector<uint8_t> readBlock(DosFile* file, int n) {
  // Filled with 0 first, so a short read leaves zeros at the end and callers can index all n
  // bytes.
  std::vector<uint8_t> bytes(static_cast<size_t>(n), 0);
  if (n > 0) dosRead(file, bytes.data(), bytes.size());
  return bytes;
}

PictureFormat readPictureFormat(DosFile* file) {
  std::vector<uint8_t> head = readBlock(file, 8);
  std::string_view magic(reinterpret_cast<const char*>(head.data()), head.size());
  if (magic == pictureMagic) return PictureFormat::picture;
  if (magic == oldPictureMagic) return PictureFormat::oldPicture;
  if (magic.starts_with("BM")) return PictureFormat::bmp;
  return PictureFormat::unknown;
}

void writePicturePixels(std::vector<uint8_t>& out) {
  int x0 = slotOriginX(), y0 = slotOriginY();
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  // Pixel (x, y) lands at x * h + y within the record; readPicturePixels relies on the same order.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) out.push_back(static_cast<uint8_t>(getPixel(x0 + x, y0 + y)));
}

void writePictureRecord(std::vector<uint8_t>& out) {
  int k = state.currentSlot;
  out.push_back(static_cast<uint8_t>(slotTable.width[k]));
  out.push_back(static_cast<uint8_t>(slotTable.height[k]));
  out.push_back(static_cast<uint8_t>(slotTable.attribute[k]));
  writePicturePixels(out);
}

std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot) {
  std::vector<uint8_t> out(pictureMagic.begin(), pictureMagic.end());
  out.push_back(static_cast<uint8_t>(count));
  // writePictureRecord knows its slot only through currentSlot, so the loop has to move it.
  int16_t remembered = state.currentSlot;
  for (int k = firstSlot; k <= lastSlot; ++k) {
    state.currentSlot = static_cast<int16_t>(k);
    writePictureRecord(out);
  }
  state.currentSlot = remembered;
  return out;
}

RecordHeader readRecordHeader(DosFile* file) {
  std::vector<uint8_t> b = readBlock(file, 3);
  return {b[0], b[1], b[2]};
}

bool validPictureSize(int width, int height) {
  return width >= 1 && width <= maxPictureSize && height >= 1 && height <= maxPictureSize;
}

bool recordSizesValid(DosFile* file, int64_t position, int records) {
  bool valid = true;
  int64_t at = position;
  // Stops at the first bad size. A record wholly past the end reads as 0 x 0 and is therefore
  // invalid.
  for (int i = 0; i < records && valid; ++i) {
    dosSeek(file, at);
    RecordHeader header = readRecordHeader(file);
    valid = validPictureSize(header.width, header.height);
    // Skips the pixels too: a 2 x 3 record takes 3 + 6 = 9 bytes.
    at += 3 + header.width * header.height;
  }
  dosSeek(file, position);
  return valid;
}

void takeRecordHeader(const RecordHeader& header) {
  int k = state.currentSlot;
  slotTable.width[k] = static_cast<int16_t>(header.width);
  slotTable.height[k] = static_cast<int16_t>(header.height);
  slotTable.attribute[k] = static_cast<int16_t>(header.attribute);
}

void readPicturePixels(DosFile* file) {
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  std::vector<uint8_t> pixels = readBlock(file, w * h);
  int x0 = slotOriginX(), y0 = slotOriginY();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) setPixel(modeReplace, pixels[static_cast<size_t>(x * h + y)], x0 + x, y0 + y);
}

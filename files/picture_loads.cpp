#include "files/picture_loads.h"

#include <algorithm>

#include "files/file_access.h"
#include "files/picture_file.h"
#include "platform/dos/dosfs.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
constexpr int oldSequenceLength = 8;

// Each reader checks the sizes before the slot changes; false leaves the
// slot as it was.
bool loadRecord(DosFile* file) {
  readBlock(file, 1);  // the count: a sequence gives its first picture
  RecordHeader header = readRecordHeader(file);
  if (!validPictureSize(header.width, header.height)) return false;
  clearSlotArea();
  takeRecordHeader(header);
  readPicturePixels(file);
  return true;
}

bool loadOldPicture(DosFile* file) {
  readBlock(file, 2);
  clearSlotArea();
  takeOldPictureSize();
  readOldPicturePixels(file);
  return true;
}

bool loadBmp(DosFile* file) {
  BmpHeader header = readBmpHeader(file);
  if (!header.accepted) return false;
  clearSlotArea();
  int k = state.currentSlot;
  slotTable.width[k] = static_cast<int16_t>(header.width);
  slotTable.height[k] = static_cast<int16_t>(header.height);
  slotTable.attribute[k] = 0;
  dosSeek(file, bmpDataOffset);
  readBmpPixels(file, header.rle8);
  return true;
}

// Makes k current and clears its old area before `read` fills it.
template <typename Read>
void loadSlot(int k, Read read) {
  state.currentSlot = static_cast<int16_t>(k);
  clearSlotArea();
  read();
  slotTable.changed[k] = false;
  drawSlotFrame();
}

// Pictures that would go beyond slot 10 are not read; every record that
// is read is checked before the first slot changes.
bool loadRecords(DosFile* file, int first) {
  int count = readBlock(file, 1)[0];
  int last = std::min(first + count - 1, slotCount);
  if (!recordSizesValid(file, pictureFileHeaderSize, last - first + 1)) return false;
  for (int k = first; k <= last; ++k)
    loadSlot(k, [file] {
      takeRecordHeader(readRecordHeader(file));
      readPicturePixels(file);
    });
  return true;
}

bool loadOldPictures(DosFile* file, int first) {
  readBlock(file, 2);
  int last = std::min(first + oldSequenceLength - 1, slotCount);
  for (int k = first; k <= last; ++k)
    loadSlot(k, [file] {
      takeOldPictureSize();
      readOldPicturePixels(file);
    });
  return true;
}
}  // namespace

bool loadPictureFile(std::string_view dosName) {
  ReadFile opened(dosName);
  if (!opened.file) return false;
  bool loaded = false;
  switch (readPictureFormat(opened.file)) {
    case PictureFormat::picture: loaded = loadRecord(opened.file); break;
    case PictureFormat::oldPicture: loaded = loadOldPicture(opened.file); break;
    case PictureFormat::bmp: loaded = loadBmp(opened.file); break;
    case PictureFormat::unknown: break;
  }
  if (loaded) {
    drawSlotFrame();
    slotTable.changed[state.currentSlot] = false;
  }
  return loaded;
}

bool loadSequenceFile(std::string_view dosName) {
  ReadFile opened(dosName);
  if (!opened.file) return false;
  int first = state.currentSlot;
  bool loaded = false;
  switch (readPictureFormat(opened.file)) {
    case PictureFormat::picture: loaded = loadRecords(opened.file, first); break;
    case PictureFormat::oldPicture: loaded = loadOldPictures(opened.file, first); break;
    case PictureFormat::bmp:
    case PictureFormat::unknown: break;
  }
  state.currentSlot = static_cast<int16_t>(first);
  return loaded;
}

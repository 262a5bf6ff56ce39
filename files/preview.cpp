#include "files/preview.h"

#include "files/file_access.h"
#include "files/picture_file.h"
#include "platform/dos/dosfs.h"
#include "platform/graphics.h"
#include "store/state.h"

namespace {
// Slot 11 is current while the file is open; both are given back on every
// way out.
struct PreviewScope : ReadFile {
  int16_t remembered = state.currentSlot;
  explicit PreviewScope(std::string_view dosName) : ReadFile(dosName) { state.currentSlot = previewSlot; }
  ~PreviewScope() { state.currentSlot = remembered; }
};

void setPreviewSize(int width, int height) {
  slotTable.width[previewSlot] = static_cast<int16_t>(width);
  slotTable.height[previewSlot] = static_cast<int16_t>(height);
}
}  // namespace

void clearPreviewSquare() { fillRect(modeReplace, 0, 96, 248, 145, 297); }

bool previewPictureFile(std::string_view dosName) {
  PreviewScope opened(dosName);
  if (!opened.file || readPictureFormat(opened.file) != PictureFormat::picture) return false;
  readBlock(opened.file, 1);  // the count: a sequence shows its first picture
  RecordHeader header = readRecordHeader(opened.file);
  if (!validPictureSize(header.width, header.height)) return false;
  setPreviewSize(header.width, header.height);
  clearPreviewSquare();
  readPicturePixels(opened.file);
  return true;
}

bool previewOldPictureFile(std::string_view dosName) {
  PreviewScope opened(dosName);
  if (!opened.file || readPictureFormat(opened.file) != PictureFormat::oldPicture) return false;
  readBlock(opened.file, 2);
  setPreviewSize(oldPictureWidth, oldPictureHeight);
  clearPreviewSquare();
  readOldPicturePixels(opened.file);
  return true;
}

bool previewBmpFile(std::string_view dosName) {
  PreviewScope opened(dosName);
  if (!opened.file) return false;
  BmpHeader header = readBmpHeader(opened.file);
  if (!header.accepted) return false;
  setPreviewSize(header.width, header.height);
  clearPreviewSquare();
  dosSeek(opened.file, bmpDataOffset);
  readBmpPixels(opened.file, header.rle8);
  return true;
}

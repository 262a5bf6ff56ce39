#include "files/preview.h"

#include <optional>
#include <vector>

#include "files/file_access.h"
#include "formats/bmp_file.h"
#include "formats/old_picture_file.h"
#include "formats/picture_file.h"
#include "formats/picture_format.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
// Slot 11 takes the picture's size (not its attribute) and shows it in the
// cleared square.
bool showPreview(const std::optional<Picture>& picture) {
  if (!picture) return false;
  slotTable.width[previewSlot] = static_cast<int16_t>(picture->width);
  slotTable.height[previewSlot] = static_cast<int16_t>(picture->height);
  clearPreviewSquare();
  drawSlotPixels(previewSlot, *picture);
  return true;
}

// The file's bytes when it opens and is of the format; none otherwise.
std::optional<std::vector<uint8_t>> fileOfFormat(std::string_view dosName, PictureFormat format) {
  std::vector<uint8_t> bytes;
  if (!readFileStart(dosName, pictureFileReadLimit, bytes) || pictureFormatOf(bytes) != format) return std::nullopt;
  return bytes;
}
}  // namespace

void clearPreviewSquare() { fillRect(modeReplace, 0, 96, 248, 145, 297); }

bool previewPictureFile(std::string_view dosName) {
  auto bytes = fileOfFormat(dosName, PictureFormat::picture);
  return bytes && showPreview(decodePicture(*bytes));  // a sequence shows its first picture
}

bool previewOldPictureFile(std::string_view dosName) {
  auto bytes = fileOfFormat(dosName, PictureFormat::oldPicture);
  return bytes && showPreview(decodeOldPicture(*bytes, 0));
}

bool previewBmpFile(std::string_view dosName) {
  auto bytes = fileOfFormat(dosName, PictureFormat::bmp);
  return bytes && showPreview(decodeBmp(*bytes));
}

bool previewPngFile(std::string_view dosName) {
  auto bytes = fileOfFormat(dosName, PictureFormat::png);
  return bytes && showPreview(decodeSinglePicture(*bytes));  // a sheet shows its first picture
}

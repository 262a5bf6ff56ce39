#include "convert/editor_files.h"

#include <algorithm>
#include <optional>
#include <string>

#include "formats/bmp_file.h"
#include "formats/old_picture_file.h"
#include "formats/picture_file.h"
#include "formats/picture_format.h"

namespace {
// Count 0 is a single picture, read by the picture load; a sequence is
// read by the sequence load into slots 1..10.
PictureSet readOwnFormat(std::span<const uint8_t> bytes) {
  PictureSet set{{}, pictureCount(bytes) != 0};
  if (set.sequence) {
    if (auto pictures = decodePictureSequence(bytes, slotCount)) set.pictures = std::move(*pictures);
  } else if (auto picture = decodePicture(bytes)) {
    set.pictures.push_back(std::move(*picture));
  }
  if (set.pictures.empty())
    throw ConvertError("damaged: a picture's width or height lies outside 1 to " + std::to_string(maxPictureSize));
  return set;
}

// The older format has no count: as many pictures as the file holds, at
// least one and at most the eight that the sequence load reads.
PictureSet readOldFormat(std::span<const uint8_t> bytes) {
  int held = std::min(oldPicturesHeld(bytes), oldSequenceLength);
  return {*decodeSequence(bytes, held), held > 1};
}

PictureSet readBmp(std::span<const uint8_t> bytes) {
  std::optional<Picture> picture = decodeBmp(bytes);
  if (!picture)
    throw ConvertError("a BMP the editor does not load: it must be 1 to " + std::to_string(maxPictureSize) +
                       " x 1 to " + std::to_string(maxPictureSize) +
                       " pixels, 8 bits a pixel, uncompressed or RLE8, with a 256-colour palette (its pixels at byte " +
                       std::to_string(bmpDataOffset) + ")");
  return {{std::move(*picture)}, false};
}

void checkFits(const Picture& picture) {
  if (validPictureSize(picture.width, picture.height)) return;
  std::string largest = std::to_string(maxPictureSize);
  throw ConvertError("a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                     " pixels does not fit the own format (at most " + largest + " x " + largest + ")");
}
}  // namespace

PictureSet readEditorFile(std::span<const uint8_t> bytes) {
  switch (pictureFormatOf(bytes)) {
    case PictureFormat::picture: return readOwnFormat(bytes);
    case PictureFormat::oldPicture: return readOldFormat(bytes);
    case PictureFormat::bmp: return readBmp(bytes);
    case PictureFormat::png:  // read by the converter's own PNG input
    case PictureFormat::unknown: break;
  }
  throw ConvertError("not a picture file: neither the own format, the older format, a BMP nor a PNG");
}

std::vector<uint8_t> encodeEditorFile(const PictureSet& set) {
  size_t count = set.pictures.size();
  if (count == 0 || (!set.sequence && count != 1)) throw ConvertError("nothing to write");
  if (count > static_cast<size_t>(slotCount))
    throw ConvertError(std::to_string(count) + " pictures are more than a sequence holds (at most " +
                       std::to_string(slotCount) + ")");
  for (const Picture& picture : set.pictures) checkFits(picture);
  return set.sequence ? encodePictureSequence(set.pictures) : encodePicture(set.pictures.front());
}

/*
 * Reads picture files through the editor's format table and writes the own format. The format
 * found for the bytes decodes them, and is asked for the reason if it returns no set. Writing
 * checks the number of pictures and their sizes before encoding, so one bad picture refuses the
 * whole set.
 */
#include "convert/editor_files.h"

#include <algorithm>
#include <optional>
#include <string>

#include "formats/picture_file.h"
#include "formats/picture_format.h"

namespace {
void checkFits(const Picture& picture) {
  if (validPictureSize(picture.width, picture.height)) return;
  std::string largest = std::to_string(maxPictureSize);
  throw ConvertError("a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                     " pixels does not fit the own format (at most " + largest + " x " + largest + ")");
}
}  // namespace

PictureSet readEditorFile(std::span<const uint8_t> bytes) {
  const PictureFormat* format = formatOf(bytes);
  if (!format) throw ConvertError("not a picture file: " + neitherFormat());
  std::optional<PictureSet> set = format->decodeSet(bytes);
  if (!set) throw ConvertError(format->refusal(bytes));
  return std::move(*set);
}

std::vector<uint8_t> encodeEditorFile(const PictureSet& set) {
  size_t count = set.pictures.size();
  // A set not marked as a sequence must hold exactly one picture; a sequence may hold from 1 to
  // slotCount.
  if (count == 0 || (!set.sequence && count != 1)) throw ConvertError("nothing to write");
  if (count > static_cast<size_t>(slotCount))
    throw ConvertError(std::to_string(count) + " pictures are more than a sequence holds (at most " +
                       std::to_string(slotCount) + ")");
  for (const Picture& picture : set.pictures) checkFits(picture);
  return encodePictureSet(set);
}

/*
 * Encodes a picture set into one byte vector: eight bytes of magic, one count byte, then the
 * records in order. The number of pictures is checked first, each picture's size as its turn
 * comes; a refusal throws, so no partial result reaches the caller.
 */
#include "convert/kel_out.h"

#include <string>

namespace {
void appendRecord(std::vector<uint8_t>& bytes, const Picture& picture) {
  // Checked before the casts below, which would cut a larger size to one byte.
  if (picture.width < 1 || picture.width > largestPicture || picture.height < 1 ||
      picture.height > largestPicture)
    throw ConvertError("a picture of " + std::to_string(picture.width) + " x " +
                       std::to_string(picture.height) + " pixels does not fit the own format (at most 48 x 48)");
  bytes.push_back(static_cast<uint8_t>(picture.width));
  bytes.push_back(static_cast<uint8_t>(picture.height));
  bytes.push_back(picture.attribute);
  for (int x = 0; x < picture.width; ++x)
    for (int y = 0; y < picture.height; ++y) bytes.push_back(picture.at(x, y));
}
}  // namespace

std::vector<uint8_t> encodePictureFile(const PictureSet& set) {
  size_t count = set.pictures.size();
  if (count == 0 || (!set.sequence && count != 1))
    throw ConvertError("nothing to write");
  if (count > longestSequence)
    throw ConvertError(std::to_string(count) + " pictures are more than a sequence holds (at most 10)");
  std::vector<uint8_t> bytes{'K', '&', 'E', 'L', 'v', '3', '.', '0'};
  // 0 marks a single picture, so a sequence of one is written as 1.
  bytes.push_back(set.sequence ? static_cast<uint8_t>(count) : 0);
  for (const Picture& picture : set.pictures) appendRecord(bytes, picture);
  return bytes;
}

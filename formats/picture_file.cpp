/*
 * Converts between pictures and a format whose records follow each other with no index. A reader
 * starts after the nine-byte header and has to check a record's size before stepping over it to
 * the next. Both encoders share one routine, and the count byte they pass it later tells a
 * sequence from a single picture.
 */
#include "formats/picture_file.h"

#include <algorithm>

namespace {
size_t recordSize(const Picture& picture) {
  return pictureRecordHeaderSize + static_cast<size_t>(picture.width) * picture.height;
}

// The record at `at`, whatever its size says.
Picture decodeRecord(FileBytes file, size_t at) {
  Picture picture = blankPicture(byteAt(file, at), byteAt(file, at + 1));
  picture.attribute = byteAt(file, at + 2);
  size_t pixel = at + pictureRecordHeaderSize;
  // Pictures keep their pixels row by row, so the file bytes 1 3 2 4 of a 2 x 2 picture become the
  // rows 1 2 and 3 4.
  for (int x = 0; x < picture.width; ++x)
    for (int y = 0; y < picture.height; ++y) picture.at(x, y) = byteAt(file, pixel++);
  return picture;
}

void appendRecord(std::vector<uint8_t>& out, const Picture& picture) {
  out.push_back(static_cast<uint8_t>(picture.width));
  out.push_back(static_cast<uint8_t>(picture.height));
  out.push_back(picture.attribute);
  for (int x = 0; x < picture.width; ++x)
    for (int y = 0; y < picture.height; ++y) out.push_back(picture.at(x, y));
}

std::vector<uint8_t> encode(int count, const std::vector<Picture>& pictures) {
  std::vector<uint8_t> out(pictureMagic.begin(), pictureMagic.end());
  out.push_back(static_cast<uint8_t>(count));
  for (const Picture& picture : pictures) appendRecord(out, picture);
  return out;
}
}  // namespace

bool isPictureFile(FileBytes file) { return startsWith(file, pictureMagic); }

int pictureCount(FileBytes file) { return byteAt(file, pictureMagic.size()); }

std::optional<Picture> decodePicture(FileBytes file) {
  // Only the header decides; the pixels are read once it is valid.
  if (!validPictureSize(byteAt(file, pictureFileHeaderSize), byteAt(file, pictureFileHeaderSize + 1)))
    return std::nullopt;
  return decodeRecord(file, pictureFileHeaderSize);
}

std::optional<std::vector<Picture>> decodePictureSequence(FileBytes file, int most) {
  std::vector<Picture> pictures;
  size_t at = pictureFileHeaderSize;
  for (int n = 0; n < pictureCount(file) && n < most; ++n) {
    // Past the end of the file a size reads as 0 x 0, so a missing record refuses the sequence,
    // while missing pixels of a valid record become 0.
    if (!validPictureSize(byteAt(file, at), byteAt(file, at + 1))) return std::nullopt;
    pictures.push_back(decodeRecord(file, at));
    // Records differ in length: a 7 x 5 picture takes 3 + 35 = 38 bytes, so the record after a
    // first one of that size starts at byte 47.
    at += recordSize(pictures.back());
  }
  return pictures;
}

std::string pictureFileRefusal(FileBytes file) {
  // A count of 0 still has one record to check, and the loads stop at the last slot, so a count of
  // 12 checks ten.
  int records = std::clamp(pictureCount(file), 1, slotCount);
  size_t at = pictureFileHeaderSize;
  for (int n = 0; n < records; ++n) {
    int width = byteAt(file, at), height = byteAt(file, at + 1);
    if (!validPictureSize(width, height))
      return "a damaged file of the own format (a picture of " + refusedSizeText(width, height) + ")";
    at += pictureRecordHeaderSize + static_cast<size_t>(width) * height;
  }
  return "";
}

std::vector<uint8_t> encodePicture(const Picture& picture) { return encode(0, {picture}); }

std::vector<uint8_t> encodePictureSequence(const std::vector<Picture>& pictures) {
  return encode(static_cast<int>(pictures.size()), pictures);
}

std::vector<uint8_t> encodePictureSet(const PictureSet& set) {
  // A set that is no sequence must hold at least one picture, since front() needs one.
  return set.sequence ? encodePictureSequence(set.pictures) : encodePicture(set.pictures.front());
}

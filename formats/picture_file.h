#pragma once
// The own picture format: the magic, a count byte (0 for a single picture,
// n for a sequence of n) and the records back to back, each its width,
// height and attribute bytes and its pixels column by column. A byte beyond
// the end of the file reads as 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bytes.h"
#include "formats/picture.h"

constexpr std::string_view pictureMagic = "K&ELv3.0";
constexpr int pictureFileHeaderSize = 9;  // magic and count byte
constexpr int pictureRecordHeaderSize = 3;
// A sequence of ten 48 x 48 pictures: the longest file of the format.
constexpr size_t pictureFileLargest =
    pictureFileHeaderSize + slotCount * (pictureRecordHeaderSize + maxPictureSize * maxPictureSize);

bool isPictureFile(FileBytes file);
int pictureCount(FileBytes file);
// The first record: a single file's picture or a sequence's first. None
// when its size lies outside 1..48.
std::optional<Picture> decodePicture(FileBytes file);
// The first `most` records, or as many as the count says when that is
// fewer (none for a single-picture file). None when any of them has a size
// outside 1..48: a sequence is taken whole or not at all.
std::optional<std::vector<Picture>> decodePictureSequence(FileBytes file, int most);

// Why the loads refuse the file: the first record they read whose size
// lies outside 1..48; empty when there is none.
std::string pictureFileRefusal(FileBytes file);

// A single-picture file (count 0).
std::vector<uint8_t> encodePicture(const Picture& picture);
// A sequence file: the count is the number of pictures.
std::vector<uint8_t> encodePictureSequence(const std::vector<Picture>& pictures);
// The set's file: a sequence file, or a single-picture file of its first.
std::vector<uint8_t> encodePictureSet(const PictureSet& set);

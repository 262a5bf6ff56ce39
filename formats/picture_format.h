#pragma once
// Which of the four formats a file is, and its pictures as the two loads
// read them.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "formats/bmp_file.h"
#include "formats/bytes.h"
#include "formats/old_picture_file.h"
#include "formats/picture.h"
#include "formats/picture_file.h"
#include "formats/png_file.h"

enum class PictureFormat { picture, oldPicture, bmp, png, unknown };
// By the first 8 bytes ("BM" for a BMP, the signature for a PNG).
PictureFormat pictureFormatOf(FileBytes file);

// The longest file of the format there can be: a sequence of ten of the
// largest pictures, the eight pictures of an older file, a BMP with as much
// RLE8 data as is read, a PNG as large as a load reads. Unknown: the longest
// of all.
size_t largestFileOf(PictureFormat format);
// No decoder looks further into a file than this.
constexpr size_t pictureFileReadLimit =
    std::max({pictureFileLargest, oldPictureFileLargest, bmpFileLargest, pngFileReadLimit});

// A single picture: the first of a file in the own format, the older one
// or a PNG sheet of ours, or a BMP or PNG picture. None for a file of no
// accepted format or a refused size.
std::optional<Picture> decodeSinglePicture(FileBytes file);
// Up to `most` pictures: the records of an own-format file or the pictures
// of a PNG sheet of ours (none for a single picture of either) or the first
// eight of an older one. None for any other file, or when a record to be
// read has a refused size.
std::optional<std::vector<Picture>> decodeSequence(FileBytes file, int most);
// Why the loads refuse the file ("a PNG in true colour, not indexed",
// "unknown content"); empty when they take it.
std::string refusalOf(FileBytes file);

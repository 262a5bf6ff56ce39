#pragma once
// The picture formats as one table: a row per format says how a file of it
// is recognised, how long it can be, what the two loads and the converter
// take of it, why they refuse it and how it is written. Everything that
// handles "any picture file" goes through these rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bmp_file.h"
#include "formats/bytes.h"
#include "formats/old_picture_file.h"
#include "formats/picture.h"
#include "formats/picture_file.h"
#include "formats/png_file.h"

struct PictureFormat {
  std::string_view kind;  // in messages: "file of the own format", "BMP the editor loads"
  bool (*recognises)(FileBytes file);  // by the first 8 bytes at most
  // The longest file there can be: a sequence of ten of the largest
  // pictures, the eight pictures of an older file, a BMP with as much RLE8
  // data as is read, a PNG as large as a load reads.
  size_t largestFile;
  // The picture load's: a single picture or a sequence's first; none when refused.
  std::optional<Picture> (*decodePicture)(FileBytes file);
  // The sequence load's: up to `most` pictures, no pictures for a file it
  // passes over without a word (a single own-format picture), none when
  // refused. Null for a format it refuses (BMP).
  std::optional<std::vector<Picture>> (*decodeSequence)(FileBytes file, int most);
  // All the file holds, as the converter reads it; none when refused.
  std::optional<PictureSet> (*decodeSet)(FileBytes file);
  // Why the loads refuse a file of the format; empty when they take it.
  std::string (*refusal)(FileBytes file);
  // The file of a set; null for a format that is only read.
  std::vector<uint8_t> (*encode)(const PictureSet& set, const ColourTable& palette);
  // The end of a name the saves write in this format (in any case); empty
  // for none.
  std::string_view nameEnding;
  // In a list of the formats: "a BMP".
  std::string_view name;
};

// The rows, in the order a file is tried against them.
std::span<const PictureFormat> pictureFormats();
// The row that recognises the file; null for none.
const PictureFormat* formatOf(FileBytes file);
// No decoder looks further into a file than this.
constexpr size_t pictureFileReadLimit =
    std::max({pictureFileLargest, oldPictureFileLargest, bmpFileLargest, pngFileReadLimit});
// "neither the own format, ... nor a PNG": every row's name.
std::string neitherFormat();
// The format the saves write under the name: the one whose ending it has,
// else the own format.
// The name ends in `ending`, letters in any case; never for an empty ending.
bool nameEndsWith(std::string_view name, std::string_view ending);
const PictureFormat& formatToSave(std::string_view name);
// The longest file of its format; of all formats for an unknown one.
size_t largestFileOf(FileBytes file);

// Through the file's row: the picture load's picture, the sequence load's
// pictures (none for a file of no format or one the load refuses).
std::optional<Picture> decodeSinglePicture(FileBytes file);
std::optional<std::vector<Picture>> decodeSequence(FileBytes file, int most);
// Each picture's pause and offsets as the file keeps them; empty for a file
// that keeps none (only a PNG sheet does).
std::vector<FrameTiming> sequenceTiming(FileBytes file);
// Why the loads refuse the file ("a PNG in true colour, not indexed",
// "unknown content"); empty when they take it.
std::string refusalOf(FileBytes file);

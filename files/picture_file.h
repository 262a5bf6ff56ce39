#pragma once
// The picture files: the own format (read and written), the older
// 16 x 24 format and 256-colour BMP files (read only). Every routine works
// on the current slot. Writers append to the file's write buffer; readers
// read from the open file's current position, missing bytes counting as 0.
#include <cstdint>
#include <string_view>
#include <vector>

struct DosFile;

constexpr std::string_view pictureMagic = "K&ELv3.0";
constexpr std::string_view oldPictureMagic = "BRQ V2.0";
constexpr int pictureFileHeaderSize = 9;  // magic and count byte
constexpr int oldPictureFileHeaderSize = 10;
constexpr int bmpDataOffset = 1078;

// n bytes from the current position; bytes missing at the end are 0.
std::vector<uint8_t> readBlock(DosFile* file, int n);

enum class PictureFormat { picture, oldPicture, bmp, unknown };
// By the first 8 bytes of the file, which it reads ("BM" for a BMP).
PictureFormat readPictureFormat(DosFile* file);

// --- PictureFile --------------------------------------------------------
// The w * h pixels of the current slot, column by column.
void writePicturePixels(std::vector<uint8_t>& out);
// Width, height and attribute bytes, then the pixels.
void writePictureRecord(std::vector<uint8_t>& out);
// A whole file: magic, the count byte, one record per slot first..last
// (a single picture when count is 0). currentSlot is stepped and restored.
std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot);

struct RecordHeader {
  int width, height, attribute;
};
RecordHeader readRecordHeader(DosFile* file);
// Sizes the rest of the system can hold: 1..48.
bool validPictureSize(int width, int height);
// Whether the next `records` records all have valid sizes; the file is
// left where it was (at `position`).
bool recordSizesValid(DosFile* file, int64_t position, int records);
// Sets the current slot's size and attribute from the header.
void takeRecordHeader(const RecordHeader& header);
// w * h bytes drawn at the current slot's origin, column by column.
void readPicturePixels(DosFile* file);

// --- OldPictureFile -----------------------------------------------------
constexpr int oldPictureWidth = 16;
constexpr int oldPictureHeight = 24;
constexpr int oldPictureBytes = oldPictureWidth * oldPictureHeight;
// The colour of one character: "0".."9" 0..9, "A".."F" 10..15; anything
// else the low byte of the same computation.
int oldPictureColour(uint8_t character);
// Sets 16 x 24 and attribute 0.
void takeOldPictureSize();
// 384 characters drawn row by row.
void readOldPicturePixels(DosFile* file);

// --- BMP ----------------------------------------------------------------
struct BmpHeader {
  bool accepted;
  int width, height, dataOffset;
  bool rle8;  // the pixel data is RLE8-compressed
};
// Reads the header from the file's start: "BM", data offset 1078, width and
// height 1..48, 8 bits per pixel, no compression or RLE8.
BmpHeader readBmpHeader(DosFile* file);
// With the file at byte 1078 and the current slot sized from the header:
// the pixels, bottom row first (padded rows, or RLE8 clipped to the picture).
void readBmpPixels(DosFile* file, bool rle8);

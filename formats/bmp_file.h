#pragma once
// 256-colour BMP files, read only: "BM", the pixel data at byte 1078 (after
// a palette of 256 entries, which is not used), width and height 1..48,
// 8 bits per pixel, rows padded to 4 bytes or RLE8, bottom row first.
#include <optional>
#include <string>

#include "formats/bytes.h"
#include "formats/picture.h"

constexpr int bmpDataOffset = 1078;
// Far more than any 48 x 48 picture needs in RLE8; the rest is not read.
constexpr int bmpRle8ReadLimit = 65536;
constexpr size_t bmpFileLargest = bmpDataOffset + bmpRle8ReadLimit;

bool isBmpFile(FileBytes file);

struct BmpHeader {
  bool accepted;
  int width, height, dataOffset;
  bool rle8;  // the pixel data is RLE8-compressed
  int bitsPerPixel, compression;
};
BmpHeader readBmpHeader(FileBytes file);
// The picture (attribute 0); none when the header is not accepted.
std::optional<Picture> decodeBmp(FileBytes file);
// Why the header is not accepted; empty when it is.
std::string bmpRefusal(FileBytes file);

/*
 * Decodes 8-bit BMP files into pictures. The header is read and judged in one place, and both the
 * decoder and the refusal text go by that result. Pixel data is then read either as padded rows or
 * as RLE8, and in both cases missing data leaves colour 0.
 */
#include "formats/bmp_file.h"

#include <algorithm>

namespace {
constexpr int compressionNone = 0;
constexpr int compressionRle8 = 1;

// Rows padded to a multiple of 4 bytes, exactly h of them, bottom row first.
void decodePaddedRows(FileBytes data, Picture& picture) {
  // Rounds the width up to a multiple of 4: a row of 3 pixels takes 4 bytes, one of 5 takes 8.
  size_t stride = (picture.width + 3) / 4 * 4;
  for (int r = 0; r < picture.height; ++r)
    for (int x = 0; x < picture.width; ++x)
      picture.at(x, picture.height - 1 - r) = byteAt(data, r * stride + x);
}

// RLE8: runs, end of line, end of picture, deltas and absolute runs, each
// pixel outside the picture dropped; pixels the data never reaches stay 0.
void decodeRle8(FileBytes data, Picture& picture) {
  int w = picture.width, h = picture.height;
  int x = 0, y = 0;  // y counts rows from the bottom
  // x advances even for a dropped pixel, so a run past the right edge does not wrap into the next
  // row.
  auto put = [&](uint8_t colour) {
    if (x < w && y < h) picture.at(x, h - 1 - y) = colour;
    ++x;
  };
  size_t i = 0;
  while (i + 1 < data.size() && y < h) {
    int count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int n = 0; n < count; ++n) put(static_cast<uint8_t>(value));
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      // A delta needs two more bytes, right and up; without both, decoding ends with what is
      // painted so far.
      if (i + 1 >= data.size()) break;
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {
      for (int n = 0; n < value && i < data.size(); ++n) put(data[i++]);
      // A run of 3 is followed by one pad byte. After cut-off data this can put i beyond the end,
      // where the loop condition stops.
      i += value % 2;  // absolute runs end on a word boundary
    }
  }
}
}  // namespace

bool isBmpFile(FileBytes file) { return startsWith(file, "BM"); }

BmpHeader readBmpHeader(FileBytes file) {
  // Bytes beyond the end read as 0, so even a tiny file can be examined. A height of -2, meaning
  // top row first, reads as 65534 and fails the size check.
  BmpHeader header{false, word16At(file, 18), word16At(file, 22), word16At(file, 10), false,
                   word16At(file, 28), word16At(file, 30) | word16At(file, 32) << 16};
  header.rle8 = header.compression == compressionRle8;
  header.accepted = isBmpFile(file) && header.dataOffset == bmpDataOffset &&
                    validPictureSize(header.width, header.height) && header.bitsPerPixel == 8 &&
                    (header.compression == compressionNone || header.rle8);
  return header;
}

std::optional<Picture> decodeBmp(FileBytes file) {
  BmpHeader header = readBmpHeader(file);
  if (!header.accepted) return std::nullopt;
  Picture picture = blankPicture(header.width, header.height);
  // subspan must not start beyond the end, so a file that stops before its pixel data gets an
  // empty span and decodes to a blank picture.
  FileBytes data = file.size() > bmpDataOffset ? file.subspan(bmpDataOffset) : FileBytes();
  if (header.rle8)
    decodeRle8(data.first(std::min<size_t>(data.size(), bmpRle8ReadLimit)), picture);
  else
    decodePaddedRows(data, picture);
  return picture;
}

// The first failing check names the reason: a 24-bit file that is also 49 wide is refused for its
// depth. The last text is reached when depth, size and compression all pass.
std::string bmpRefusal(FileBytes file) {
  BmpHeader header = readBmpHeader(file);
  if (header.accepted) return "";
  if (header.bitsPerPixel != 8) return "a BMP of " + std::to_string(header.bitsPerPixel) + " bits a pixel, not 8-bit";
  if (!validPictureSize(header.width, header.height)) return "a BMP of " + refusedSizeText(header.width, header.height);
  if (header.compression != compressionNone && !header.rle8) return "a BMP compressed otherwise than RLE8";
  return "a BMP whose pixels do not follow a palette of 256 colours (at byte " + std::to_string(bmpDataOffset) + ")";
}

#pragma once
// Hand-made picture files for the tests of the decoders and the loads.
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/picture.h"

using Bytes = std::vector<uint8_t>;

// A gtest name from a case's description.
inline std::string testName(std::string_view what) {
  std::string name;
  for (char ch : what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A picture of these pixels, row by row.
inline Picture pictureOf(int width, int height, std::vector<uint8_t> rows, uint8_t attribute = 0) {
  Picture picture = blankPicture(width, height);
  picture.pixels = std::move(rows);
  picture.attribute = attribute;
  return picture;
}

struct Pixel {
  int x, y, colour;
};

// A record of the own format; pixels column by column from colour(x, y).
inline Bytes pictureRecord(int w, int h, int attribute, const std::function<int(int, int)>& colour) {
  Bytes record{static_cast<uint8_t>(w), static_cast<uint8_t>(h), static_cast<uint8_t>(attribute)};
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) record.push_back(static_cast<uint8_t>(colour(x, y)));
  return record;
}

inline Bytes pictureFile(int count, const Bytes& records) {
  return bytesOf("K&ELv3.0") + Bytes{static_cast<uint8_t>(count)} + records;
}

// Colour of pixel (x, y) in picture number n of a test sequence.
inline int sequenceColour(int n, int x, int y) { return (n * 40 + x * 3 + y) % 256; }

inline Bytes sequenceFile(int count, int w, int h) {
  Bytes records;
  for (int n = 0; n < count; ++n)
    records = records + pictureRecord(w, h, n, [n](int x, int y) { return sequenceColour(n, x, y); });
  return pictureFile(count, records);
}

// An old-format file of `pictures` pictures; character (x, y) of picture n.
inline char oldCharacter(int n, int x, int y) { return "0123456789ABCDEF"[(n + x + y) % 16]; }

inline Bytes oldPictureFile(int pictures) {
  Bytes file = bytesOf("BRQ V2.0") + Bytes{'x', 'x'};
  for (int n = 0; n < pictures; ++n)
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 16; ++x) file.push_back(static_cast<uint8_t>(oldCharacter(n, x, y)));
  return file;
}

struct BmpFields {
  int width, height;
  int dataOffset = 1078;
  int bitsPerPixel = 8;
  int compression = 0;
  int paletteSeed = 0;  // the palette's entries; no effect on the colours
};

inline void putWord(Bytes& b, int at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 14 + 40-byte header, a palette of 256 entries, then the data.
inline Bytes bmpFile(const BmpFields& f, const Bytes& data) {
  Bytes b(1078, 0);
  b[0] = 'B';
  b[1] = 'M';
  putWord(b, 2, static_cast<uint32_t>(1078 + data.size()), 4);
  putWord(b, 10, static_cast<uint32_t>(f.dataOffset), 4);
  putWord(b, 14, 40, 4);
  putWord(b, 18, static_cast<uint32_t>(f.width), 4);
  putWord(b, 22, static_cast<uint32_t>(f.height), 4);
  putWord(b, 26, 1, 2);
  putWord(b, 28, static_cast<uint32_t>(f.bitsPerPixel), 2);
  putWord(b, 30, static_cast<uint32_t>(f.compression), 4);
  for (int i = 0; i < 1024; ++i) b[54 + i] = static_cast<uint8_t>(i * 7 + f.paletteSeed);
  return b + data;
}

// 3 x 2 pixels 1 2 3 / 4 5 6, rows padded to 4 bytes, bottom row first.
inline const Bytes bmp3x2Rows{4, 5, 6, 0xEE, 1, 2, 3, 0xEE};
inline const std::vector<Pixel> bmp3x2Pixels{{0, 0, 1}, {2, 0, 3}, {0, 1, 4}, {1, 1, 5}, {2, 1, 6}};

// 5 x 3 in RLE8, bottom row first: a run, an absolute run cut at the edge,
// end of line; a delta and a run; a run past the edge, end of picture.
inline const Bytes rle5x3{3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 9, 0, 0, 10, 5, 0, 1};
inline const std::vector<Pixel> rle5x3Pixels{{0, 2, 7}, {2, 2, 7}, {3, 2, 1}, {4, 2, 2}, {0, 1, 0}, {1, 1, 9},
                                             {2, 1, 9}, {3, 1, 0}, {4, 1, 0}, {0, 0, 5}, {4, 0, 5}};

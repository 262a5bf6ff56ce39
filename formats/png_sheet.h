#pragma once
// Pictures as PNG files: a single picture as itself, a sequence as a
// sprite sheet in rows of `columns` cells, each cell of the largest width
// and height with its picture at the top left and the rest colour 0. The
// Spritewerk chunk's text keeps what the pixels cannot: "count N columns C"
// and each picture's "WxH:A" (width, height, attribute), count 0 for a
// single picture, as the own format's count byte. A set with timing has
// "WxH:A:P:X:Y" instead, P the pause ("none" or retraces), X and Y the
// offsets; sheets written before it still load, with no timing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bytes.h"
#include "formats/picture.h"
#include "formats/png_file.h"

// A sheet's cells: the largest width and the largest height.
struct CellSize {
  int width, height;
};
CellSize cellSizeOf(const std::vector<Picture>& pictures);
// Each picture at the top left of its cell, row by row.
Picture layoutSheet(const std::vector<Picture>& pictures, int columns);
std::string layoutText(const PictureSet& set, int columns);
// The pictures by the chunk's text; none when it is malformed or does not
// describe this sheet.
std::optional<PictureSet> picturesOfSheet(const Picture& sheet, std::string_view layout);
// An indexed image's indices as a picture (attribute 0).
Picture pictureOfPng(const PngImage& image);

// What the editor loads of a PNG: by its chunk the pictures as saved;
// without one, an indexed image of 1..48 a side as one picture. None for
// anything else.
std::optional<PictureSet> decodePngPictures(FileBytes file);
// What the sequence load takes: a sheet's pictures, a plain indexed PNG's
// one picture; no pictures for a single picture saved as ours, which the
// load refuses as it refuses a single own-format file. None for anything else.
std::optional<std::vector<Picture>> decodePngSequence(FileBytes file);
// Why the loads refuse the file; empty when they take it.
std::string pngRefusal(FileBytes file);
// An indexed PNG with the chunk: a sequence as a sheet in one row.
std::vector<uint8_t> encodePngPictures(const PictureSet& set, const ColourTable& palette);

#pragma once
// --data: a sheet's frames in the layout of Aseprite's JSON formats, which
// sprite tools read: frames, as an array or as an object keyed by the
// frame's name ("NAME N.png"), with each picture's place in the sheet
// (frame), its place in its cell (spriteSourceSize), the cell's size
// (sourceSize) and its duration in milliseconds; meta with the image's
// name and size and one frame tag with the playing order. Always valid
// UTF-8: a byte of a name that is not UTF-8 becomes U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include "convert/options.h"
#include "convert/picture_set.h"

struct SheetData {
  std::string image;  // the sheet's file name, as meta.image
  int columns = 0;    // as the sheet was laid out
  int scale = 1;
  std::vector<int> pauses;  // each picture's, in retraces
  bool pingPong = false;
  DataLayout layout = DataLayout::array;
};

std::string sheetJson(const PictureSet& set, const SheetData& data);
// TEXT as a JSON string.
std::string jsonString(std::string_view text);
// Retraces of 1/60 s in milliseconds, rounded.
int frameMilliseconds(int retraces);

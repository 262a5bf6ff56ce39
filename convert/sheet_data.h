#pragma once
// --data: a sheet's frames in the layout of Aseprite's JSON array format,
// which sprite tools read: frames[] with each picture's place in the sheet
// (frame), its place in its cell (spriteSourceSize), the cell's size
// (sourceSize) and its duration in milliseconds; meta with the image's
// name and size and one frame tag with the playing order.
#include <string>

#include "convert/picture_set.h"

struct SheetData {
  std::string image;  // the sheet's file name, as meta.image
  int columns = 0;    // as the sheet was laid out
  int scale = 1;
  int delayRetraces = 4;
  bool pingPong = false;
};

std::string sheetJson(const PictureSet& set, const SheetData& data);
// Retraces of 1/60 s in milliseconds, rounded.
int frameMilliseconds(int retraces);

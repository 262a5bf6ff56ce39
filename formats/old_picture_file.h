#pragma once
// The older format, read only: the magic, two bytes not examined, then
// pictures of 16 x 24 characters back to back, row by row, with no count.
// A character beyond the end of the file reads as 0.
#include <string_view>

#include "formats/bytes.h"
#include "formats/picture.h"

constexpr std::string_view oldPictureMagic = "BRQ V2.0";
constexpr int oldPictureFileHeaderSize = 10;
constexpr int oldPictureWidth = 16;
constexpr int oldPictureHeight = 24;
constexpr int oldPictureBytes = oldPictureWidth * oldPictureHeight;
// What the sequence load reads of such a file.
constexpr int oldSequenceLength = 8;
// The file has no count: the longest file taken holds what the sequence load reads.
constexpr size_t oldPictureFileLargest = oldPictureFileHeaderSize + oldSequenceLength * oldPictureBytes;

bool isOldPictureFile(FileBytes file);
// The colour of one character: "0".."9" 0..9, "A".."F" 10..15; anything
// else the low byte of the same computation.
uint8_t oldPictureColour(uint8_t character);
// Picture n (from 0): 16 x 24, attribute 0.
Picture decodeOldPicture(FileBytes file, int n);
// The pictures the file holds, a cut-off one included; at least one.
int oldPicturesHeld(FileBytes file);

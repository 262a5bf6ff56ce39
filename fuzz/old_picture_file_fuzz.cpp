// The older 16 x 24 format from memory: every picture the sequence load
// takes has the fixed size, and each character its colour.
#include "formats/old_picture_file.h"
#include "formats/picture_format.h"
#include "fuzz/fuzz_support.h"

// Compares the decoder with the file's raw bytes. Input without the format's magic only has to be
// left unclaimed by this format in the format table, and ends there. The rest is decoded as a
// sequence, checked pixel by pixel, and its first picture is then compared with the single load's.
SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(oldPictureFileLargest))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  FileBytes file(data, size);
  // Asked before the magic is tested, so it must hold for any input, even an empty one.
  require(oldPicturesHeld(file) >= 1, "an older file holds no picture");
  if (!isOldPictureFile(file)) {
    const PictureFormat* format = formatOf(file);
    require(!format || format->recognises != isOldPictureFile, "the format test disagrees with the magic");
    return 0;
  }
  std::optional<std::vector<Picture>> pictures = decodeSequence(file, slotCount);
  require(pictures && pictures->size() == static_cast<size_t>(oldSequenceLength), "the sequence load takes not eight");
  for (int n = 0; n < oldSequenceLength; ++n) {
    const Picture& picture = (*pictures)[n];
    require(picture.width == oldPictureWidth && picture.height == oldPictureHeight && picture.attribute == 0,
            "an older picture not of 16 x 24, attribute 0");
    // Pictures follow the header back to back, one byte a pixel, row by row; picture 2 starts 2 *
    // oldPictureBytes after the header.
    size_t at = oldPictureFileHeaderSize + static_cast<size_t>(n) * oldPictureBytes;
    for (int y = 0; y < oldPictureHeight; ++y)
      for (int x = 0; x < oldPictureWidth; ++x)
        require(picture.at(x, y) == oldPictureColour(byteAt(file, at++)), "a character of the wrong colour");
  }
  require(decodeSinglePicture(file) == pictures->front(), "the single load takes not the first picture");
  return 0;
}

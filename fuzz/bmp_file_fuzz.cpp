// BMP files from memory: the header accepts only what the system holds,
// the picture has the header's size, padded rows read bottom row first,
// and the sequence load refuses every BMP.
#include "formats/bmp_file.h"
#include "formats/picture_format.h"
#include "fuzz/fuzz_support.h"

SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(bmpFileLargest))

namespace {
void checkRows(FileBytes file, const Picture& picture) {
  size_t stride = (picture.width + 3) / 4 * 4;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      require(picture.at(x, y) == byteAt(file, bmpDataOffset + (picture.height - 1 - y) * stride + x),
              "a pixel not from its padded row");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  FileBytes file(data, size);
  BmpHeader header = readBmpHeader(file);
  std::optional<Picture> picture = decodeBmp(file);
  require(picture.has_value() == header.accepted, "the decoder and the header disagree");
  if (isBmpFile(file)) require(!decodeSequence(file, slotCount), "the sequence load took a BMP");
  if (!picture) return 0;
  require(isBmpFile(file) && header.dataOffset == bmpDataOffset, "a BMP accepted with another data offset");
  require(validPictureSize(header.width, header.height), "BMP header accepted a size outside 1..48");
  require(picture->width == header.width && picture->height == header.height && picture->attribute == 0,
          "a BMP picture not of the header's size");
  require(picture->pixels.size() == static_cast<size_t>(picture->width * picture->height),
          "the pixels do not fill the picture");
  if (!header.rle8) checkRows(file, *picture);
  return 0;
}

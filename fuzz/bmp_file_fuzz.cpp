// BMP files: the header check on its own, then both loads and the preview
// (the sequence load must refuse every BMP).
#include "files/file_access.h"
#include "files/picture_file.h"
#include "fuzz/load_fuzz.h"

namespace {
void checkHeader() {
  ReadFile opened(fuzzFileName);
  require(opened.file != nullptr, "the input file cannot be opened");
  BmpHeader header = readBmpHeader(opened.file);
  if (!header.accepted) return;
  require(header.width >= 1 && header.width <= 48 && header.height >= 1 && header.height <= 48,
          "BMP header accepted a size outside 1..48");
  require(header.dataOffset == bmpDataOffset, "BMP header accepted another data offset");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  fuzzFolder();
  writeFuzzFile("INPUT.KEL", data, size);
  checkHeader();
  bool bmp = size >= 2 && data[0] == 'B' && data[1] == 'M';
  if (bmp) {
    setUpStrip(0);
    require(!survives([] { return loadSequenceFile(fuzzFileName); }), "the sequence load took a BMP");
  }
  return fuzzLoads(data, size, previewBmpFile);
}

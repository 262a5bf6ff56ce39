// The editor's loads and the preview, from a file on C:, where the
// slot invariants live (the sequence load must refuse every BMP), and the
// formats' reasons: a file the picture load refuses always has one.
#include "formats/picture_format.h"
#include "fuzz/load_fuzz.h"

SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(pictureFileReadLimit))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  fuzzFolder();
  writeFuzzFile("INPUT.KEL", data, size);
  uint64_t hash = inputHash(data, size);
  bool single = fuzzSingleLoad(hash);
  require(single || !refusalOf(FileBytes(data, size)).empty(), "a refused file without a reason");
  bool loaded = fuzzSequenceLoad(hash);
  require(!(loaded && size >= 2 && data[0] == 'B' && data[1] == 'M'), "the sequence load took a BMP");
  fuzzPreview(hash, previewFile);
  return 0;
}

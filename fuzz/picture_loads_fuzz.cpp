// The editor's loads and the preview, from a file on C:, where the
// slot invariants live (the sequence load must refuse every BMP).
#include "fuzz/load_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  fuzzFolder();
  writeFuzzFile("INPUT.KEL", data, size);
  uint64_t hash = inputHash(data, size);
  fuzzSingleLoad(hash);
  bool loaded = fuzzSequenceLoad(hash);
  require(!(loaded && size >= 2 && data[0] == 'B' && data[1] == 'M'), "the sequence load took a BMP");
  fuzzPreview(hash, previewFile);
  return 0;
}

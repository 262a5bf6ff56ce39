// The older 16 x 24 format: both loads and its preview.
#include "fuzz/load_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzLoads(data, size, previewOldPictureFile);
}

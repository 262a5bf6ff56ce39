// The own format, single pictures and sequences: both loads and the preview.
#include "fuzz/load_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzLoads(data, size, previewPictureFile);
}

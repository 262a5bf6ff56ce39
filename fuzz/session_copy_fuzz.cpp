// The recovery copy from memory: a copy is taken whole, with sizes the
// system holds, and written back byte for byte; one of the first layout is
// written in the current one, which reads back as the same copy.
#include <algorithm>
#include <optional>

#include "formats/session_copy.h"
#include "fuzz/fuzz_support.h"

SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(sessionCopyLargest))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  FileBytes file(data, size);
  std::optional<SessionCopy> copy = decodeSessionCopy(file);
  if (!copy) return 0;
  require(copy->pictures.size() == static_cast<size_t>(slotCount), "a copy without ten pictures");
  for (const Picture& p : copy->pictures) {
    require(validPictureSize(p.width, p.height), "a picture of a size outside 1..48");
    require(p.pixels.size() == static_cast<size_t>(p.width * p.height), "the pixels do not fill the picture");
  }
  require(copy->currentSlot >= 1 && copy->currentSlot <= slotCount, "a current slot outside 1..10");
  std::vector<uint8_t> again = encodeSessionCopy(*copy);
  if (startsWith(file, sessionCopyMagic))
    require(again.size() == size && std::equal(again.begin(), again.end(), data), "a copy not written back as it was");
  else
    require(decodeSessionCopy(again) == copy, "a copy of the first layout not kept by the current one");
  return 0;
}

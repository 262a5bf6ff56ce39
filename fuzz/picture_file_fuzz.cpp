// The own format from memory: a picture or a sequence is taken only with
// sizes the system holds, taken whole, and written back unchanged.
#include <algorithm>
#include <optional>

#include "formats/picture_file.h"
#include "fuzz/fuzz_support.h"

// Decodes the input as a single picture, then as sequences under three limits, using the single
// result as the reference for each sequence's first picture. Whatever decodes is encoded and
// decoded again, and must compare equal.
SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(pictureFileLargest))

namespace {
void checkPicture(const Picture& picture) {
  require(validPictureSize(picture.width, picture.height), "a decoded picture of a size outside 1..48");
  require(picture.pixels.size() == static_cast<size_t>(picture.width * picture.height),
          "the pixels do not fill the picture");
}

void checkSequence(FileBytes file, int most, const std::optional<Picture>& first) {
  std::optional<std::vector<Picture>> pictures = decodePictureSequence(file, most);
  if (!pictures) {
    // Refusal may not depend on the limit: a file refused for one picture must be refused for
    // slotCount too.
    require(!decodePictureSequence(file, slotCount), "a sequence refused in part only");
    return;
  }
  // A file of five pictures gives 1, 3 and 5 under the limits 1, 3 and 10.
  require(static_cast<int>(pictures->size()) == std::min(most, pictureCount(file)), "a sequence of the wrong length");
  // An empty sequence is allowed, but front() below needs a picture.
  if (pictures->empty()) return;
  for (const Picture& picture : *pictures) checkPicture(picture);
  require(first && pictures->front() == *first, "a sequence's first picture is not the single picture");
  require(decodePictureSequence(encodePictureSequence(*pictures), most) == pictures,
          "a sequence does not survive encoding");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  FileBytes file(data, size);
  std::optional<Picture> first = decodePicture(file);
  if (first) {
    checkPicture(*first);
    // Compared as optionals, so a refusal of the encoded file fails as well.
    require(decodePicture(encodePicture(*first)) == first, "a picture does not survive encoding");
  }
  checkSequence(file, 1, first);
  checkSequence(file, 3, first);
  checkSequence(file, slotCount, first);
  return 0;
}

// A PNG through the editor's loads and preview and through the converter's
// reading under several options. Half the inputs (by their hash) have
// their chunks' CRCs made right first, so that mutations get past libpng's
// checks to the chunks themselves. The editor and the converter must agree
// on what loads, and what the converter reads must survive its own PNG.
#include <zlib.h>

#include "convert/conversion.h"
#include "formats/png_file.h"
#include "fuzz/load_fuzz.h"

SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(pngFileReadLimit))

namespace {
void fixCrcs(std::vector<uint8_t>& png) {
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = word32At(png, at);
    if (length > png.size() - at - 12) return;
    uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, length + 4));
    size_t end = at + 8 + length;
    for (int i = 0; i < 4; ++i) png[end + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at = end + 4;
  }
}

// The converter's reading; none when it refuses.
std::optional<PictureSet> convertRead(const std::vector<uint8_t>& bytes, const ConvertOptions& options) {
  try {
    InputRead read = readInputBytes(bytes, options);
    require(read.isPng, "the converter took a PNG for another format");
    const PictureSet& set = read.set;
    require(!set.pictures.empty() && set.pictures.size() <= slotCount, "the converter read no or too many pictures");
    for (const Picture& p : set.pictures)
      require(validPictureSize(p.width, p.height) && p.pixels.size() == size_t(p.width) * p.height,
              "the converter read a picture of a bad size");
    return set;
  } catch (const ConvertError&) {
    return std::nullopt;
  }
}

void checkConverter(const std::vector<uint8_t>& bytes, bool editorLoaded) {
  ConvertOptions plain;
  std::optional<PictureSet> set = convertRead(bytes, plain);
  require(set.has_value() == editorLoaded, "the converter and the editor disagree on a PNG");
  if (set) {
    std::vector<OutputFile> out = encodeOutputs(*set, "OUT.png", Format::png, plain);
    std::optional<PictureSet> back = convertRead(out.front().bytes, plain);
    require(back && back->pictures == set->pictures && back->sequence == set->sequence,
            "a PNG the converter wrote reads back otherwise");
    encodeOutputs(*set, "OUT.gif", Format::gif, plain);
  }
  ConvertOptions remap;
  remap.remap = true;
  remap.transparent = 0;
  convertRead(bytes, remap);
  ConvertOptions cells;
  cells.cellWidth = 8;
  cells.cellHeight = 8;
  convertRead(bytes, cells);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  std::vector<uint8_t> bytes(data, data + size);
  uint64_t hash = inputHash(data, size);
  if (hash & 1) fixCrcs(bytes);
  fuzzFolder();
  writeFuzzFile("INPUT.KEL", bytes.data(), bytes.size());
  bool loaded = fuzzSingleLoad(hash);
  fuzzSequenceLoad(hash);
  fuzzPreview(hash, previewFile);
  if (isPngFile(bytes)) checkConverter(bytes, loaded);
  return 0;
}

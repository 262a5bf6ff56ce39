// Palette files from memory: a file is read or refused with a reason,
// never both; what is read is 1..256 colours of 24 bits; the kinds that
// are also written read their own files back to the same colours.
#include <algorithm>

#include "formats/palette_file.h"
#include "fuzz/fuzz_support.h"

SW_FUZZ_INPUTS_UP_TO(fuzzInputsBeyond(paletteFileLimit))

namespace {
uint8_t widen(uint8_t c) { return static_cast<uint8_t>((c * 255 + 31) / 63); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  PaletteRead read = readPaletteFile(FileBytes(data, size), widen);
  require(read.refusal.empty() != read.colours.empty(), "a palette both read and refused, or neither");
  if (read.colours.empty()) return 0;
  require(read.colours.size() <= paletteLargest, "more than 256 colours read");
  ColourTable table{};
  for (size_t i = 0; i < read.colours.size(); ++i) {
    require(read.colours[i] <= 0xFFFFFF, "a colour of more than 24 bits");
    table[i] = read.colours[i];
  }
  for (const char* name : {"A.PAL", "A.HEX", "A.ACT", "A.PNG", "A.GPL"}) {
    std::vector<uint8_t> file = encodePaletteFile(name, table);
    PaletteRead back = readPaletteFile(file, widen);
    // An ACT of only dark bytes reads as raw VGA values, by design.
    bool dark = std::string_view(name) == "A.ACT" && std::all_of(file.begin(), file.end(), [](uint8_t b) { return b <= 63; });
    require(dark || back.colours == std::vector<uint32_t>(table.begin(), table.end()), "a written palette reads back otherwise");
  }
  return 0;
}

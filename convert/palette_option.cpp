#include "convert/palette_option.h"

#include <algorithm>
#include <vector>

#include "convert/input_file.h"
#include "convert/picture_set.h"
#include "formats/palette_file.h"

std::string loadPaletteOption(ConvertOptions& options) {
  const std::string& name = options.palette;
  std::vector<uint8_t> bytes;
  try {
    // One byte more than any palette file tells one that is too long, refused as the editor refuses it.
    bytes = readRegularFile(name, paletteFileLimit + 1, "palette");
  } catch (const ConvertError& error) {
    return "--palette " + name + ": " + error.what();
  }
  if (bytes.size() > paletteFileLimit) return "--palette " + name + ": not a palette: " + std::string(paletteTooLarge);
  PaletteRead read = readPaletteFile(bytes, widenComponent);
  if (!read.refusal.empty()) return "--palette " + name + ": not a palette: " + read.refusal;
  options.colours = paletteRgb();
  std::copy(read.colours.begin(), read.colours.end(), options.colours.begin());
  return "";
}

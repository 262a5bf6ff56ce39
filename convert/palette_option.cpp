#include "convert/palette_option.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/palette_file.h"

std::string loadPaletteOption(ConvertOptions& options) {
  const std::string& name = options.palette;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(name, ec)) return "--palette " + name + ": no such file";
  // Refused before it is read, as the editor refuses it.
  if (std::filesystem::file_size(name, ec) > paletteFileLimit)
    return "--palette " + name + ": not a palette: " + std::string(paletteTooLarge);
  std::ifstream in(name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return "--palette " + name + ": cannot be read";
  PaletteRead read = readPaletteFile(bytes, widenComponent);
  if (!read.refusal.empty()) return "--palette " + name + ": not a palette: " + read.refusal;
  options.colours = paletteRgb();
  std::copy(read.colours.begin(), read.colours.end(), options.colours.begin());
  return "";
}

// The browser tab's icon, made while the web build is built: the program's
// icon picture (data/SPRITEWK.KEL) as an indexed PNG, colour 0 transparent,
// through the same codecs the editor uses. Runs on node:
// spritewerk-icon PICTURE.KEL ICON.PNG
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/picture_file.h"
#include "formats/png_file.h"
#include "platform/palette.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spritewerk-icon PICTURE.KEL ICON.PNG\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto picture = isPictureFile(bytes) ? decodePicture(bytes) : std::nullopt;
  const std::vector<uint8_t> png = picture ? encodeIndexedPng(*picture, paletteRgb(), {}, 0) : std::vector<uint8_t>{};
  if (png.empty()) {
    std::fprintf(stderr, "spritewerk-icon: %s: not a picture of the own format\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out.flush() ? 0 : 1;
}

#include "replay/snapshot.h"

#include <png.h>

#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/output_file.h"

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// libpng reports errors through longjmp; nothing here needs unwinding.
bool encodePng(std::vector<uint8_t>& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_color palette[256];
  for (int i = 0; i < 256; ++i) {
    uint32_t rgb = rgbOfColour(i);
    palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  png_set_write_fn(png, &bytes, appendBytes, nullptr);
  png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 256);
  png_write_info(png, info);
  const uint8_t* frame = framebuffer();
  for (int y = 0; y < screenHeight; ++y) png_write_row(png, frame + y * screenWidth);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::string writeSnapshot(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!encodePng(bytes)) return file.string() + ": cannot encode the screen";
  try {
    writeOutputs({{file.string(), std::move(bytes)}});
  } catch (const OutputError& failure) {
    return failure.what();
  }
  return "";
}

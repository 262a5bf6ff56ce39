/*
 * Converts between a Picture and the bytes of an indexed PNG, wholly in memory. The public
 * functions own the buffers and a PngIo; encode and decode run libpng on them and report failure
 * by their return value, which the public functions turn into ConvertError. The callbacks find the
 * PngIo again through the pointers registered with libpng, for errors as well as for data. An
 * error in any libpng call jumps back to the setjmp of the running function, which frees the
 * libpng structures.
 */
#include "convert/png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "convert/colours.h"

// libpng reports errors by longjmp: the functions that call setjmp keep
// no C++ objects of their own, only what the caller owns.
namespace {
// Reading uses input and position, writing uses output, which must be set before encode runs. The
// message is a fixed array so that it can be filled just before a longjmp without allocating.
struct PngIo {
  std::span<const uint8_t> input;
  size_t position = 0;
  std::vector<uint8_t>* output = nullptr;
  char message[256] = "";
};

void onError(png_structp png, png_const_charp message) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  // The text is copied before the jump, cut to 255 characters if longer, because the caller reads
  // it after the libpng structures are gone. libpng requires that this handler does not return.
  std::snprintf(io->message, sizeof io->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  // position never passes the end, so the subtraction cannot wrap, whereas position + length
  // might. png_error does not return, so the copy below runs only when enough bytes are left.
  if (length > io->input.size() - io->position) png_error(png, "the file ends too early");
  std::memcpy(data, io->input.data() + io->position, length);
  io->position += length;
}

void writeBytes(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  io->output->insert(io->output->end(), data, data + length);
}

void flushNothing(png_structp) {}

bool encode(const Picture& picture, const png_color* plte, PngIo& io) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 the first time; an error in any later call comes back here with 1 and takes
  // the cleanup branch.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &io, writeBytes, flushNothing);
  // The header and palette must be set before png_write_info, which writes them out; the rows
  // follow, then the end.
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, plte, 256);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.pixels.data() + static_cast<size_t>(y) * picture.width);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A sheet of a whole sequence of the largest pictures in one row or one
// column is the largest picture that means anything here; beyond that a
// PNG is refused unread.
constexpr png_uint_32 largestSide = slotCount * maxPictureSize;

// 0 when read; 1 damaged (io.message says why); 2 not indexed; 3 too large.
int decode(PngIo& io, Picture& picture) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
  if (!png) return 1;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  png_set_read_fn(png, &io, readBytes);
  png_read_info(png, info);
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  // The size is stored in the picture before this check because the message for result 3 quotes
  // it. The colour type is tested first, so a large true colour PNG is reported as not indexed.
  int refusal = png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ? 2
                : std::max(picture.width, picture.height) > static_cast<int>(largestSide) ? 3
                                                                                        : 0;
  if (refusal != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return refusal;
  }
  // Both settings must come before png_read_update_info, which fixes the row layout. After it a
  // row takes exactly width bytes, as the buffer below assumes.
  png_set_packing(png);  // 1, 2 and 4 bits: one index a byte
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Allocated only after the size check, so the header of a huge PNG cannot ask for a huge buffer.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  // An interlaced PNG takes seven passes, each filling in more pixels of the same rows, so the
  // whole picture must stay in memory between them.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < picture.height; ++y)
      png_read_row(png, picture.pixels.data() + static_cast<size_t>(y) * picture.width, nullptr);
  // Reads on to the end chunk, so a file cut off after its pixels is still refused.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return 0;
}
}  // namespace

std::vector<uint8_t> encodeIndexedPng(const Picture& picture) {
  png_color plte[256];
  std::array<Rgb, 256> colours = displayColours();
  for (int i = 0; i < 256; ++i) plte[i] = {colours[i].red, colours[i].green, colours[i].blue};
  std::vector<uint8_t> bytes;
  PngIo io;
  io.output = &bytes;
  if (!encode(picture, plte, io)) throw ConvertError(std::string("PNG: ") + io.message);
  return bytes;
}

Picture decodeIndexedPng(std::span<const uint8_t> bytes) {
  PngIo io;
  io.input = bytes;
  Picture picture;
  int result = decode(io, picture);
  if (result == 1) throw ConvertError(std::string("damaged PNG: ") + io.message);
  if (result == 2)
    throw ConvertError("not an indexed PNG: its pixels are colours, not colour indices");
  if (result == 3)
    throw ConvertError("a PNG of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                       " pixels is larger than any picture or sprite sheet");
  return picture;
}

bool looksLikePng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length is tested first, as std::equal would otherwise read past the end of a short input.
  return bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
}

/*
 * Turns PNG bytes into pixels and back, with libpng reading from and writing to memory through
 * callbacks. decodePng first checks the bytes itself, for size and then for chunk lengths, before
 * decode runs libpng; the two encoders go through writePng, which owns the write struct and calls
 * back for the header and rows. One PngIo per call carries the bytes and the error text between
 * the callbacks and the caller. A libpng error jumps back to the setjmp in decode or writePng,
 * which frees the structs and returns the failure; the encoders turn it into an exception.
 */
#include "formats/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>


// libpng reports errors by longjmp: the functions that call setjmp change
// no C++ object of their own after it, only what the caller owns.
namespace {
// No chunk of ours comes near this; zTXt, iCCP and the like beyond it are
// damage, and so is a flood of ancillary chunks.
constexpr png_alloc_size_t largestChunk = 1 << 20;
constexpr png_uint_32 mostAncillaryChunks = 256;

// Handed to libpng both as the error pointer and as the I/O pointer. It lives in the caller's
// frame, so the message is still there after a jump.
struct PngIo {
  FileBytes input;
  size_t position = 0;
  std::vector<uint8_t>* output = nullptr;
  char message[256] = "";
};

// libpng expects its error function not to return, so this ends in a jump to the setjmp of decode
// or writePng. The text is copied before that, cut to 255 characters if longer.
void onError(png_structp png, png_const_charp message) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  std::snprintf(io->message, sizeof io->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (length > io->input.size() - io->position) png_error(png, "the file ends too early");
  std::memcpy(data, io->input.data() + io->position, length);
  io->position += length;
}

void writeBytes(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  io->output->insert(io->output->end(), data, data + length);
}

// The bytes are already in the vector. Given no function, libpng would fall back on one that takes
// the I/O pointer for a FILE.
void flushNothing(png_structp) {}

void readPalette(png_structp png, png_infop info, PngImage& image) {
  png_colorp plte = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &plte, &count) == 0) return;
  png_bytep alpha = nullptr;
  int alphas = 0;
  // Without a tRNS chunk alphas stays 0 and the entries all get 255. A tRNS shorter than PLTE
  // covers the first entries: 2 alphas for 16 colours leave entries 2 to 15 opaque.
  png_get_tRNS(png, info, &alpha, &alphas, nullptr);
  for (int i = 0; i < count; ++i)
    image.palette.push_back({plte[i].red, plte[i].green, plte[i].blue, i < alphas ? alpha[i] : uint8_t{255}});
}

// Called after png_read_end, so a text chunk behind the image data is found too. Of several with
// the keyword the last one wins; a compressed one is passed over.
void readLayout(png_structp png, png_infop info, PngImage& image) {
  png_textp texts = nullptr;
  int count = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < count; ++i)
    if (texts[i].key == pngLayoutKeyword && texts[i].compression == PNG_TEXT_COMPRESSION_NONE)
      image.layout.assign(texts[i].text, texts[i].text_length);
}

// Indices stay indices, one a byte; anything else becomes 8-bit RGBA.
void setTransformations(png_structp png, PngImage& image) {
  if (image.indexed) {
    png_set_packing(png);
    return;
  }
  // Expanding brings small samples up to 8 bits and turns a tRNS colour into an alpha channel; the
  // opaque alpha at the end goes only to images that still have none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

PngRefusal decode(PngIo& io, PngImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
  if (!png) return PngRefusal::damaged;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngRefusal::damaged;
  }
  png_set_user_limits(png, pngLargestSide, pngLargestSide);
  png_set_chunk_malloc_max(png, largestChunk);
  png_set_chunk_cache_max(png, mostAncillaryChunks);
  png_set_read_fn(png, &io, readBytes);
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  image.grey = (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) == 0;
  readPalette(png, info, image);
  setTransformations(png, image);
  // 7 for an interlaced PNG, else 1. The passes fill in the same rows bit by bit, so the buffer
  // must keep what the earlier ones left.
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  size_t rowBytes = static_cast<size_t>(image.width) * (image.indexed ? 1 : 4);
  // The buffer is sized by our figure but libpng fills rows by its own, so the two must agree
  // before a row is read: 16 pixels are 16 bytes indexed and 64 as RGBA.
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");
  image.pixels.assign(rowBytes * image.height, 0);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < image.height; ++y) png_read_row(png, image.pixels.data() + rowBytes * y, nullptr);
  png_read_end(png, info);
  readLayout(png, info, image);
  png_destroy_read_struct(&png, &info, nullptr);
  return PngRefusal::none;
}

// Every chunk's length within the file, so that libpng never allocates
// for data a damaged header only claims (it would, for a text chunk).
bool chunksFit(FileBytes file) {
  for (size_t at = sizeof pngSignature; at < file.size();) {
    uint32_t length = word32At(file, at);
    // The order matters: the second test keeps the third's subtraction from wrapping. 12 is the
    // length, type and CRC around the data, so an empty chunk needs 12 bytes left.
    if (length > largestChunk || length > file.size() - at || file.size() - at - length < 12) return false;
    if (word32At(file, at + 4) == 0x49454E44) break;  // IEND: what follows is not read
    at += 12 + length;
  }
  return true;
}

// IHDR comes first: its width at byte 16, its height at 20. Read here to
// tell a refused size from damage.
bool tooLarge(FileBytes file) {
  constexpr uint32_t largest = pngLargestSide;
  return word32At(file, 12) == 0x49484452 && (word32At(file, 16) > largest || word32At(file, 20) > largest);
}

// libpng's writer around `write`, which gives the header and the rows;
// false when libpng reports an error.
template <typename Write>
bool writePng(PngIo& io, const Write& write) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng's errors from here on, those inside `write` included, land in this branch. The jump
  // runs no destructors, so `write` must create no object that needs one.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &io, writeBytes, flushNothing);
  write(png, info);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool encode(const Picture& picture, const ColourTable& palette, std::string_view layout, int transparent, PngIo& io) {
  png_color plte[256];
  for (int i = 0; i < 256; ++i)
    plte[i] = {static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
               static_cast<png_byte>(palette[i])};
  png_byte alpha[256];
  std::fill(alpha, alpha + 256, png_byte{255});
  png_text text{};
  std::string key(pngLayoutKeyword), value(layout);
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = key.data();
  text.text = value.data();
  text.text_length = value.size();
  return writePng(io, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, plte, 256);
    if (transparent >= 0) {
      // tRNS may be shorter than PLTE, the rest being opaque: for transparent 3 it holds 255, 255,
      // 255, 0.
      alpha[transparent] = 0;
      png_set_tRNS(png, info, alpha, transparent + 1, nullptr);
    }
    if (!layout.empty()) png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
      png_write_row(png, picture.pixels.data() + static_cast<size_t>(y) * picture.width);
  });
}

// Rows of 0xRRGGBB pixels as 8-bit RGB.
bool encodeRgb(int width, int height, const std::vector<uint32_t>& pixels, PngIo& io) {
  // Made outside the lambda, so that a jump out of png_write_row does not skip its destructor.
  std::vector<png_byte> line(static_cast<size_t>(width) * 3);
  return writePng(io, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
          line[3 * x + c] = static_cast<png_byte>(pixels[static_cast<size_t>(y) * width + x] >> (16 - 8 * c));
      png_write_row(png, line.data());
    }
  });
}
}  // namespace

PngDecoded decodePng(FileBytes file) {
  PngDecoded result;
  // Asked before chunksFit, so a huge PNG that is also cut short is refused for its size. Sides
  // beyond an int are capped: 0xFFFFFFFF becomes 2147483647.
  if (tooLarge(file)) {
    result.refusal = PngRefusal::tooLarge;
    result.width = static_cast<int>(std::min<uint32_t>(word32At(file, 16), INT32_MAX));
    result.height = static_cast<int>(std::min<uint32_t>(word32At(file, 20), INT32_MAX));
    return result;
  }
  if (!chunksFit(file)) {
    result.refusal = PngRefusal::damaged;
    result.why = "a chunk runs past the end of the file or is larger than 1 MiB";
    return result;
  }
  PngIo io;
  io.input = file;
  PngImage image;
  result.refusal = decode(io, image);
  if (result.refusal == PngRefusal::none)
    result.image = std::move(image);
  else
    result.why = io.message;
  return result;
}

std::vector<uint8_t> encodeIndexedPng(const Picture& picture, const ColourTable& palette, std::string_view layout,
                                      int transparent) {
  std::vector<uint8_t> bytes;
  PngIo io;
  io.output = &bytes;
  // Only a fault of ours (a size libpng refuses) can fail here.
  if (!encode(picture, palette, layout, transparent, io)) throw std::logic_error(std::string("PNG: ") + io.message);
  return bytes;
}

std::vector<uint8_t> encodeRgbPng(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> bytes;
  PngIo io;
  io.output = &bytes;
  if (!encodeRgb(width, height, pixels, io)) throw std::logic_error(std::string("PNG: ") + io.message);
  return bytes;
}

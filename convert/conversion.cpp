#include "convert/conversion.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "convert/editor_files.h"
#include "convert/gif_out.h"
#include "convert/png_io.h"
#include "convert/sheet.h"

namespace {
std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw ConvertError("is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConvertError(std::string("cannot open: ") + std::strerror(errno));
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ConvertError(std::string("cannot read: ") + std::strerror(errno));
  return bytes;
}

std::string sizeText(const Picture& picture) {
  return std::to_string(picture.width) + " x " + std::to_string(picture.height);
}

PictureSet readPng(std::span<const uint8_t> bytes, const ConvertOptions& options) {
  Picture picture = decodeIndexedPng(bytes);
  PictureSet set;
  if (options.cellWidth > 0) {
    set.pictures = splitSheet(picture, options.cellWidth, options.cellHeight);
    set.sequence = true;
  } else if (picture.width > maxPictureSize || picture.height > maxPictureSize) {
    std::string largest = std::to_string(maxPictureSize);
    throw ConvertError("a picture of " + sizeText(picture) + " pixels is larger than " + largest + " x " + largest +
                       "; a sprite sheet needs --cell WxH");
  } else {
    set.pictures.push_back(std::move(picture));
  }
  return set;
}

std::vector<uint8_t> encodeOne(const PictureSet& set, Format format, const ConvertOptions& options) {
  switch (format) {
    case Format::png:
      return encodeIndexedPng(set.sequence ? layoutSheet(set.pictures) : set.pictures.front());
    case Format::gif: return encodeGif(set, {options.delay, options.pingPong});
    case Format::kel: return encodeEditorFile(set);
    case Format::unknown: break;
  }
  throw ConvertError("no output format");
}
}  // namespace

PictureSet readInput(const std::string& path, const ConvertOptions& options, bool& isPng) {
  std::vector<uint8_t> bytes = readWholeFile(path);
  isPng = looksLikePng(bytes);
  if (isPng) return readPng(bytes, options);
  if (options.cellWidth > 0) throw ConvertError("--cell reads PNG sprite sheets only");
  return readEditorFile(bytes);
}

std::vector<OutputFile> encodeOutputs(const PictureSet& set, const std::string& output, Format format,
                                      const ConvertOptions& options) {
  if (options.split && format != Format::png) throw ConvertError("--split writes PNG files only");
  if (options.gifTiming && format != Format::gif)
    throw ConvertError("--delay and --pingpong apply to GIF output only");
  if (!options.split || !set.sequence) return {{output, encodeOne(set, format, options)}};
  std::vector<OutputFile> outputs;
  for (size_t k = 0; k < set.pictures.size(); ++k)
    outputs.push_back({numberedName(output, static_cast<int>(k) + 1), encodeIndexedPng(set.pictures[k])});
  return outputs;
}

std::string outputInDir(const std::string& dir, const std::string& input, Format format) {
  std::filesystem::path name = std::filesystem::path(input).filename();
  name.replace_extension(extensionOf(format));
  return (std::filesystem::path(dir) / name).string();
}

std::string numberedName(const std::string& output, int k) {
  std::filesystem::path path(output);
  std::filesystem::path name = path.stem();
  name += "-";
  name += std::to_string(k);
  name += path.extension();
  return (path.parent_path() / name).string();
}

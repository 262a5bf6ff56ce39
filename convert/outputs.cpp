#include "convert/outputs.h"

#include <algorithm>

#include "convert/editor_files.h"
#include "convert/gif_out.h"
#include "convert/sheet.h"
#include "formats/png_sheet.h"
#include "platform/palette.h"

namespace {
// A sheet, or a single picture, with the chunk that keeps sizes and
// attributes; a scaled one has no chunk, since its cells are not pictures.
std::vector<uint8_t> writePng(const PictureSet& set, const ConvertOptions& options) {
  int columns = sheetColumns(set, options);
  Picture sheet = layoutSheet(set.pictures, columns);
  std::string layout = options.scale == 1 ? layoutText(set, columns) : "";
  return encodeIndexedPng(scaled(sheet, options.scale), paletteRgb(), layout, options.transparent);
}

std::vector<uint8_t> writeGif(const PictureSet& set, const ConvertOptions& options) {
  return encodeGif(set, {options.delay, options.pingPong, options.scale, options.transparent, options.loop});
}

std::vector<uint8_t> writeKel(const PictureSet& set, const ConvertOptions&) { return encodeEditorFile(set); }

constexpr OutputKind kinds[] = {
    {Format::png, "PNG", "png", writePng, takesColumns | takesScale | takesData},
    {Format::png, "PNG", "png", writePng, takesSplit | takesColumns | takesScale},
    {Format::gif, "GIF", "gif", writeGif, takesTiming | takesLoop | takesScale},
    {Format::kel, "own format", "kel", writeKel, 0},
};

// "a", "a and b", "a, b and c"; with no last join "a, b, c".
std::string joined(const std::vector<std::string>& words, std::string_view lastJoin) {
  std::string text;
  for (size_t k = 0; k < words.size(); ++k) {
    if (k > 0) text += k + 1 == words.size() && !lastJoin.empty() ? " " + std::string(lastJoin) + " " : ", ";
    text += words[k];
  }
  return text;
}

void addOnce(std::vector<std::string>& words, std::string word) {
  if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
}
}  // namespace

std::span<const OutputKind> outputKinds() { return kinds; }

int sheetColumns(const PictureSet& set, const ConvertOptions& options) {
  int count = static_cast<int>(set.pictures.size());
  return options.columns > 0 ? std::min(options.columns, count) : count;
}

const OutputKind* outputKindOf(Format format, bool split) {
  for (const OutputKind& kind : kinds)
    if (kind.format == format && ((kind.options & takesSplit) != 0) == split) return &kind;
  return nullptr;
}

std::string outputNames(unsigned option, std::string_view lastJoin) {
  std::vector<std::string> names;
  for (const OutputKind& kind : kinds)
    if (option == 0 || (kind.options & option)) addOnce(names, std::string(kind.name));
  return joined(names, lastJoin);
}

std::string outputEndings(std::string_view prefix, std::string_view lastJoin) {
  std::vector<std::string> endings;
  for (const OutputKind& kind : kinds) addOnce(endings, std::string(prefix) + std::string(kind.ending));
  return joined(endings, lastJoin);
}

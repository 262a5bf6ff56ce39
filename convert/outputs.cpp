/*
 * Turns a set of pictures into the bytes of each output format and keeps the table that ties
 * formats to writers and options. Lookups and the lists of names in messages walk the same rows,
 * so a new row reaches them without further changes. GIF and APNG share one way of collecting
 * their timing, while PNG lays the pictures out as a sheet first.
 */
#include "convert/outputs.h"

#include <algorithm>

#include "convert/apng_out.h"
#include "convert/editor_files.h"
#include "convert/gif_out.h"
#include "convert/sheet.h"
#include "formats/png_sheet.h"
#include "platform/palette.h"

namespace {
// A sheet, or a single picture, with the chunk that keeps sizes and
// attributes; a scaled one has no chunk, since its cells are not pictures.
std::vector<uint8_t> writePng(const PictureSet& set, const ConvertOptions& options) {
  // One count serves both the layout and its description; if they differed, the chunk would not
  // match the pixels.
  int columns = sheetColumns(set, options);
  Picture sheet = layoutSheet(set.pictures, columns);
  std::string layout = options.scale == 1 ? layoutText(set, columns) : "";
  return encodeIndexedPng(scaled(sheet, options.scale), options.colours, layout, options.transparent);
}

// The values are given by position, so they must stay in the order AnimationTiming declares them.
AnimationTiming timingOf(const PictureSet& set, const ConvertOptions& options) {
  return {picturePauses(set, options), options.pingPong, options.scale, options.transparent, options.loop};
}

// A pause of 0 from a sheet would play at 100 ms, as --delay 0 would.
std::vector<uint8_t> writeGif(const PictureSet& set, const ConvertOptions& options) {
  AnimationTiming timing = timingOf(set, options);
  // A single picture has nothing to wait for, so its pause of 0 passes. The message counts
  // pictures from 1.
  for (size_t k = 0; set.pictures.size() > 1 && k < timing.pauses.size(); ++k)
    if (timing.pauses[k] == 0)
      throw UsageError("picture " + std::to_string(k + 1) +
                       " has a pause of 0, which GIF players show as 100 ms: give --delay N or write .apng");
  return encodeGif(set, timing, options.colours);
}

std::vector<uint8_t> writeApng(const PictureSet& set, const ConvertOptions& options) {
  return encodeApng(set, timingOf(set, options), options.colours);
}

// The options go unused but must stay in the signature, as the table's write pointer requires it.
std::vector<uint8_t> writeKel(const PictureSet& set, const ConvertOptions&) { return encodeEditorFile(set); }

// PNG has two rows, told apart by takesSplit; only the sheet row takes --data. The order of the
// rows is also the order of the names in messages.
constexpr OutputKind kinds[] = {
    {Format::png, "PNG", "png", writePng, takesColumns | takesScale | takesData},
    {Format::png, "PNG", "png", writePng, takesSplit | takesColumns | takesScale},
    {Format::gif, "GIF", "gif", writeGif, takesTiming | takesLoop | takesScale | refusesZeroDelay},
    {Format::apng, "APNG", "apng", writeApng, takesTiming | takesLoop | takesScale},
    {Format::kel, "own format", "kel", writeKel, 0},
};

// "a", "a and b", "a, b and c"; with no last join "a, b, c".
std::string joined(const std::vector<std::string>& words, std::string_view lastJoin) {
  std::string text;
  for (size_t k = 0; k < words.size(); ++k) {
    // For three words and "and", k = 1 adds ", " and k = 2, the last, adds " and ".
    if (k > 0) text += k + 1 == words.size() && !lastJoin.empty() ? " " + std::string(lastJoin) + " " : ", ";
    text += words[k];
  }
  return text;
}

// Keeps the order of first appearance, so the second PNG row adds no second "PNG".
void addOnce(std::vector<std::string>& words, std::string word) {
  if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
}
}  // namespace

std::span<const OutputKind> outputKinds() { return kinds; }

// Gives one pause per picture even where set.timing is shorter. With no --delay and a default of
// 4, own pauses of 5 and pauseNone give 5 and 4; an own pause of 0 stays 0.
std::vector<int> picturePauses(const PictureSet& set, const ConvertOptions& options) {
  std::vector<int> pauses;
  for (size_t k = 0; k < set.pictures.size(); ++k) {
    bool own = !options.delayGiven && k < set.timing.size() && set.timing[k].pause != pauseNone;
    pauses.push_back(own ? set.timing[k].pause : options.delay);
  }
  return pauses;
}

// Without --columns all pictures stand in one row. Asking for 4 columns with 3 pictures gives 3.
int sheetColumns(const PictureSet& set, const ConvertOptions& options) {
  int count = static_cast<int>(set.pictures.size());
  return options.columns > 0 ? std::min(options.columns, count) : count;
}

// The split bit must match exactly: a PNG without --split never gets the split row. The pointer
// leads into the static table and stays valid.
const OutputKind* outputKindOf(Format format, bool split) {
  for (const OutputKind& kind : kinds)
    if (kind.format == format && ((kind.options & takesSplit) != 0) == split) return &kind;
  return nullptr;
}

// takesLoop with "and" gives "GIF and APNG".
std::string outputNames(unsigned option, std::string_view lastJoin) {
  std::vector<std::string> names;
  for (const OutputKind& kind : kinds)
    if (option == 0 || (kind.options & option)) addOnce(names, std::string(kind.name));
  return joined(names, lastJoin);
}

// The prefix "." with "or" gives ".png, .gif, .apng or .kel".
std::string outputEndings(std::string_view prefix, std::string_view lastJoin) {
  std::vector<std::string> endings;
  for (const OutputKind& kind : kinds) addOnce(endings, std::string(prefix) + std::string(kind.ending));
  return joined(endings, lastJoin);
}

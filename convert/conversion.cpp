/*
 * Takes an input file's bytes to a picture set and that set to named output files held in memory.
 * readInputBytes picks the PNG reader or the editor's decoders by content; encodeOutputs checks
 * the options, encodes through a table indexed by format, and adds the JSON description if asked.
 * Nothing here writes to the disk: the caller gets paths with their bytes.
 */
#include "convert/conversion.h"

#include <algorithm>
#include <filesystem>

#include "convert/editor_files.h"
#include "convert/gif_out.h"
#include "convert/input_file.h"
#include "convert/png_input.h"
#include "convert/sheet.h"
#include "convert/sheet_data.h"
#include "formats/png_sheet.h"
#include "platform/palette.h"

namespace {
// Zero columns means one row of all pictures, and a larger number than there are pictures is cut
// down: 8 columns for 3 pictures become 3. The sheet, its layout text and the JSON all take their
// columns from here, so that they agree.
int columnsOf(const PictureSet& set, const ConvertOptions& options) {
  int count = static_cast<int>(set.pictures.size());
  return options.columns > 0 ? std::min(options.columns, count) : count;
}

// A sheet, or a single picture, with the chunk that keeps sizes and
// attributes; a scaled one has no chunk, since its cells are not pictures.
std::vector<uint8_t> encodePng(const PictureSet& set, const ConvertOptions& options) {
  int columns = columnsOf(set, options);
  Picture sheet = layoutSheet(set.pictures, columns);
  std::string layout = options.scale == 1 ? layoutText(set, columns) : "";
  return encodeIndexedPng(scaled(sheet, options.scale), paletteRgb(), layout, options.transparent);
}

std::vector<uint8_t> encodeGifFile(const PictureSet& set, const ConvertOptions& options) {
  return encodeGif(set, {options.delay, options.pingPong, options.scale, options.transparent, options.loop});
}

std::vector<uint8_t> encodeKel(const PictureSet& set, const ConvertOptions&) { return encodeEditorFile(set); }

// Each output format's writer, by the enum's order.
constexpr std::vector<uint8_t> (*encoders[])(const PictureSet&, const ConvertOptions&) = {nullptr, encodePng,
                                                                                           encodeGifFile, encodeKel};

std::vector<uint8_t> encodeOne(const PictureSet& set, Format format, const ConvertOptions& options) {
  // Format::unknown has the table's null entry, so it must be stopped before the call.
  if (format == Format::unknown) throw ConvertError("no output format");
  return encoders[static_cast<size_t>(format)](set, options);
}

void checkOptionsFit(Format format, const ConvertOptions& options) {
  // An empty string from checkOutputFormat means the options fit.
  if (std::string error = checkOutputFormat(format, options); !error.empty()) throw UsageError(error);
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
}  // namespace

InputRead readInput(const std::string& path, const ConvertOptions& options) {
  return readInputBytes(readInputFile(path), options);
}

// The content decides, not the file name. --cell and --remap are refused for other files instead
// of being ignored; with both given, the message names --cell.
InputRead readInputBytes(std::span<const uint8_t> bytes, const ConvertOptions& options) {
  InputRead read;
  read.isPng = isPngFile(bytes);
  if (read.isPng) {
    read.set = readPngInput(bytes, options, read.warnings);
  } else if (options.cellWidth > 0) {
    throw UsageError("--cell reads PNG sprite sheets only");
  } else if (options.remap) {
    throw UsageError("--remap reads PNG files only");
  } else {
    read.set = readEditorFile(bytes);
  }
  return read;
}

std::vector<OutputFile> encodeOutputs(const PictureSet& set, const std::string& output, Format format,
                                      const ConvertOptions& options) {
  // Comes before any encoding, so options that don't fit yield no output at all.
  checkOptionsFit(format, options);
  std::vector<OutputFile> outputs;
  // A set that is not a sequence keeps the plain output name even with --split; a sequence of one
  // still becomes NAME-1.
  if (!options.split || !set.sequence) {
    outputs.push_back({output, encodeOne(set, format, options)});
  } else {
    for (size_t k = 0; k < set.pictures.size(); ++k)
      outputs.push_back({numberedName(output, static_cast<int>(k) + 1), encodeOne({{set.pictures[k]}}, format, options)});
  }
  if (!options.data.empty()) {
    // The JSON names the output without its folder.
    std::string json =
        sheetJson(set, {fileName(output), columnsOf(set, options), options.scale, options.delay, options.pingPong,
                        options.dataLayout});
    outputs.push_back({options.data, {json.begin(), json.end()}});
  }
  return outputs;
}

std::string outputInDir(const std::string& dir, const std::string& input, Format format) {
  // Only the last extension is replaced: walk.v2.kel keeps walk.v2.
  std::filesystem::path name = std::filesystem::path(input).filename();
  name.replace_extension(extensionOf(format));
  return (std::filesystem::path(dir) / name).string();
}

// out/walk.png with k = 3 gives out/walk-3.png. The parts are joined with +=, since / would put a
// separator between them.
std::string numberedName(const std::string& output, int k) {
  std::filesystem::path path(output);
  std::filesystem::path name = path.stem();
  name += "-";
  name += std::to_string(k);
  name += path.extension();
  return (path.parent_path() / name).string();
}

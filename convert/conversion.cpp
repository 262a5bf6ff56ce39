/*
 * Reads an input into a PictureSet and encodes a set into OutputFile entries, a path with its
 * bytes. Reading tells PNG from the editor's formats by the bytes, not by the file's name.
 * Encoding checks the options against the format first, so a refusal comes before any picture is
 * encoded. The path helpers work on the text of the names and do not look at the disk.
 */
#include "convert/conversion.h"

#include <algorithm>
#include <filesystem>

#include "convert/editor_files.h"
#include "convert/input_file.h"
#include "convert/outputs.h"
#include "convert/png_input.h"
#include "convert/sheet_data.h"
#include "formats/png_sheet.h"

namespace {
// The row the options ask for; a UsageError for options that do not fit it.
const OutputKind& checkedKind(Format format, const ConvertOptions& options) {
  // This check comes first so that options that do not fit are reported as a UsageError; a format
  // without a row is a ConvertError.
  if (std::string error = checkOutputFormat(format, options); !error.empty()) throw UsageError(error);
  const OutputKind* kind = outputKindOf(format, options.split);
  if (!kind) throw ConvertError("no output format");
  return *kind;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
}  // namespace

InputRead readInput(const std::string& path, const ConvertOptions& options) {
  return readInputBytes(readInputFile(path), options);
}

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
  const OutputKind& kind = checkedKind(format, options);
  std::vector<OutputFile> outputs;
  // A set that is not a sequence keeps the plain output name even with --split.
  if (!(kind.options & takesSplit) || !set.sequence) {
    outputs.push_back({output, kind.write(set, options)});
  } else {
    // Numbers start at 0: three pictures for walk.png become walk-0.png, walk-1.png and
    // walk-2.png.
    for (size_t k = 0; k < set.pictures.size(); ++k)
      outputs.push_back({numberedName(output, static_cast<int>(k)), kind.write({{set.pictures[k]}}, options)});
  }
  if (!options.data.empty()) {
    std::string json =
        sheetJson(set, {fileName(output), sheetColumns(set, options), options.scale, picturePauses(set, options),
                        options.pingPong, options.dataLayout});
    outputs.push_back({options.data, {json.begin(), json.end()}});
  }
  return outputs;
}

std::string outputInDir(const std::string& dir, const std::string& input, Format format) {
  std::filesystem::path name = std::filesystem::path(input).filename();
  // Replaces the last extension only: a.b.kel keeps a.b as its name.
  name.replace_extension(extensionOf(format));
  return (std::filesystem::path(dir) / name).string();
}

std::string numberedName(const std::string& output, int k) {
  std::filesystem::path path(output);
  // += appends without a path separator, where / would start a new component. out/walk.png with k
  // = 2 gives out/walk-2.png.
  std::filesystem::path name = path.stem();
  name += "-";
  name += std::to_string(k);
  name += path.extension();
  return (path.parent_path() / name).string();
}

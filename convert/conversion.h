#pragma once
// One input file turned into its output files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/options.h"
#include "platform/output_file.h"
#include "convert/picture_set.h"

// Reads a picture file of the editor's formats, or an indexed PNG
// (a sprite sheet with --cell). Throws ConvertError.
struct InputRead {
  PictureSet set;
  bool isPng = false;
  std::vector<std::string> warnings;  // for stderr, after the input's name
};
InputRead readInput(const std::string& path, const ConvertOptions& options);
InputRead readInputBytes(std::span<const uint8_t> bytes, const ConvertOptions& options);
// The files to write for OUT in the format; --split makes one per picture,
// --data adds the JSON file. Throws ConvertError for options that do not
// fit the format.
std::vector<OutputFile> encodeOutputs(const PictureSet& set, const std::string& output, Format format,
                                      const ConvertOptions& options);
// What -o DIR writes for an input: DIR/NAME.EXT, NAME being the input's
// file name without its extension.
std::string outputInDir(const std::string& dir, const std::string& input, Format format);
// NAME-k.EXT beside OUT, for --split.
std::string numberedName(const std::string& output, int k);

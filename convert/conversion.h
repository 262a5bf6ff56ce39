#pragma once
// One input file turned into its output files.
#include <string>
#include <vector>

#include "convert/options.h"
#include "convert/output_file.h"
#include "convert/picture_set.h"

// Reads a picture file of the editor's formats, or an indexed PNG
// (a sprite sheet with --cell). Throws ConvertError.
PictureSet readInput(const std::string& path, const ConvertOptions& options, bool& isPng);
// The files to write for OUT in the format; --split makes one per picture.
std::vector<OutputFile> encodeOutputs(const PictureSet& set, const std::string& output, Format format,
                                      const ConvertOptions& options);
// What -o DIR writes for an input: DIR/NAME.EXT, NAME being the input's
// file name without its extension.
std::string outputInDir(const std::string& dir, const std::string& input, Format format);
// NAME-k.EXT beside OUT, for --split.
std::string numberedName(const std::string& output, int k);

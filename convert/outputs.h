#pragma once
// The converter's outputs as one table beside the formats table
// (formats/picture_format.h): a row per kind of output says its format,
// the name ending that asks for it, how it is written and which options
// apply to it. Parsing, checking, writing and the messages that name the
// outputs all read these rows.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/options.h"
#include "convert/picture_set.h"

// The options that apply to some outputs only.
enum OutputOption : unsigned {
  takesTiming = 1,    // --delay, --pingpong
  takesLoop = 2,      // --loop
  takesColumns = 4,   // --columns
  takesScale = 8,     // --scale
  takesData = 16,     // --data
  takesSplit = 32,    // --split: a sequence as one file per picture
  refusesZeroDelay = 64,  // players show a delay of 0 as 100 ms
};

struct OutputKind {
  Format format;
  std::string_view name;    // in messages: "PNG"
  std::string_view ending;  // the output's name ends in "." + it; also --format's word
  std::vector<uint8_t> (*write)(const PictureSet& set, const ConvertOptions& options);
  unsigned options;         // OutputOption bits
};

std::span<const OutputKind> outputKinds();
// Each picture's pause in retraces: --delay for all, else the picture's own
// from a PNG sheet, else --delay's default.
std::vector<int> picturePauses(const PictureSet& set, const ConvertOptions& options);
// The cells in a row of a sheet: --columns, at most the pictures there are.
int sheetColumns(const PictureSet& set, const ConvertOptions& options);
// The row for the format, with --split or without; null for none (--split
// of a GIF).
const OutputKind* outputKindOf(Format format, bool split);
// The distinct names of the rows with the option bit (0: all rows), or
// the endings of all rows after a prefix, joined as in "PNG and GIF" or
// ".png, .gif or .kel" (by commas only when lastJoin is empty).
std::string outputNames(unsigned option, std::string_view lastJoin);
std::string outputEndings(std::string_view prefix, std::string_view lastJoin);

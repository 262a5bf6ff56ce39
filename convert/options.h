#pragma once
// The command line of spritewerk-convert.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/palette.h"

enum class Format { unknown, png, gif, kel, apng };
// The --data file: frames as an array, or as an object keyed by frame name.
enum class DataLayout { array, hash };

struct ConvertOptions {
  bool help = false;
  bool version = false;
  std::vector<std::string> inputs;
  std::string output;     // IN OUT: the output file
  std::string outputDir;  // -o DIR: every input into DIR
  Format format = Format::unknown;  // --format; IN OUT takes it from OUT
  bool split = false;
  int cellWidth = 0, cellHeight = 0;  // --cell WxH; 0: no sheet
  int delay = 4;           // --delay N: every picture's pause; else each one's own, 4 where it has none
  bool delayGiven = false;
  bool pingPong = false;
  bool gifTiming = false;  // --delay or --pingpong was given
  bool remap = false;      // colours to the nearest of the editor's palette
  std::string palette;     // --palette FILE: a palette file for the outputs' colours
  // The outputs' colours: the standard table, or --palette's n colours as
  // entries 0..n-1 (loadPaletteOption).
  std::array<uint32_t, 256> colours = paletteRgb();
  int transparent = -1;    // --transparent N: the index that stands for transparency
  int columns = 0;         // --columns N: a sheet in rows of N cells; 0: one row
  int scale = 1;           // --scale N: each exported pixel N x N
  std::string data;        // --data FILE.json: the sheet's frames for other tools
  DataLayout dataLayout = DataLayout::array;  // --format json-array or json-hash
  bool layoutGiven = false;
  int loop = 0;             // --loop N: an animation plays N times; 0: for ever
  bool loopGiven = false;
};

// The largest --scale.
constexpr int largestScale = 16;
// The largest --loop: the GIF keeps N - 1 repeats in 16 bits.
constexpr int mostPlays = 65535;

// The arguments after the program name; an empty text when they are
// valid, else what is wrong.
std::string parseConvertOptions(std::span<const char* const> args, ConvertOptions& options);
// What is wrong with the options for output in the format (unknown: not
// known yet), or an empty text.
std::string checkOutputFormat(Format format, const ConvertOptions& options);
// The format a file name's extension names (.png, .gif, .kel, any case).
Format formatOfName(std::string_view path);
std::string_view extensionOf(Format format);
std::string convertUsage(std::string_view program);

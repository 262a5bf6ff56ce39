/*
 * Turns the command line into ConvertOptions and finds contradictions among the options.
 * parseConvertOptions walks the arguments, collecting file names and passing options to
 * parseOption, which leaves the sheet and animation ones to parseSheetOption. Only then does
 * checkFiles sort the names into inputs and output, and checkOutputFormat compare the options with
 * the format's entry in the table of output kinds, so options may stand in any order. Errors
 * travel as text, where an empty string means success, and the first one ends the parsing.
 */
#include "convert/options.h"

#include <charconv>
#include <iterator>

#include "convert/gif_out.h"
#include "convert/outputs.h"
#include "convert/picture_set.h"
#include "platform/options.h"

namespace {
// The whole text must be a decimal number from low to high: 12x stops before the end, and an
// overflow sets ec. On failure number keeps its old value.
bool readNumber(std::string_view text, int low, int high, int& number) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || n < low || n > high)
    return false;
  number = n;
  return true;
}

// Compares exactly, so --format PNG is refused, while formatOfName lowers the case before it asks.
Format formatOfWord(std::string_view word) {
  for (const OutputKind& kind : outputKinds())
    if (word == kind.ending) return kind.format;
  return Format::unknown;
}

std::string parseCell(std::string_view value, ConvertOptions& options) {
  // The first x splits the value: 16x24 gives 16 and 24, and in 16x24x2 the rest, 24x2, is no
  // number. Testing npos first keeps x + 1 from wrapping round to 0.
  size_t x = value.find_first_of("xX");
  if (x == std::string_view::npos ||
      !readNumber(value.substr(0, x), 1, maxPictureSize, options.cellWidth) ||
      !readNumber(value.substr(x + 1), 1, maxPictureSize, options.cellHeight))
    return "--cell wants WxH, each from 1 to " + std::to_string(maxPictureSize) + ", such as 16x24, not '" +
           std::string(value) + "'";
  return "";
}

// --format names the output's format or the --data file's layout.
std::string parseFormat(std::string_view value, ConvertOptions& options) {
  // A layout leaves options.format alone, so --format can be given twice, once for the output and
  // once for the layout.
  if (value == "json-array" || value == "json-hash") {
    options.dataLayout = value == "json-hash" ? DataLayout::hash : DataLayout::array;
    options.layoutGiven = true;
  } else if ((options.format = formatOfWord(value)) == Format::unknown) {
    return "--format wants " + outputEndings("", "") + ", json-array or json-hash, not '" + std::string(value) + "'";
  }
  return "";
}

// The options of the sheet and the animation; false when args[i] is none of them.
bool parseSheetOption(std::span<const char* const> args, size_t& i, ConvertOptions& options, std::string& error) {
  // A recognised option returns true even when its value is bad, with the reason in error; false
  // would make parseOption replace that reason with "unknown option". error is tested before value
  // is used each time.
  std::string_view value;
  if (takeOptionValue("--format", args, i, value, error)) {
    if (error.empty()) error = parseFormat(value, options);
  } else if (takeOptionValue("--cell", args, i, value, error)) {
    if (error.empty()) error = parseCell(value, options);
  } else if (takeOptionValue("--delay", args, i, value, error)) {
    // gifTiming stands for --delay and --pingpong alike; delayGiven tells --delay 4 from the
    // default 4.
    options.gifTiming = options.delayGiven = true;
    if (error.empty() && !readNumber(value, 0, longestGifDelay, options.delay))
      error = "--delay wants a number of retraces from 0 to " + std::to_string(longestGifDelay) + ", not '" +
              std::string(value) + "'";
  } else if (takeOptionValue("--loop", args, i, value, error)) {
    // 0 is both the default and a valid value, so only this flag shows that --loop was given.
    options.loopGiven = true;
    if (error.empty() && !readNumber(value, 0, mostPlays, options.loop))
      error = "--loop wants how often the GIF plays, from 0 (for ever) to " + std::to_string(mostPlays) +
              ", not '" + std::string(value) + "'";
  } else {
    return false;
  }
  return true;
}

// Handles args[i] and returns what is wrong with it. i goes by reference because an option's value
// can be the next argument, as in -o DIR, which the caller's loop must then skip.
std::string parseOption(std::span<const char* const> args, size_t& i, ConvertOptions& options) {
  std::string_view arg = args[i];
  std::string_view value;
  std::string error;
  if (arg == "--help" || arg == "-h") {
    options.help = true;
  } else if (arg == "--version") {
    options.version = true;
  } else if (arg == "--split") {
    options.split = true;
  } else if (arg == "--pingpong") {
    options.pingPong = options.gifTiming = true;
  } else if (arg == "--remap") {
    options.remap = true;
  } else if (takeOptionValue("--palette", args, i, value, error)) {
    if (error.empty() && (options.palette = value).empty()) error = "--palette wants a palette file";
  } else if (takeOptionValue("--transparent", args, i, value, error)) {
    // The default -1 lies outside the accepted range, so a given index, even 0, is told from none
    // without a flag.
    if (error.empty() && !readNumber(value, 0, 255, options.transparent))
      error = "--transparent wants a colour index from 0 to 255, not '" + std::string(value) + "'";
  } else if (takeOptionValue("--columns", args, i, value, error)) {
    // 1 is the least, since 0 in options.columns means one row.
    if (error.empty() && !readNumber(value, 1, slotCount, options.columns))
      error = "--columns wants a number of cells from 1 to " + std::to_string(slotCount) + ", not '" +
              std::string(value) + "'";
  } else if (takeOptionValue("--scale", args, i, value, error)) {
    if (error.empty() && !readNumber(value, 1, largestScale, options.scale))
      error = "--scale wants a factor from 1 to " + std::to_string(largestScale) + ", not '" + std::string(value) + "'";
  } else if (takeOptionValue("--data", args, i, value, error)) {
    if (error.empty() && (options.data = value).empty()) error = "--data wants a file name";
  } else if (takeOptionValue("-o", args, i, value, error) || takeOptionValue("--output-dir", args, i, value, error)) {
    // An empty outputDir means the IN OUT form, so an empty value becomes the current directory.
    if (error.empty()) options.outputDir = value.empty() ? "." : std::string(value);
  } else if (!parseSheetOption(args, i, options, error)) {
    error = "unknown option '" + std::string(arg) + "'";
  }
  return error;
}

bool endsInJson(std::string_view name) {
  std::string_view json = ".json";
  // The name needs something before the ending: .json alone is refused, a.json passes.
  if (name.size() <= json.size()) return false;
  for (size_t k = 0; k < json.size(); ++k) {
    char c = name[name.size() - json.size() + k];
    // Only A to Z are lowered, by 32, so OUT.JSON matches whatever the locale.
    if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != json[k]) return false;
  }
  return true;
}

// What --data and its layout need, whatever the files.
std::string checkData(const ConvertOptions& options) {
  // layoutGiven is needed here because array is also the default layout.
  if (options.data.empty())
    return options.layoutGiven ? "--format json-array and json-hash lay out the --data file: give --data" : "";
  if (!endsInJson(options.data)) return "--data wants a name ending in .json, not '" + options.data + "'";
  if (options.split) return "--data describes a PNG sheet: not with --split";
  return "";
}

// Decides between the two forms of the command line. Help and version pass first, so they need no
// files. The IN OUT form changes options: the output leaves inputs, and its extension sets the
// format.
std::string checkFiles(ConvertOptions& options) {
  if (options.help || options.version) return "";
  if (std::string error = checkData(options); !error.empty()) return error;
  if (!options.outputDir.empty()) {
    if (options.inputs.empty()) return "-o DIR needs at least one input file";
    if (!options.data.empty() && options.inputs.size() > 1) return "--data describes one sheet: give one input";
    // The format may still be unknown here, which checkOutputFormat lets pass; main's planOne then
    // picks png or kel for each input.
    return checkOutputFormat(options.format, options);
  }
  if (options.inputs.size() != 2) return "give an input and an output file, or -o DIR and input files";
  // For a.kel b.png, inputs keeps a.kel and output becomes b.png.
  options.output = options.inputs.back();
  options.inputs.pop_back();
  Format named = formatOfName(options.output);
  if (named == Format::unknown) return options.output + ": the output must end in " + outputEndings(".", "or");
  if (options.format != Format::unknown && options.format != named)
    return "--format " + std::string(extensionOf(options.format)) + " does not match " + options.output;
  options.format = named;
  return checkOutputFormat(options.format, options);
}
}  // namespace

std::string checkOutputFormat(Format format, const ConvertOptions& options) {
  if (format == Format::unknown) return "";
  // With --split the table may have no entry for the format, which is the case reported here.
  const OutputKind* kind = outputKindOf(format, options.split);
  if (!kind) return "--split writes " + outputNames(takesSplit, "and") + " files only";
  // kind->options is a set of bits, and an option fits when the format's entry has its bit.
  // refusesZeroDelay works the other way round: its bit forbids.
  auto takes = [kind](unsigned option) { return (kind->options & option) != 0; };
  // --data excuses the timing, even where the output format takes none; whether that format takes
  // --data at all is tested last.
  if (options.gifTiming && !takes(takesTiming) && options.data.empty())
    return "--delay and --pingpong apply to " + outputNames(takesTiming, "and") + " output and to --data only";
  if (options.delayGiven && options.delay == 0 && takes(refusesZeroDelay))
    return "--delay 0 is refused for " + outputNames(refusesZeroDelay, "and") +
           ": players show a delay of 0 as 100 ms (APNG keeps it)";
  if (options.loopGiven && !takes(takesLoop)) return "--loop applies to " + outputNames(takesLoop, "and") + " output only";
  // 0 columns and a scale of 1 are the defaults and ask for nothing, so they fit every format, and
  // a given --scale 1 passes too.
  if (options.columns > 0 && !takes(takesColumns)) return "--columns lays out " + outputNames(takesColumns, "and") + " sheets only";
  if (options.scale > 1 && !takes(takesScale)) return "--scale applies to " + outputNames(takesScale, "and") + " output only";
  if (!options.data.empty() && !takes(takesData))
    return "--data describes a " + outputNames(takesData, "and") + " sheet: not with another output format";
  return "";
}

Format formatOfName(std::string_view path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: in out.d/pic the dot is at 3 and the slash
  // at 5, so the name has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return Format::unknown;
  std::string extension;
  for (char c : path.substr(dot + 1)) extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return formatOfWord(extension);
}

std::string_view extensionOf(Format format) {
  for (const OutputKind& kind : outputKinds())
    if (kind.format == format) return kind.ending;
  return "";
}

std::string parseConvertOptions(std::span<const char* const> args, ConvertOptions& options) {
  bool onlyFiles = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone - counts as a file name, and so does everything after --, such as -x.png.
    if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
      options.inputs.emplace_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (std::string error = parseOption(args, i, options); !error.empty()) {
      return error;
    }
  }
  return checkFiles(options);
}

// The endings come from the table of output kinds, but the numbers are written out: 1 to 16
// repeats largestScale and 4 repeats the default delay, so they must change together. The exit
// statuses are those of main and its convertAll.
std::string convertUsage(std::string_view program) {
  std::string p(program);
  return "Usage: " + p + " [OPTION]... IN OUT\n"
         "       " + p + " [OPTION]... -o DIR IN...\n"
         "Converts Spritewerk pictures (own format, older format, 256-colour BMP)\n"
         "to indexed PNG, animated GIF or animated PNG (APNG), and indexed PNG back to\n"
         "the own format.\n"
         "OUT's extension chooses the format: " + outputEndings(".", "or") + ".\n"
         "\n"
         "  -o, --output-dir DIR  convert each IN into DIR, named after IN\n"
         "      --format FMT      " + outputEndings("", "or") + " for -o (default: png, and kel for a PNG input);\n"
         "                        json-array (default) or json-hash: the --data file's layout\n"
         "      --split           a sequence as one PNG per picture: NAME-0.png, NAME-1.png...\n"
         "      --cell WxH        read a PNG as a sprite sheet of W x H cells, row by row\n"
         "      --columns N       PNG: lay a sheet out in rows of N cells (default: one row)\n"
         "      --scale N         PNG, GIF, APNG: each pixel N x N, no smoothing (1 to 16)\n"
         "      --data FILE.json  PNG: the sheet's frames as Aseprite's JSON array or hash\n"
         "      --delay N         GIF, APNG, --data: every frame lasts N retraces of 1/60 s\n"
         "                        (default: each picture's pause from a PNG sheet, else 4;\n"
         "                        0 is refused for GIF)\n"
         "      --pingpong        GIF, APNG, --data: play forward, then back, as Ping-Pong\n"
         "      --loop N          GIF, APNG: play N times (default 0: for ever)\n"
         "      --transparent N   colour index N is transparent: tRNS in PNG and APNG, the GIF's\n"
         "                        transparent colour; reading, transparent pixels become N\n"
         "      --remap           read PNG colours as the nearest of the editor's palette\n"
         "                        (in OKLab): foreign palettes and true-colour PNGs\n"
         "      --palette FILE    the colours of the PNG, GIF and APNG outputs: a palette file\n"
         "                        (GIMP, JASC, hex list, ACT, raw VGA, or the palette of a PNG,\n"
         "                        BMP or PCX); its n colours are entries 0..n-1\n"
         "  -h, --help            show this help and exit\n"
         "      --version         show the version and exit\n"
         "\n"
         "A sequence becomes a sprite sheet: its pictures side by side, each in a cell of\n"
         "the largest width and height; a tEXt chunk keeps each picture's size and\n"
         "attribute, pause and offsets, so the sheet converts back, and the editor loads\n"
         "it, as it was. An APNG frame lasts its pause exactly (N/60 s); a GIF rounds it\n"
         "to hundredths.\n"
         "Every pixel keeps its colour index; the PNG and GIF colour tables are the\n"
         "editor's palette (or --palette's). A PNG of another palette is read by its indices, with a\n"
         "warning, unless --remap is given. Exit status: 0 when every file was\n"
         "converted, 1 when one failed, 2 for a bad command line (options that do not\n"
         "fit the files, two names for one file among the inputs and outputs), when\n"
         "nothing is written.\n";
}

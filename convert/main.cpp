// spritewerk-convert: the editor's picture files to PNG and GIF and back,
// without a window.
#include <filesystem>
#include <iostream>

#include "convert/conversion.h"
#include "convert/options.h"
#include "convert/palette_option.h"
#include "convert/same_file.h"
#include "platform/text.h"

namespace {
constexpr const char* program = "spritewerk-convert";

// One line on stderr; names in the text cannot break it.
void say(const std::string& text) { std::cerr << program << ": " << escapedControls(text) << "\n"; }

// PNG keeps attributes in its chunk, except in a scaled sheet.
void noteLostAttributes(const std::string& input, const PictureSet& set, Format format, const ConvertOptions& options) {
  if (format == Format::kel || (format == Format::png && options.scale == 1)) return;
  for (size_t k = 0; k < set.pictures.size(); ++k)
    if (set.pictures[k].attribute != 0)
      say(input + ": note: the attribute byte " + std::to_string(set.pictures[k].attribute) + " of picture " +
          std::to_string(k + 1) + " is not kept in " + std::string(extensionOf(format)) +
          (format == Format::png ? " scaled" : ""));
}

// Only a PNG sheet keeps the pictures' pauses and offsets; GIF and APNG
// play the pauses. Said when one that is not the start-up value is lost.
void noteLostTiming(const std::string& input, const PictureSet& set, Format format, const ConvertOptions& options) {
  if (format == Format::png && options.scale == 1) return;
  bool pauses = format == Format::kel || format == Format::png, lost = false;
  for (const FrameTiming& timing : set.timing)
    lost = lost || timing.offsetX != 0 || timing.offsetY != 0 || (pauses && timing.pause != pauseNone);
  if (lost)
    say(input + ": note: the pictures' " + (pauses ? "pauses and offsets are" : "offsets are") + " not kept in " +
        std::string(extensionOf(format)) + (format == Format::png ? " scaled" : ""));
}

// The input's outputs, not yet written.
std::vector<OutputFile> planOne(const std::string& input, const ConvertOptions& options) {
  InputRead read = readInput(input, options);
  const PictureSet& set = read.set;
  for (const std::string& warning : read.warnings) say(input + ": warning: " + warning);
  Format format = options.format != Format::unknown ? options.format : read.isPng ? Format::kel : Format::png;
  std::string output = options.outputDir.empty() ? options.output : outputInDir(options.outputDir, input, format);
  std::vector<OutputFile> outputs = encodeOutputs(set, output, format, options);
  noteLostAttributes(input, set, format, options);
  noteLostTiming(input, set, format, options);
  return outputs;
}

// Every input read and encoded, then checked as a whole, then written: a
// usage error, found in any input, writes nothing.
int convertAll(const ConvertOptions& options) {
  int status = 0;
  std::vector<PlannedInput> plans;
  for (const std::string& input : options.inputs) {
    try {
      plans.push_back({input, planOne(input, options)});
    } catch (const UsageError& failure) {
      say(input + ": " + failure.what());
      return 2;
    } catch (const std::exception& failure) {
      say(input + ": " + failure.what());
      status = 1;
    }
  }
  if (std::string clash = sameFileClash(plans, options.inputs); !clash.empty()) {
    say(clash);
    return 2;
  }
  for (const PlannedInput& plan : plans) {
    try {
      writeOutputs(plan.outputs);
    } catch (const std::exception& failure) {
      say(plan.input + ": " + failure.what());
      status = 1;
    }
  }
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  ConvertOptions options;
  std::string error = parseConvertOptions({argv + 1, static_cast<size_t>(argc - 1)}, options);
  if (!error.empty()) {
    say(error);
    std::cerr << "Try '" << program << " --help'.\n";
    return 2;
  }
  if (options.help) {
    std::cout << convertUsage(program);
    return 0;
  }
  if (options.version) {
    std::cout << program << " " << SW_VERSION << "\n";
    return 0;
  }
  if (!options.palette.empty())
    if (std::string refused = loadPaletteOption(options); !refused.empty()) {
      say(refused);
      return 2;
    }
  std::error_code ignored;
  if (!options.outputDir.empty() && !std::filesystem::is_directory(options.outputDir, ignored)) {
    say(options.outputDir + ": not a directory");
    return 2;
  }
  return convertAll(options);
}

// spritewerk-convert: the editor's picture files to PNG and GIF and back,
// without a window.
#include <filesystem>
#include <iostream>
#include <set>

#include "convert/conversion.h"
#include "convert/options.h"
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

// Several inputs must not write the same file.
void claimOutputs(const std::vector<OutputFile>& outputs, std::set<std::string>& claimed) {
  for (const OutputFile& output : outputs)
    if (claimed.contains(std::filesystem::path(output.path).lexically_normal().string()))
      throw ConvertError("would replace " + output.path + ", written from an earlier input");
  for (const OutputFile& output : outputs)
    claimed.insert(std::filesystem::path(output.path).lexically_normal().string());
}

void convertOne(const std::string& input, const ConvertOptions& options, std::set<std::string>& claimed) {
  InputRead read = readInput(input, options);
  const PictureSet& set = read.set;
  for (const std::string& warning : read.warnings) say(input + ": warning: " + warning);
  Format format = options.format != Format::unknown ? options.format : read.isPng ? Format::kel : Format::png;
  std::string output = options.outputDir.empty() ? options.output : outputInDir(options.outputDir, input, format);
  std::vector<OutputFile> outputs = encodeOutputs(set, output, format, options);
  claimOutputs(outputs, claimed);
  noteLostAttributes(input, set, format, options);
  writeOutputs(outputs);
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
  std::error_code ignored;
  if (!options.outputDir.empty() && !std::filesystem::is_directory(options.outputDir, ignored)) {
    say(options.outputDir + ": not a directory");
    return 2;
  }
  int status = 0;
  std::set<std::string> claimed;
  for (const std::string& input : options.inputs) {
    try {
      convertOne(input, options, claimed);
    } catch (const std::exception& failure) {
      say(input + ": " + failure.what());
      status = 1;
    }
  }
  return status;
}

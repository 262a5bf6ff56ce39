// spritewerk-convert: the editor's picture files to PNG and GIF and back,
// without a window.
#include <filesystem>
#include <iostream>
#include <set>

#include "convert/conversion.h"
#include "convert/options.h"

namespace {
constexpr const char* program = "spritewerk-convert";

// PNG keeps attributes in its chunk, except in a scaled sheet.
void noteLostAttributes(const std::string& input, const PictureSet& set, Format format, const ConvertOptions& options) {
  if (format == Format::kel || (format == Format::png && options.scale == 1)) return;
  for (size_t k = 0; k < set.pictures.size(); ++k)
    if (set.pictures[k].attribute != 0)
      std::cerr << program << ": " << input << ": note: the attribute byte "
                << int(set.pictures[k].attribute) << " of picture " << k + 1 << " is not kept in "
                << extensionOf(format) << (format == Format::png ? " scaled" : "") << "\n";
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
  for (const std::string& warning : read.warnings) std::cerr << program << ": " << input << ": warning: " << warning << "\n";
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
    std::cerr << program << ": " << error << "\nTry '" << program << " --help'.\n";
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
    std::cerr << program << ": " << options.outputDir << ": not a directory\n";
    return 2;
  }
  int status = 0;
  std::set<std::string> claimed;
  for (const std::string& input : options.inputs) {
    try {
      convertOne(input, options, claimed);
    } catch (const std::exception& failure) {
      std::cerr << program << ": " << input << ": " << failure.what() << "\n";
      status = 1;
    }
  }
  return status;
}

/*
 * Turns the program's arguments into a CommandLine in one pass from left to right that stops at
 * the first error. Errors travel as texts, with an empty text for success. For an option with a
 * value, takeOptionValue recognises both spellings and moves the caller's index past a separate
 * value; the value is then checked by the rules of that option. What was set before an error stays
 * set, so a caller has to look at the returned text before using the fields.
 */
#include "platform/options.h"

#include <charconv>

namespace {
std::string parseScale(std::string_view value, int& scale) {
  int n = 0;
  // from_chars stops at the first character that does not belong to the number: "2x" gives n = 2
  // with end at the x, so end is compared too. An empty value or one too large for int sets ec.
  // scale is written only once all checks have passed.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > maxScale)
    return "--scale wants a whole number from 1 to " + std::to_string(maxScale) + ", not '" +
           std::string(value) + "'";
  scale = n;
  return "";
}
}  // namespace

bool takeOptionValue(std::string_view name, std::span<const char* const> args, size_t& i,
                     std::string_view& value, std::string& error) {
  std::string_view arg = args[i];
  if (arg == name) {
    // The option is recognised although its value is missing; true keeps the caller from trying
    // further names and calling it unknown.
    if (i + 1 >= args.size()) {
      error = std::string(name) + " needs a value";
      return true;
    }
    value = args[++i];
    return true;
  }
  // The character right after the name has to be '=', so "--scalefoo" is not taken for --scale.
  // "--scale=" is taken with an empty value, which the caller then judges.
  if (name.starts_with("--") && arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

std::string parseDriveOption(std::string_view value, DriveOption& drive) {
  if (value.size() < 3 || value[1] != '=')
    return "--drive wants L=DIR, such as C=/home/me/sprites, not '" + std::string(value) + "'";
  char letter = value[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter == 'B') return "--drive: drive B: cannot be mapped; use A or C to Z";
  if (letter < 'A' || letter > 'Z') return "--drive: '" + std::string(1, value[0]) + "' is not a drive letter";
  // Only the first '=' separates: "E=/data/x=y" gives E and "/data/x=y".
  drive = {letter, std::string(value.substr(2))};
  return "";
}

std::string parseCommandLine(std::span<const char* const> args, CommandLine& line) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view value;
    std::string error;
    // Tested first, so that after "--" even "--scale" is a file. A lone "-" is a file as well.
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      line.files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option after --help is still reported.
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--fullscreen") {
      line.fullscreen = true;
    } else if (takeOptionValue("--scale", args, i, value, error)) {
      if (error.empty()) error = parseScale(value, line.scale);
    } else if (takeOptionValue("--lang", args, i, value, error)) {
      if (error.empty() && !parseLanguage(value, line.language))
        error = "--lang wants de or en, not '" + std::string(value) + "'";
      line.languageChosen = error.empty();
    } else if (takeOptionValue("--drive", args, i, value, error)) {
      DriveOption drive;
      if (error.empty()) error = parseDriveOption(value, drive);
      // Drives are kept in the order given, and a letter given twice is kept twice.
      if (error.empty()) line.drives.push_back(drive);
    } else if (takeOptionValue("--record", args, i, value, error)) {
      if (error.empty() && value.empty()) error = "--record wants a file";
      line.record = value;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
    }
    if (!error.empty()) return error;
  }
  return "";
}

std::string usageText(std::string_view program) {
  std::string p(program);
  return "Usage: " + p + " [OPTION]... [FILE]...\n"
         "Spritewerk, a keyboard-driven editor for 256-colour sprites.\n"
         "\n"
         "  --scale N       show each pixel as N x N screen pixels (1 to " + std::to_string(maxScale) + ";\n"
         "                  default: the largest that fits the desktop)\n"
         "  --fullscreen    start full-screen (Alt+Enter switches at any time)\n"
         "  --drive L=DIR   DOS drive L: is the folder DIR (L is A or C to Z; may repeat)\n"
         "  --lang de|en    the screen's texts in German or English (default: German,\n"
         "                  English when the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
         "                  starts with en)\n"
         "  --record FILE   write the session to FILE as a script for spritewerk-replay\n"
         "  --help          show this text and end\n"
         "  --version       show the version and end\n"
         "\n"
         "Each FILE, a picture or sequence file, is loaded at start-up into the next\n"
         "slots from 1 on. C: is the folder of the first FILE, else the folder the\n"
         "program was started in; D: is the home folder when it differs.\n";
}

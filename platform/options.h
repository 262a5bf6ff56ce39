#pragma once
// The command line of the window program. The system itself reads no
// options; these belong to the platform.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"

struct DriveOption {
  char letter;  // A or C..Z
  std::string folder;
};

struct CommandLine {
  bool help = false;
  bool version = false;
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
  bool languageChosen = false;  // --lang; else the locale decides
  Language language = Language::german;
  std::vector<DriveOption> drives;
  std::string record;              // --record FILE: the session as a replay script
  std::vector<std::string> files;  // the other arguments: pictures to load
};

constexpr int maxScale = 16;

// Takes the value of args[i] when it is "NAME VALUE" (i moves on) or
// "--NAME=VALUE"; false when args[i] is another option. A missing value
// sets error.
bool takeOptionValue(std::string_view name, std::span<const char* const> args, size_t& i,
                     std::string_view& value, std::string& error);
// "L=DIR" of --drive; an empty text when it is valid, else what is wrong.
std::string parseDriveOption(std::string_view value, DriveOption& drive);
// The options after the program name; an empty text when all are valid,
// else a message naming the first bad one.
std::string parseCommandLine(std::span<const char* const> args, CommandLine& line);
// What --help prints.
std::string usageText(std::string_view program);

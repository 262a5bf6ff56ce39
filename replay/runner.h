#pragma once
// spritewerk-replay: the program from start-up on the headless backend,
// driven by a script. The script acts whenever the program waits.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"
#include "platform/options.h"
#include "replay/player.h"


struct ReplaySetup {
  std::vector<DriveOption> drives;                 // C: is the working folder unless one names C
  std::map<std::string, std::string> environment;  // all the system sees of the environment,
                                                   // but for the real TMPDIR unless named here
  int (*program)() = nullptr;                      // what runs; nullptr: runProgram
  std::string recoveryFolder = {};                 // where recovery copies are kept; empty: none
  Language language = Language::german;            // the screen's texts; never the locale's
};

// Runs the text of a script; messages (on stderr) name it as scriptName.
// Paths in the script are relative to the current folder.
int runReplayScript(std::string_view script, const ReplaySetup& setup = {}, std::string_view scriptName = "script");

// The window --window shows the run in (replay/window_view.h): opened with
// the speed, false when there is no display; closed after the run.
struct ReplayWindow {
  bool (*open)(double speed);
  void (*close)();
};

// The command line after the program's name:
// [--drive L=DIR]... [--env NAME=VALUE]... [--recovery DIR] [--lang de|en] [--hash]
// [--window [--speed N]] SCRIPT; --hash prints the SHA-256 of the last
// screen (as expect screen checks it). Without a window, --window is refused.
int runReplay(const std::vector<std::string>& args, const ReplayWindow* window = nullptr);

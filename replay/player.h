#pragma once
// A run of a script as its commands see it: what time they wait for, the
// Shift state they gave, where files are and how the program ended.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Exit statuses of a replay.
constexpr int replayPassed = 0;     // the script ended, the program may still run
constexpr int replayFailed = 1;     // an expectation failed
constexpr int replayMalformed = 2;  // a malformed line, an unknown name, input after the end

struct Outcome {
  bool ended = false;  // the program has ended, with this status
  int status = 0;
};

struct Player {
  bool waiting = false;  // no input until the clock reaches until
  int64_t until = 0;
  bool shift = false;
  std::filesystem::path base;  // paths in the script are relative to it
  Outcome outcome;
  // expect layout: the other language's screens by line (replay/layout.h);
  // while that run records them, no other command looks.
  std::map<int, std::vector<uint8_t>>* layouts = nullptr;
  bool recordingLayouts = false;
};

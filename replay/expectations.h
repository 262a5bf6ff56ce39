#pragma once
// The expect commands, judged on the framebuffer, the shared state and the
// host's files as they are at this moment.
#include <filesystem>
#include <string>

#include "replay/script.h"

struct Outcome {
  bool ended = false;  // the program has ended, with this status
  int status = 0;
};

struct Verdict {
  bool passed = true;
  std::string expected, found;
};

// An expect command; paths are relative to base.
Verdict judge(const Command& command, const std::filesystem::path& base, const Outcome& outcome);

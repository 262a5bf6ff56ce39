#pragma once
// Whether two names of one run lead to one file, so that no output
// replaces another output or an input of the same run.
#include <string>
#include <vector>

#include "platform/output_file.h"

// The outputs of one input, or none when it failed.
struct PlannedInput {
  std::string input;
  std::vector<OutputFile> outputs;
};

// What is wrong when two outputs, or an output and an input, name one file
// (by device and inode where it exists, else by the resolved path); an
// empty text when none do.
std::string sameFileClash(const std::vector<PlannedInput>& plans, const std::vector<std::string>& inputs);

#pragma once
// Writing results so that nothing half-written is ever left: each file
// goes to a hidden temporary file beside its target, is flushed, and only
// when every file of the conversion is complete are they renamed.
#include <cstdint>
#include <string>
#include <vector>

struct OutputFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// Throws ConvertError naming the file that failed. A failure while writing
// leaves every target as it was.
void writeOutputs(const std::vector<OutputFile>& outputs);

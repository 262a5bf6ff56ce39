#pragma once
// Writing results so that nothing half-written is ever left: each file
// goes to a hidden temporary file beside its target, is flushed, and only
// when every file of the conversion is complete are they renamed; when one
// of them cannot be put in place, those already in place are taken back.
#include <cstdint>
#include <string>
#include <vector>

struct OutputFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// Throws ConvertError naming the file that failed: a target that exists
// and may not be written (read-only) is refused before anything is written.
// A failure leaves every target as it was (but one replaced where the file
// system cannot exchange two names) and no temporary file.
void writeOutputs(const std::vector<OutputFile>& outputs);

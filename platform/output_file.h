#pragma once
// Writing results so that nothing half-written is ever left: each file
// goes to a hidden temporary file beside its target, is flushed, and only
// when every file of the conversion is complete are they renamed; when one
// of them cannot be put in place, those already in place are taken back.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct OutputFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// What went wrong, naming the file.
struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws OutputError naming the file that failed. Refused before anything
// is written: a name with a NUL byte, a target that exists and is not a
// regular file (a folder, a FIFO, a device), one that may not be written
// (read-only). A replaced file keeps its permission bits (0777), never
// setuid, setgid or sticky; a new one gets 0666 less the umask. A failure
// leaves every target as it was (but one replaced where the file system
// cannot exchange two names) and no temporary file.
void writeOutputs(const std::vector<OutputFile>& outputs);

#pragma once
// Reading an input so that no file can hold the converter up or fill its
// memory: only regular files are read, and none beyond the longest picture
// file of its format.
#include <cstdint>
#include <string>
#include <vector>

// The file's bytes; throws ConvertError for a directory, a device, a FIFO
// or a socket, for a file too long for its format, and when it cannot be read.
std::vector<uint8_t> readInputFile(const std::string& path);

// Its first `most` bytes at most, with the same refusals but the length's
// ("is a FIFO, not a WANTED").
std::vector<uint8_t> readRegularFile(const std::string& path, size_t most, const std::string& wanted);

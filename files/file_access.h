#pragma once
// What the load and save commands ask of the drive layer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct DosFile;

// Opening the file for reading leaves lastError at 0.
bool fileExists(std::string_view dosName);
// The file's first `most` bytes (fewer when it is shorter); false when it
// cannot be opened. A read that fails gives the bytes read before it.
bool readFileStart(std::string_view dosName, size_t most, std::vector<uint8_t>& bytes);
// The whole file, unless it is larger than `most` bytes: then `tooLarge`
// and nothing is read. False when it cannot be opened.
bool readWholeFile(std::string_view dosName, size_t most, std::vector<uint8_t>& bytes, bool& tooLarge);
// Writes the bytes through a temporary file renamed over the target; false
// when any step failed, the old file then untouched.
bool saveFile(std::string_view dosName, const std::vector<uint8_t>& bytes);
// The same without ever replacing a file: false with lastError 58 when the
// name is taken, also when that happens while the bytes are written.
bool saveNewFile(std::string_view dosName, const std::vector<uint8_t>& bytes);

// A file open for reading, closed on every way out; `file` is null when it
// could not be opened (the error is in lastError).
struct ReadFile {
  DosFile* file;
  explicit ReadFile(std::string_view dosName);
  ~ReadFile();
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
};

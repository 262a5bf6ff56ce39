#include "files/file_access.h"

#include <algorithm>
#include <string>

#include "platform/dos/dosfs.h"
#include "platform/input_record.h"
#include "store/state.h"

ReadFile::ReadFile(std::string_view dosName) : file(dosOpenRead(dosName)) {}

ReadFile::~ReadFile() {
  if (file) dosClose(file);
}

bool fileExists(std::string_view dosName) {
  // Cleared first: a number left by an earlier call would make a file that opens count as missing.
  state.lastError = 0;
  ReadFile opened(dosName);
  return opened.file && state.lastError == 0;
}

namespace {
// The name with its drive and directory, as a recording shows it.
std::string fullName(std::string_view dosName) {
  if (dosName.size() >= 2 && dosName[1] == ':') return std::string(dosName);
  std::string drive(1, dosCurrentDrive());
  if (dosName.starts_with("\\")) return drive + ":" + std::string(dosName);
  std::string dir = dosCurrentDir();
  return drive + ":\\" + dir + (dir.empty() ? "" : "\\") + std::string(dosName);
}

// In growing pieces, since most files are far shorter than the limit; what
// was read goes into a recording.
void readUpTo(std::string_view dosName, DosFile* file, size_t most, std::vector<uint8_t>& bytes) {
  bytes.clear();
  for (size_t piece = 4096; bytes.size() < most; piece *= 2) {
    size_t at = bytes.size();
    bytes.resize(std::min(most, at + piece));
    size_t got = dosRead(file, bytes.data() + at, bytes.size() - at);
    bool ended = got < bytes.size() - at;
    bytes.resize(at + got);
    if (ended) break;
  }
  if (inputRecorded()) recordFileRead(fullName(dosName), bytes);
}
}  // namespace

bool readFileStart(std::string_view dosName, size_t most, std::vector<uint8_t>& bytes) {
  ReadFile opened(dosName);
  if (!opened.file) return false;
  readUpTo(dosName, opened.file, most, bytes);
  return true;
}

bool readWholeFile(std::string_view dosName, size_t most, std::vector<uint8_t>& bytes, bool& tooLarge) {
  bytes.clear();
  ReadFile opened(dosName);
  if (!opened.file) return false;
  tooLarge = dosFileSize(opened.file) > static_cast<long long>(most);
  // One that grew since is cut at one byte beyond the limit, and so refused too.
  if (!tooLarge) readUpTo(dosName, opened.file, most + 1, bytes);
  return true;
}

namespace {
bool saveThrough(DosFile* file, const std::vector<uint8_t>& bytes) {
  if (!file) return false;
  // A failed write skips dosCommit; the handle is closed either way.
  bool saved = dosWrite(file, bytes.data(), bytes.size()) && dosCommit(file);
  dosClose(file);
  return saved;
}
}  // namespace

bool saveFile(std::string_view dosName, const std::vector<uint8_t>& bytes) {
  return saveThrough(dosCreate(dosName), bytes);
}

bool saveNewFile(std::string_view dosName, const std::vector<uint8_t>& bytes) {
  return saveThrough(dosCreateNew(dosName), bytes);
}

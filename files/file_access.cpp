#include "files/file_access.h"

#include "platform/dos/dosfs.h"
#include "store/state.h"

ReadFile::ReadFile(std::string_view dosName) : file(dosOpenRead(dosName)) {}

ReadFile::~ReadFile() {
  if (file) dosClose(file);
}

bool fileExists(std::string_view dosName) {
  state.lastError = 0;
  ReadFile opened(dosName);
  return opened.file && state.lastError == 0;
}

bool readFileStart(std::string_view dosName, size_t most, std::vector<uint8_t>& bytes) {
  ReadFile opened(dosName);
  if (!opened.file) return false;
  bytes.resize(most);
  bytes.resize(dosRead(opened.file, bytes.data(), bytes.size()));
  return true;
}

bool saveFile(std::string_view dosName, const std::vector<uint8_t>& bytes) {
  DosFile* file = dosCreate(dosName);
  if (!file) return false;
  bool saved = dosWrite(file, bytes.data(), bytes.size()) && dosCommit(file);
  dosClose(file);
  return saved;
}

// Temporary stand-in until the drive layer lands: C:\ is the working folder.
#include <cstdio>

#include "platform/dosfs.h"
#include "platform/ending.h"

// Allocated by dosOpenRead and dosCreate, owned by the caller and freed by dosClose.
struct DosFile {
  std::FILE* f;
};

void resetDrives() {}
bool mapDrive(char, const std::string&) { return true; }
void unmapAllDrives() {}
char dosCurrentDrive() { return 'C'; }
bool dosChangeDir(std::string_view) { return false; }
bool dosChangeDrive(char) { return false; }
std::string dosCurrentDir() { return ""; }
std::vector<DosEntry> dosListCurrentDir(std::string_view, bool) { return {}; }

// Strips the drive prefix when something follows it: "C:\\BAD.PCX" becomes "BAD.PCX", relative to
// the working folder, while a bare "C:\\" stays as it is. Later backslashes are not converted.
std::string dosHostPath(std::string_view dosName) {
  if (dosName.size() > 3 && dosName.substr(0, 3) == "C:\\") return std::string(dosName.substr(3));
  return std::string(dosName);
}

DosFile* dosOpenRead(std::string_view dosName) {
  std::FILE* f = std::fopen(dosHostPath(dosName).c_str(), "rb");
  if (!f) {
    reportError(errorFileNotFound);
    return nullptr;
  }
  return new DosFile{f};
}
// A null file reads 0 bytes, the same answer as at the end of a file.
size_t dosRead(DosFile* file, uint8_t* buffer, size_t n) { return file ? std::fread(buffer, 1, n, file->f) : 0; }
bool dosSeek(DosFile* file, int64_t position) { return file && std::fseek(file->f, position, SEEK_SET) == 0; }
int64_t dosFileSize(DosFile*) { return 0; }
DosFile* dosCreate(std::string_view dosName) {
  std::FILE* f = std::fopen(dosHostPath(dosName).c_str(), "wb");
  if (!f) {
    reportError(errorPathNotFound);
    return nullptr;
  }
  return new DosFile{f};
}
// True only when all n bytes were accepted. They may still sit in the stream's buffer, so a full
// disk can first show up in dosCommit.
bool dosWrite(DosFile* file, const uint8_t* bytes, size_t n) { return file && std::fwrite(bytes, 1, n, file->f) == n; }
bool dosCommit(DosFile* file) { return file && std::fflush(file->f) == 0; }
// Null is accepted. The pointer is dead afterwards.
void dosClose(DosFile* file) {
  if (!file) return;
  std::fclose(file->f);
  delete file;
}
bool dosDelete(std::string_view) { return false; }

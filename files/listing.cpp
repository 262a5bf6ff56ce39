/*
 * Keeps the file dialog's directory listing on disk and moves through drives and directories.
 * buildLists turns directory entries into fixed 14-byte records in two files, whose descriptors
 * stay open so that readListRecord can fetch a record by its offset. setUpTempFiles comes first,
 * since it picks the folder. Probing moves drives to their roots, so refreshCurrentDir has to run
 * before probeDrives and restoreStartDir after it.
 */
#include "files/listing.h"

#include <vector>

#include "platform/dos/dosfs.h"
#include "platform/environment.h"
#include "platform/ending.h"
#include "platform/dos/private_files.h"
#include "store/state.h"

namespace {
constexpr const char* listNames[] = {"dummy1.tmp", "dummy2.tmp"};

int listIndex(ListFile list) { return list == ListFile::files ? 0 : 1; }
const char* listName(ListFile list) { return listNames[listIndex(list)]; }

bool isDosPath(const std::string& value) {
  char c = value.size() >= 2 && value[1] == ':' ? value[0] : 0;
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// TEMP, else TMP: a DOS path through the drives, or a host path.
std::string configuredTempDir() {
  std::string value = environmentValue("TEMP");
  if (value.empty()) value = environmentValue("TMP");
  return isDosPath(value) ? dosHostPath(value) : value;
}

// 12 characters: NAME padded to 8, ".", EXT padded to 3; a name without an
// extension (and "..") padded to 12.
std::string entryText(const std::string& name) {
  // HERO.KEL becomes HERO, 4 blanks, a dot and KEL: 8 + 1 + 3 = 12. Without the exception ".."
  // would be split at its first dot. Names must fit 8.3, as the unsigned pad lengths would wrap
  // below zero.
  size_t dot = name == ".." ? std::string::npos : name.find('.');
  if (dot == std::string::npos) return name + std::string(12 - name.size(), ' ');
  std::string base = name.substr(0, dot), ext = name.substr(dot + 1);
  return base + std::string(8 - base.size(), ' ') + "." + ext + std::string(3 - ext.size(), ' ');
}

std::string records(const std::vector<DosEntry>& entries) {
  std::string bytes;
  for (const DosEntry& e : entries) bytes += entryText(e.name) + "\r\n";
  return bytes;
}

// Writes a list file anew; its number of records is what reached the disk.
int writeList(Listing& listing, ListFile list, const std::string& bytes) {
  removePrivateFile(listing.folder, listName(list));
  HostFd& file = listing.lists[listIndex(list)];
  file = HostFd(writeNewFile(listing.folder, listName(list), bytes));
  // The division drops a record that was cut short: 30 bytes count as 2 records.
  return static_cast<int>(privateFileSize(file.get()) / listRecordSize);
}

// "L:\\", the root of drive L.
std::string rootOf(char letter) {
  std::string root = "?:\\";
  root[0] = letter;
  return root;
}

std::string withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}
}  // namespace

void setUpTempFiles(Listing& listing) {
  removeTempFiles(listing);
  listing.tempDir = configuredTempDir();
  if (!makePrivateFolder(listing.tempDir, listNames, listing.folder)) {
    // A TEMP or TMP that cannot hold the list files, or not safely: the host's own folder.
    listing.tempDir = hostTempFolder();
    makePrivateFolder(listing.tempDir, listNames, listing.folder);
  }
}

void refreshCurrentDir(Listing& listing) {
  std::string dir = dosCurrentDir();
  listing.shownDir = std::string(1, dosCurrentDrive()) + ":\\" + dir;
  listing.realDir = listing.shownDir.substr(0, 3) + dir;
}

void probeDrives(Listing& listing) {
  listing.driveLetters.assign(1, 'A');
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    // Cleared for each letter, or an errorDeviceIO left from before could make an unmapped letter
    // count as a drive.
    state.lastError = 0;
    if (dosChangeDir(rootOf(letter)) || state.lastError == errorDeviceIO) listing.driveLetters += letter;
  }
}

void restoreStartDir(Listing& listing) {
  if (listing.realDir.empty()) listing.realDir = "C:\\";
  dosChangeDir(listing.realDir);
}

void buildLists(Listing& listing, std::string_view mask, std::string_view letters) {
  // The folder is gone when removeTempFiles ran since the last build, so it is made again in the
  // same tempDir. If that fails, both counts become 0.
  if (!listing.folder) makePrivateFolder(listing.tempDir, listNames, listing.folder);
  std::string files = records(dosListCurrentDir(mask, false));
  std::string dirs = records(dosListCurrentDir("*.*", true));
  for (char letter : letters) dirs += std::string("[-") + letter + "-]       \r\n";
  listing.fileCount = listing.folder ? writeList(listing, ListFile::files, files) : 0;
  listing.dirCount = listing.folder ? writeList(listing, ListFile::directories, dirs) : 0;
}

std::string readListRecord(const Listing& listing, ListFile list, int k) {
  if (k < 0) return "";
  // Record 2 starts at byte 28, and its CR LF is not read. The index is widened before multiplying
  // so that a large k cannot overflow int.
  std::string record = readFileAt(listing.lists[listIndex(list)].get(), int64_t{k} * listRecordSize, 12);
  return record.size() == 12 ? record : "";
}
void enterEntry(std::string_view entryName) {
  std::string name = withoutTrailingBlanks(entryName);
  if (name.starts_with("[")) {
    if (name.size() < 3) return;
    state.lastError = 0;
    // The root is entered first, so a drive that cannot be reached leaves the current drive as it
    // was.
    if (dosChangeDir(rootOf(name[2]))) dosChangeDrive(name[2]);
  } else if (name.starts_with("..")) {
    dosChangeDir("..");
  } else {
    dosChangeDir(name);
  }
}

void removeTempFiles(Listing& listing) {
  // Closes both list files before their folder is removed. tempDir stays for the next buildLists,
  // and the counts keep their old values until then.
  for (HostFd& file : listing.lists) file = HostFd();
  removePrivateFolder(listing.folder);
}

/*
 * Keeps one process-wide table of 26 drive slots plus the current letter, and answers every lookup
 * from it. The accessors go through drives(), which fills the table on first use, while mapDrive()
 * records mappings that a later reset applies again. A slot whose root path is empty counts as
 * unmapped, so a folder that cannot be resolved simply yields no drive.
 */
#include "platform/dos/drive_table.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"

namespace {
struct DriveTable {
  std::array<Drive, 26> drives;
  char current = 'C';
  bool ready = false;
  bool defaults = true;                // C: and D: from the start and home folders
  std::map<char, std::string> mapped;  // --drive and the replay runner's mappings
};
DriveTable table;

DriveTable& drives() {
  if (!table.ready) resetDrives();
  return table;
}

Drive driveOn(const std::string& root) {
  return Drive{DriveRoot{root, HostFd(openRoot(root))}, {}};
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

std::string joinShort(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "\\") + n;
  return text;
}
}  // namespace

// Takes capitals only, so callers upper-case first; the range check also keeps the index within
// 0..25.
Drive* driveOf(char letter) {
  if (letter < 'A' || letter > 'Z') return nullptr;
  Drive& d = drives().drives[letter - 'A'];
  return d.root.path.empty() ? nullptr : &d;
}

// The static empty string lets the root be returned by reference; otherwise the reference points
// into `at` and lasts only while its `physical` is unchanged.
const std::string& physicalOf(const Folder& at) {
  static const std::string root;
  return at.physical.empty() ? root : at.physical.back();
}

int openFolder(const Drive& drive, const Folder& at, HostFd& fd) {
  fd = HostFd(openBelow(drive.root.fd.get(), physicalOf(at)));
  return fd ? 0 : dosErrorOf(errno, errorPathNotFound);
}

std::string canonicalFolder(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (path.empty() || !realpath(path.c_str(), resolved) || stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode))
    return "";
  return resolved;
}

// Every drive returns to its root directory. Mappings go in before D: is decided, so the home
// folder is compared with the final C:, and if C: is mapped to the home folder, no D: is made.
void resetDrives() {
  table.drives = {};
  table.current = 'C';
  table.ready = true;
  Drive& c = table.drives['C' - 'A'];
  Drive& d = table.drives['D' - 'A'];
  if (table.defaults) c = driveOn(canonicalFolder("."));
  for (const auto& [letter, folder] : table.mapped) table.drives[letter - 'A'] = driveOn(folder);
  if (table.defaults && !table.mapped.count('D')) {
    std::string home = canonicalFolder(homeFolder());
    if (home != c.root.path) d = driveOn(home);
  }
}

// Before the table is ready the mapping is only stored; afterwards the drive is replaced at once,
// with its current directory back at the root.
bool mapDrive(char letter, const std::string& hostDir) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z' || letter == 'B') return false;
  std::string root = canonicalFolder(hostDir);
  if (root.empty()) return false;
  table.mapped[letter] = root;
  if (table.ready) table.drives[letter - 'A'] = driveOn(root);
  return true;
}

std::string dosDriveFolder(char letter) {
  Drive* drive = driveOf(letter);
  return drive ? drive->root.path : "";
}

void unmapAllDrives() {
  table = DriveTable{};
  table.defaults = false;
  // Marked ready so that the next lookup does not run resetDrives().
  table.ready = true;
}

char dosCurrentDrive() { return drives().current; }

bool dosChangeDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (!driveOf(letter)) {
    reportError(errorDeviceUnavailable);
    return false;
  }
  drives().current = letter;
  return true;
}

std::string dosCurrentDir() {
  const Drive* drive = driveOf(drives().current);
  return drive ? joinShort(drive->current.shortNames) : "";
}

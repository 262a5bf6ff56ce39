// The directory listing behind the file dialog: host names in a real folder
// (drive C:) turned into the two list files of 14-byte records. The input
// is lines: a mask, then one entry a line, "d" or "f" and the host name.
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "files/listing.h"
#include "fuzz/fuzz_support.h"
#include "platform/dos/dosname.h"
#include "platform/environment.h"

// A mask and twelve entries of at most 255 bytes fit well.
SW_FUZZ_INPUTS_UP_TO(4096)

namespace {
// Counts files and directories together; skipped and repeated lines use up none of it.
constexpr size_t maxEntries = 12;

struct Planted {
  std::string mask;
  std::set<std::string> files, directories;
};

// Reads lines[0] unconditionally, so linesOf must give at least one line even for empty input. A
// kind byte other than 'd' plants a file: "dSUB" gives the directory SUB, "xA/B" the file A_B.
Planted plantedOf(const uint8_t* data, size_t size) {
  std::vector<std::string> lines = linesOf(data, size);
  Planted p{lines[0].substr(0, 40), {}, {}};
  for (size_t i = 1; i < lines.size() && p.files.size() + p.directories.size() < maxEntries; ++i) {
    if (lines[i].size() < 2) continue;
    std::string name = lines[i].substr(1, 255);
    // A slash would make the name a path, and a NUL would cut it short at c_str().
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    // A name is planted once, as a file or as a directory, since the host folder cannot hold both.
    if (name == "." || name == ".." || p.files.count(name) || p.directories.count(name)) continue;
    (lines[i][0] == 'd' ? p.directories : p.files).insert(name);
  }
  return p;
}

// The run's own folder below C:'s, emptied first.
std::filesystem::path plant(const Planted& p) {
  std::filesystem::path dir = fuzzFolder() / "run";
  // Entries left by an earlier input would upset the counts in checkLists.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  for (const std::string& name : p.directories) mkdir((dir / name).c_str(), 0700);
  for (const std::string& name : p.files) {
    // A file the host refuses to create is passed over; checkLists only bounds the file count from
    // above.
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    if (f) std::fclose(f);
  }
  return dir;
}

// Reading n[0] relies on plantedOf keeping no empty name.
size_t visible(const std::set<std::string>& names) {
  return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n[0] != '.'; });
}

// NAME padded to 8, "." and EXT padded to 3, or a name padded to 12; its
// entry name is a short name of the folder.
std::string checkRecord(const std::string& text) {
  // The length comes first because the checks below index characters 8 to 11.
  require(text.size() == 12, "a record is not 12 characters");
  std::string base = text.substr(0, 8), ext = text.substr(9, 3);
  require(text[8] == '.' || (text[8] == ' ' && ext == "   "), "a record has no dot at character 9");
  auto trimmed = [](std::string s) {
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  require(trimmed(base).find(' ') == std::string::npos && trimmed(ext).find(' ') == std::string::npos,
          "a blank inside a record's name");
  // "README  .TXT" becomes "README.TXT"; a text with a blank at character 9, such as ".." padded
  // to 12, stays without a dot.
  std::string name = trimmed(base) + (text[8] == '.' ? "." + trimmed(ext) : "");
  require(name == ".." || isShortName(name), "a record's name is no 8.3 name");
  return name;
}

// Not for drive records, whose form differs; checkLists leaves them out of the count and compares
// them itself.
std::vector<std::string> namesIn(const Listing& listing, ListFile list, int count) {
  std::vector<std::string> names;
  for (int k = 0; k < count; ++k) {
    std::string record = readListRecord(listing, list, k);
    names.push_back(checkRecord(record));
  }
  return names;
}

// Names are opened and entered without a path, so the planted folder must be the current
// directory. The directory list is expected as "..", then the folders, then the drives.
void checkLists(const Listing& listing, const Planted& p) {
  std::vector<std::string> files = namesIn(listing, ListFile::files, listing.fileCount);
  require(readListRecord(listing, ListFile::files, listing.fileCount).empty(), "a record past the file count");
  require(readListRecord(listing, ListFile::directories, listing.dirCount).empty(), "a record past the directory count");
  // Only an upper bound, because the mask may leave files out.
  require(static_cast<size_t>(listing.fileCount) <= visible(p.files), "more files listed than planted");
  require(std::set<std::string>(files.begin(), files.end()).size() == files.size(), "a file listed twice");
  for (const std::string& name : files) {
    DosFile* f = dosOpenRead(name);
    require(f != nullptr, "a listed file cannot be opened by its name");
    dosClose(f);
  }
  size_t drives = listing.driveLetters.size();
  // Exact, because the mask does not filter directories: two visible folders, a hidden one and one
  // drive make 1 + 2 + 1 = 4 records.
  require(static_cast<size_t>(listing.dirCount) == 1 + visible(p.directories) + drives, "directory list incomplete");
  std::vector<std::string> dirs = namesIn(listing, ListFile::directories, listing.dirCount - static_cast<int>(drives));
  require(!dirs.empty() && dirs[0] == "..", "the parent entry does not lead");
  // Each step returns to the planted folder, or the next name would be looked up inside the last
  // one.
  for (size_t i = 1; i < dirs.size(); ++i)
    require(dosChangeDir(dirs[i]) && dosChangeDir(".."), "a listed directory cannot be entered");
  for (size_t i = 0; i < drives; ++i) {
    std::string want = std::string("[-") + listing.driveLetters[i] + "-]       ";
    // Drives are the last records: with 4 records and 1 drive, drive 0 is at index 3.
    require(readListRecord(listing, ListFile::directories, listing.dirCount - static_cast<int>(drives) + static_cast<int>(i)) == want,
            "a drive record is wrong");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  Planted p = plantedOf(data, size);
  plant(p);
  // Puts the list folder beside "run", where the count at the end can see it.
  setEnvironmentOverride({{"TEMP", fuzzFolder().string()}});
  resetState();
  resetDrives();
  state.lastError = 0;
  require(dosChangeDir("C:\\RUN"), "cannot enter the run's folder");
  Listing listing;
  setUpTempFiles(listing);
  refreshCurrentDir(listing);
  probeDrives(listing);
  restoreStartDir(listing);
  state.lastError = 0;
  try {
    buildLists(listing, p.mask, listing.driveLetters);
  } catch (const InternalError&) {
    broken("the listing raised an internal error");
  }
  std::string fields;
  // Directories are still listed under a bad mask, so checkLists runs either way.
  if (!maskFields(p.mask, fields)) require(listing.fileCount == 0, "a bad mask listed files");
  state.lastError = 0;
  checkLists(listing, p);
  removeTempFiles(listing);
  // The one entry left is "run"; a second would be the list folder.
  require(std::distance(std::filesystem::directory_iterator(fuzzFolder()), {}) == 1, "the list folder stayed");
  return 0;
}

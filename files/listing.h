#pragma once
// The directory listing behind the file dialog: two list files of 14-byte
// records (12 characters + CR LF) in a private folder inside tempDir, built
// through the drive layer; no command interpreter is run.
#include <string>
#include <string_view>

#include "platform/dos/host_fd.h"
#include "platform/dos/private_files.h"

// The listing of one file dialog; it lives as long as the dialog.
struct Listing {
  std::string tempDir;       // host folder that holds the private list folder
  std::string shownDir;      // "C:\SPRITES\OLD": drive, ":\", short names joined by "\"
  std::string realDir;       // the drive's root from shownDir + the current directory
  std::string driveLetters;  // one letter per drive offered, "A" first
  int fileCount = 0;         // records in the file list
  int dirCount = 0;          // records in the directory list
  PrivateFolder folder;      // inside tempDir; none while there is none
  HostFd lists[2];           // the two list files, open for reading
};

enum class ListFile { files, directories };  // "dummy1.tmp", "dummy2.tmp"

constexpr int listRecordSize = 14;

// tempDir from TEMP, then TMP (a DOS path "L:\..." or a host path), else the
// host's temporary folder; makes the private folder for the list files.
void setUpTempFiles(Listing& listing);
void refreshCurrentDir(Listing& listing);
// "A", then C..Z that are mapped; each probed drive's directory becomes its root.
void probeDrives(Listing& listing);
// Back to realDir ("C:\" when empty), as found before the probe.
void restoreStartDir(Listing& listing);
// The files matching mask, then the directories and one record per drive letter.
void buildLists(Listing& listing, std::string_view mask, std::string_view driveLetters);
// The 12 characters of record k, read at byte 14 * k; "" past the end.
std::string readListRecord(const Listing& listing, ListFile list, int k);
// A directory-list entry name: "[-L-]    " a drive, ".." the parent, else a directory.
void enterEntry(std::string_view entryName);
// Removes the list files and the private folder; harmless when they are gone.
void removeTempFiles(Listing& listing);

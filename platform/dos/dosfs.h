#pragma once
// DOS drives, directories and files on host folders. Every failure is
// reported through reportError() with its DOS error number and leaves
// nothing changed; no path ever leaves its drive's folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --- drives -------------------------------------------------------------
// C: the start folder (the working folder now), D: the home folder when it
// differs, then the --drive mappings over them; the current drive is C: and
// every directory its root. The first use of the layer does this itself.
void resetDrives();
// --drive L=DIR (L is A or C..Z); false for a bad letter or folder. Kept
// across resetDrives().
bool mapDrive(char letter, const std::string& hostDir);
// Forget every mapping, including C: and D:, which resetDrives() then no
// longer makes (the replay runner maps its own).
void unmapAllDrives();

// Names: a name is looked up upper-cased among its folder's short names
// (aliases included), then as the exact host name; one that matches nothing
// is created with the case as typed, cut to 8.3.

char dosCurrentDrive();
// The host folder of drive L, "" when it is not mapped.
std::string dosDriveFolder(char letter);
// Changes drive L's current directory ("L:\DIR\SUB", "SUB", "..", "\");
// the current drive stays. False (error reported) when it fails.
bool dosChangeDir(std::string_view dosPath);
// Makes L the current drive; false (68) when it is not mapped.
bool dosChangeDrive(char letter);
// The current drive's directory without drive and leading "\", "" at the root.
std::string dosCurrentDir();

// --- listing ------------------------------------------------------------
struct DosEntry {
  std::string name;  // the 8.3 short name, "NAME.EXT" or "NAME"; ".." for the parent
  bool directory;
};
// The current directory's files (directories false) or subdirectories
// (true) matching the mask FCB-style, sorted bytewise; ".." leads the
// directories except at a drive's root. Links that leave the drive, and
// whatever is neither file nor directory, are not listed.
std::vector<DosEntry> dosListCurrentDir(std::string_view mask, bool directories);

// --- files --------------------------------------------------------------
struct DosFile;
DosFile* dosOpenRead(std::string_view dosName);
// Reads up to n bytes; returns how many were read.
size_t dosRead(DosFile* file, uint8_t* buffer, size_t n);
// The size in bytes of a file open for reading; -1 when it cannot be told.
long long dosFileSize(DosFile* file);
// A save writes a hidden temporary file in the target's folder (first
// removing those of the same target that killed saves left) ... A file
// we may not write (read-only) is refused with 70, as DOS refused it.
DosFile* dosCreate(std::string_view dosName);
// The same for a save that never replaces anything: 58 when the name is
// taken, when the save starts or when it is committed.
DosFile* dosCreateNew(std::string_view dosName);
bool dosWrite(DosFile* file, const uint8_t* bytes, size_t n);
// ... and renames it over the target, keeping the old file's permissions
// (dosCreateNew: to the target's name only while nothing has it).
// False (error reported, temporary file removed, target untouched) on failure.
bool dosCommit(DosFile* file);
// Closes a file; a save that was not committed is abandoned.
void dosClose(DosFile* file);

// The host path a DOS name resolves to; empty (error reported) when it cannot.
std::string dosHostPath(std::string_view dosName);
// The other way, for files named on the command line: the DOS name
// ("C:\SUB\NAME.KEL", short names) of an existing host file, through C:
// first, then the other drives in letter order. 0, the DOS error number of
// a file that cannot be found or read, or 68 when no drive holds it. Reports
// nothing.
int dosNameOfHost(const std::string& hostPath, std::string& dosName);
// Removes a file (the browser page's remove buttons): 0, or the DOS error
// number of a name that is no file of the drive. Reports nothing.
int dosRemoveFile(std::string_view dosName);

// For tests, since root writes where permissions stop anyone else: the next
// save step of this kind fails as if the host had returned hostErrno.
enum class DosFault { none, write, sync, rename };
void dosInjectFault(DosFault step, int hostErrno);
// For tests: called once after a name or folder is resolved and before the
// host calls that use it, where a test swaps a folder for a link.
void dosOnResolved(void (*hook)());
// For tests: resolve paths below a drive one folder at a time even where
// the kernel would do it in one call (openat2), so both ways are tested.
void dosResolveStepByStep(bool on);

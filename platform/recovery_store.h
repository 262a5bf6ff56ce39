#pragma once
// Where the recovery copies of sessions are kept: one copy per running
// program, each with a lock file beside it that its program holds for as
// long as it runs, so a copy whose lock can be taken is an orphan. The
// desktop keeps them in a private folder (platform/dos/recovery_files.cpp),
// the browser in IndexedDB (platform/web). Messages about copies that are
// left alone go to stderr, one line each.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct OrphanCopy {
  std::string name;  // for messages: the host path, or the browser's key
  std::vector<uint8_t> bytes;
};

// The host folder for the copies; empty: none are kept or offered (the
// default, and the replay runner's without --recovery).
void setRecoveryFolder(std::string hostFolder);
// $XDG_STATE_HOME/spritewerk/recovery, else ~/.local/state/spritewerk/recovery;
// empty when neither variable is set.
std::string defaultRecoveryFolder(const std::string& stateHome, const std::string& home);
bool recoveryKept();

// The copies whose program no longer runs, newest first, each held by this
// program from now on until it is removed or released. A copy that is not
// a regular file of this user, is writable by others or longer than `most`
// bytes is named on stderr and left alone.
std::vector<OrphanCopy> claimOrphanCopies(size_t most);
// A claimed copy and its lock file gone / left for a later start.
void removeOrphanCopy(const std::string& name);
void releaseOrphanCopy(const std::string& name);

// This program's own copy, replaced as a whole; false when it could not be
// written (the earlier copy then stays).
bool writeOwnCopy(std::span<const uint8_t> bytes);
// The own copy gone; the lock stays held until the end.
void removeOwnCopy();
// A normal end: the own copy and its lock file gone.
void endRecovery();
// What the browser's page calls when its tab is hidden or left, since the
// tab may never run again: the session written at once (browser only).
void setRecoveryFlush(void (*flush)());
// Every lock released and the files left as they are, as a killed program
// leaves them (start-up, and the replay runner when a script ends).
void releaseRecovery();

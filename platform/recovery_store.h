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

// The newest copy whose program no longer runs among those not yet
// claimed, held by this program from now on until it is removed, released
// or replaced; false when none is left. Each is locked and read only when
// it is its turn. The first call cleans what killed programs left (the
// temporary of a copy, a lock file without its copy). A copy that is not a
// regular file of this user, is writable by others, is longer than `most`
// bytes or whose lock file cannot be used is named on stderr and left alone.
bool claimNextOrphan(size_t most, OrphanCopy& copy);
// A claimed copy and its lock file gone (said on stderr when it cannot be)
// / left for a later start.
void removeOrphanCopy(const std::string& name);
void releaseOrphanCopy(const std::string& name);
// A claimed copy whose pictures the session now holds: removed once the own
// copy is written, kept for a later start until then.
void replaceOrphanCopy(const std::string& name);

// This program's own copy, replaced as a whole; false when it could not be
// written (the earlier copy then stays). The first failure after a success
// is said on stderr. A folder removed meanwhile is made again.
bool writeOwnCopy(std::span<const uint8_t> bytes);
// The own copy gone, and a replaced orphan with it; the lock stays held
// until the end.
void removeOwnCopy();
// A normal end: the own copy and its lock file gone.
void endRecovery();
// What the browser's page calls when its tab is hidden or left, since the
// tab may never run again: the session written at once (browser only).
void setRecoveryFlush(void (*flush)());
// Every lock released and the files left as they are, as a killed program
// leaves them (start-up, and the replay runner when a script ends).
void releaseRecovery();

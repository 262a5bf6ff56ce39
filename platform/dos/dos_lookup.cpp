/*
 * Turns a typed DOS path into a place on the host: the path is split, then walked one folder at a
 * time from the drive's root or its current directory. A step down lists the open folder, matches
 * the name, checks that the entry stays inside the drive and opens the new level. The Folder and
 * the descriptor must move together, since entries are read through one and placed by the other.
 * Errors travel up as DOS numbers with 0 for success; locateName leaves reporting to its caller,
 * while dosChangeDir and dosHostPath report themselves.
 */
#include "platform/dos/dos_lookup.h"

#include <cerrno>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/dosname.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/folder_cache.h"
#include "platform/ending.h"
#include "platform/text.h"

namespace {
// The entry a typed (parsed) name means: its short name, else its exact host name.
const Entry* findEntry(const std::vector<Entry>& entries, const std::string& parsed) {
  // A full pass over the short names comes first, so a short name late in the folder still beats
  // an exact host name earlier in it.
  std::string upper = upperDosName(parsed);
  for (const Entry& e : entries)
    if (e.shortName == upper) return &e;
  // Host names are compared as UTF-8 and with case, so the typed code page bytes are converted
  // first.
  std::string host = utf8FromCp437(parsed);
  for (const Entry& e : entries)
    if (e.host == host) return &e;
  return nullptr;
}

// A DOS path split into its drive and the names below the start folder.
struct SplitPath {
  char letter;
  bool absolute;
  std::vector<std::string_view> parts;  // the last may be "": the folder itself
};

int splitPath(std::string_view path, SplitPath& split) {
  split.letter = dosCurrentDrive();
  if (path.size() >= 2 && path[1] == ':') {
    char c = path[0];
    split.letter = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    path.remove_prefix(2);
  }
  if (!driveOf(split.letter)) return errorDeviceUnavailable;
  // Without the backslash, as in "D:NAME", the path starts at that drive's own current directory.
  split.absolute = !path.empty() && path[0] == '\\';
  if (split.absolute) path.remove_prefix(1);
  split.parts.clear();
  // "C:\SUB\" gives {"SUB", ""} and "C:\" gives no parts. The parts are views into the caller's
  // text, which must outlive the split.
  while (!path.empty()) {
    size_t cut = path.find('\\');
    split.parts.push_back(path.substr(0, cut));
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
    if (path.empty()) split.parts.push_back("");
  }
  // "C:\SUB\\FILE.KEL" splits into "SUB", "", "FILE.KEL" and is refused, as an empty part may only
  // stand last.
  for (size_t i = 0; i + 1 < split.parts.size(); ++i)
    if (split.parts[i].empty()) return errorBadName;
  return 0;
}

// One step down (or up, for "..") from a folder of the drive, open as fd.
int stepInto(const Drive& drive, Folder& at, HostFd& fd, std::string_view part) {
  if (part == "." || part.empty()) return 0;
  if (part == "..") {
    if (at.hostNames.empty()) return errorPathNotFound;  // a drive's root has no parent
    // The three lists hold one item per level and must shrink together. Going up from a link thus
    // returns to the folder that holds the link, not to its target's parent.
    at.hostNames.pop_back();
    at.shortNames.pop_back();
    at.physical.pop_back();
    return openFolder(drive, at, fd);
  }
  std::string parsed;
  if (!parseDosName(part, parsed)) return errorBadName;
  const std::vector<Entry>* entries;
  // The entries last only until the next readFolder, so the names needed later are copied into
  // `at` before the walk goes on.
  if (int e = readFolder(fd.get(), physicalOf(at), entries)) return e;
  const Entry* entry = findEntry(*entries, parsed);
  if (!entry) return errorPathNotFound;
  std::string physical;
  EntryKind kind = EntryKind::other;
  Reach reach = reachOf(drive.root, fd.get(), physicalOf(at), entry->host, entry->type, physical, kind);
  if (reach == Reach::escapes) return errorPermission;
  if (reach == Reach::broken || kind != EntryKind::directory) return errorPathNotFound;
  at.hostNames.push_back(entry->host);
  at.shortNames.push_back(entry->shortName);
  at.physical.push_back(physical);
  return openFolder(drive, at, fd);
}

// From the drive's root (absolute) or its current directory down the parts.
int walk(const Drive& drive, bool absolute, const std::vector<std::string_view>& parts, Folder& at, HostFd& fd) {
  // `at` is a copy, so a walk that fails halfway leaves the drive's current directory alone.
  at = absolute ? Folder{} : drive.current;
  if (int e = openFolder(drive, at, fd)) return e;
  for (std::string_view part : parts)
    if (int e = stepInto(drive, at, fd, part)) return e;
  return 0;
}

// A file (or a new name) is used where it really is: a link's target.
int openRealFolder(const Drive& drive, const std::string& folder, const std::string& physical, DosTarget& target) {
  size_t cut = physical.rfind('/');
  std::string realFolder = cut == std::string::npos ? "" : physical.substr(0, cut);
  // Without a slash `cut` is npos, and npos + 1 wraps to 0, which takes the whole string as the
  // name.
  target.realName = physical.substr(cut + 1);
  // No link was followed, so the folder already open is used again instead of being looked up by
  // path.
  if (realFolder == folder && target.realName == target.name)
    target.realFolder = HostFd(sameFolder(target.folder.get()));
  else
    target.realFolder = HostFd(openBelow(drive.root.fd.get(), realFolder));
  return target.realFolder ? 0 : dosErrorOf(errno, errorPathNotFound);
}

// The folder must be one that can be listed and entered.
int checkFolder(int folder) {
  // The walk may hold a descriptor that needed only search permission; opening the folder for
  // reading shows whether it can be listed too.
  HostFd readable(openReadable(folder));
  return readable ? 0 : dosErrorOf(errno, errorPathNotFound);
}
}  // namespace

int locateName(std::string_view dosName, DosTarget& target) {
  SplitPath split;
  if (int e = splitPath(dosName, split)) return e;
  const Drive& drive = *driveOf(split.letter);
  std::string_view last = split.parts.empty() ? std::string_view() : split.parts.back();
  target = DosTarget{};
  target.namesFolder = last.empty() || last == "." || last == "..";
  // A last name is kept out of the walk because it may be a file or not exist yet; "..", "." and
  // "" stay in and are walked.
  if (!split.parts.empty() && !target.namesFolder) split.parts.pop_back();
  Folder at;
  if (int e = walk(drive, split.absolute, split.parts, at, target.folder)) return e;
  std::string folder = physicalOf(at);
  if (target.namesFolder) {
    target.exists = true;
    target.kind = EntryKind::directory;
    target.hostPath = hostPathOf(drive.root, folder);
    return 0;
  }
  std::string parsed;
  if (!parseDosName(last, parsed)) return errorBadName;
  const std::vector<Entry>* entries;
  if (int e = readFolder(target.folder.get(), folder, entries)) return e;
  const Entry* entry = findEntry(*entries, parsed);
  std::string physical = joinRelative(folder, entry ? entry->host : utf8FromCp437(parsed));
  target.name = entry ? entry->host : utf8FromCp437(parsed);
  if (entry) {
    target.exists = true;
    // For a link reachOf replaces `physical` with the target's place, which hostPath and
    // realFolder then follow. A dangling link is refused, not treated as a new name.
    Reach reach = reachOf(drive.root, target.folder.get(), folder, entry->host, entry->type, physical, target.kind);
    if (reach == Reach::escapes || reach == Reach::broken) return errorPermission;
  }
  target.hostPath = hostPathOf(drive.root, physical);
  // A directory leaves realFolder and realName unset, so callers must look at `kind` before using
  // them.
  if (target.kind == EntryKind::directory) return 0;
  return openRealFolder(drive, folder, physical, target);
}

bool dosChangeDir(std::string_view dosPath) {
  SplitPath split;
  Folder at;
  HostFd fd;
  int error = splitPath(dosPath, split);
  Drive* drive = error ? nullptr : driveOf(split.letter);
  if (!error) error = walk(*drive, split.absolute, split.parts, at, fd);
  if (!error) runResolvedHook();
  if (!error) error = checkFolder(fd.get());
  if (error) {
    reportError(error);
    return false;
  }
  // Stored only after the checks have passed, and on the drive the path names: "D:\X" leaves the
  // current drive unchanged.
  drive->current = std::move(at);
  return true;
}

// A name that does not exist yet still gets a path, provided its folder does; "" means an error
// was reported.
std::string dosHostPath(std::string_view dosName) {
  DosTarget target;
  if (int e = locateName(dosName, target)) {
    reportError(e);
    return "";
  }
  return target.hostPath;
}

/*
 * Runs whole saves against real host folders and compares contents, modes and directory listings
 * afterwards. Failures come from faults armed with dosInjectFault(), from permissions, from files
 * that appear midway and from small or read-only tmpfs mounts. Listing the folder matters as much
 * as reading the target, because a leftover temporary file would show only there. Cases that
 * depend on the user's privileges are skipped or extended at run time.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/ending.h"

namespace {
mode_t modeOf(const std::string& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Saving: the old file stays byte for byte until the new one is complete.
TEST_F(DosFs, SavingReplacesTheFileKeepingItsPermissions) {
  c.writeFile("old.kel", "old bytes");
  chmod((c / "old.kel").c_str(), 0640);
  EXPECT_TRUE(save("OLD.KEL", "new bytes"));
  EXPECT_EQ(c.readFile("old.kel"), "new bytes");
  EXPECT_EQ(modeOf(c / "old.kel"), 0640u);

  // A fixed umask makes the new file's mode predictable: 0666 less 022 is 0644. The old mask is
  // put back because it belongs to the whole process.
  mode_t mask = umask(022);
  EXPECT_TRUE(save("FRESH.KEL", "fresh"));
  umask(mask);
  EXPECT_EQ(modeOf(c / "FRESH.KEL"), 0644u);
  EXPECT_EQ(c.names().size(), 2u);  // no temporary file left
}

TEST_F(DosFs, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    DosFault step;
    int hostErrno;
    int error;
  };
  // One row for each host error at the step that meets it. The write and sync faults strike before
  // the rename is tried, the rename faults when the temporary file is already complete.
  const Case cases[] = {
      {DosFault::write, ENOSPC, errorDiskFull},
      {DosFault::write, EDQUOT, errorDiskFull},
      {DosFault::write, EIO, errorDeviceIO},
      {DosFault::sync, EIO, errorDeviceIO},
      {DosFault::rename, EACCES, errorPermission},
      {DosFault::rename, EBUSY, errorPathAccess},
  };
  c.writeFile("hero.kel", "old bytes");
  chmod((c / "hero.kel").c_str(), 0604);
  for (const Case& k : cases) {
    reportedError = 0;
    // The fault disarms itself when it strikes, so each row arms its own and the next save is not
    // affected.
    dosInjectFault(k.step, k.hostErrno);
    EXPECT_FALSE(save("HERO.KEL", "new bytes, more of them")) << k.hostErrno;
    EXPECT_EQ(reportedError, k.error) << k.hostErrno;
    EXPECT_EQ(c.readFile("hero.kel"), "old bytes");
    EXPECT_EQ(modeOf(c / "hero.kel"), 0604u);
    EXPECT_EQ(c.names(), (std::vector<std::string>{"hero.kel"}));
  }
}

// A save killed midway leaves its hidden file; the next save of that name
// removes those of its own target that are old, regular files of ours.
TEST_F(DosFs, ASaveRemovesTheStaleTemporariesOfItsTarget) {
  HostFolder outside;
  outside.writeFile("victim", "keep");
  c.writeFile("hero.kel", "old");
  // Sets a file's times back 3600 seconds, well past the 300 after which a temporary file counts
  // as stale. AT_SYMLINK_NOFOLLOW ages a link itself, not the file it leads to.
  auto age = [&](const std::string& name) {
    timespec hourAgo{time(nullptr) - 3600, 0}, times[2] = {hourAgo, hourAgo};
    utimensat(AT_FDCWD, (c / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
  };
  // Each survivor fails one test or more: Fresh1 is too new, Old12 has five characters instead of
  // six, Old12-x has seven and a dash, .other.kel belongs to another target, Dir123 is a folder
  // and Lnk123 a link.
  std::vector<std::string> kept = {"hero.kel", ".hero.kel.Fresh1", ".hero.kel.Old12", ".hero.kel.Old12-x",
                                    ".other.kel.Ab12Cd", ".hero.kel.Dir123", ".hero.kel.Lnk123"};
  // Of these only Ab12Cd and ef34gh have the target's prefix and six letters or digits, so only
  // they must go.
  for (const char* name : {".hero.kel.Ab12Cd", ".hero.kel.ef34gh", ".hero.kel.Old12", ".hero.kel.Old12-x", ".other.kel.Ab12Cd"}) {
    c.writeFile(name, "t");
    age(name);
  }
  c.writeFile(".hero.kel.Fresh1", "a save may still write it");
  c.mkdir(".hero.kel.Dir123");
  age(".hero.kel.Dir123");
  symlink((outside / "victim").c_str(), (c / ".hero.kel.Lnk123").c_str());
  age(".hero.kel.Lnk123");
  // Only root can give a file away. The name and age of this one fit, so the owner check alone
  // must spare it.
  if (runningAsRoot()) {
    c.writeFile(".hero.kel.Nobody", "t");
    ASSERT_EQ(chown((c / ".hero.kel.Nobody").c_str(), 65534, 65534), 0);
    age(".hero.kel.Nobody");
    kept.push_back(".hero.kel.Nobody");
  }
  EXPECT_TRUE(save("HERO.KEL", "new"));
  std::vector<std::string> names = c.names();
  // Both lists are sorted, so the order in which the folder is read does not matter.
  std::sort(names.begin(), names.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names, kept);
  EXPECT_EQ(outside.readFile("victim"), "keep");
}

TEST_F(DosFs, AnUncommittedSaveIsAbandoned) {
  c.writeFile("hero.kel", "old");
  DosFile* file = dosCreate("HERO.KEL");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(c.names().size(), 2u);  // the hidden temporary file beside it
  EXPECT_TRUE(dosWrite(file, reinterpret_cast<const uint8_t*>("new"), 3));
  // Closing without dosCommit() goes through abandonSave(), which removes the temporary file and
  // never touches the target.
  dosClose(file);
  EXPECT_EQ(c.readFile("hero.kel"), "old");
  EXPECT_EQ(c.names(), (std::vector<std::string>{"hero.kel"}));
}

// A save that may not replace anything (the rescue file's): refused when
// the name is taken as it starts, and when it is taken while it writes.
TEST_F(DosFs, ASaveOfANewFileNeverReplacesOne) {
  // Runs `meanwhile` between the last write and the commit, when the name was already found free
  // but the rename is still to come. dosClose() is needed after a failed commit too, as it frees
  // the DosFile.
  auto commitNew = [](const char* dosName, const std::string& bytes, const std::function<void()>& meanwhile) {
    DosFile* file = dosCreateNew(dosName);
    if (!file) return false;
    bool written = dosWrite(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    meanwhile();
    bool saved = written && dosCommit(file);
    dosClose(file);
    return saved;
  };
  c.writeFile("taken.kel", "theirs");
  // Refused in dosCreateNew() itself: the name matches taken.kel, so no temporary file is made and
  // `meanwhile` never runs.
  EXPECT_FALSE(commitNew("TAKEN.KEL", "mine", [] {}));
  EXPECT_EQ(reportedError, errorFileExists);
  reportedError = 0;
  // Here the name is free at the start, so the refusal can only come from the rename that does not
  // replace.
  EXPECT_FALSE(commitNew("LATE.KEL", "mine", [&] { c.writeFile("LATE.KEL", "theirs too"); }));
  EXPECT_EQ(reportedError, errorFileExists);
  EXPECT_EQ(c.readFile("taken.kel"), "theirs");
  EXPECT_EQ(c.readFile("LATE.KEL"), "theirs too");
  EXPECT_EQ(c.names().size(), 2u);  // no temporary file left
  EXPECT_TRUE(commitNew("FREE.KEL", "mine", [] {}));
  EXPECT_EQ(c.readFile("FREE.KEL"), "mine");
  // Only the owner's bits are compared, since the others depend on the umask of the run.
  EXPECT_EQ(modeOf(c / "FREE.KEL") & 0600, 0600u);
}

TEST_F(DosFs, ReadOnlyFilesAndFoldersRefuseASave) {
  if (runningAsRoot()) GTEST_SKIP() << "root writes regardless of permissions; see the tmpfs cases";
  c.writeFile("locked.kel", "old");
  chmod((c / "locked.kel").c_str(), 0444);
  // The folder is writable and a rename would succeed, so it is the explicit write check on the
  // old file that refuses.
  EXPECT_FALSE(save("LOCKED.KEL", "new"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(c.readFile("locked.kel"), "old");
  c.mkdir("ro");
  c.writeFile("ro/a.kel", "old");
  chmod((c / "ro").c_str(), 0555);
  // The reverse case: the file may be written, but the folder lets no temporary file be created in
  // it.
  EXPECT_FALSE(save("RO\\A.KEL", "new"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(c.readFile("ro/a.kel"), "old");
  // Write permission is given back so that the folder's contents can be deleted again.
  chmod((c / "ro").c_str(), 0755);
}

// Real file systems that refuse a write, where the machine lets us mount them.
class DosFsMounted : public DosFs {
 protected:
  // Returns false where mounting is not permitted, and the caller then skips its test. `mounted`
  // tells TearDown() whether there is anything to undo.
  bool mountTmpfs(const std::string& options) {
    c.mkdir("mnt");
    mounted = mount("tmpfs", (c / "mnt").c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mounted;
  }
  void TearDown() override {
    // Comes before the base teardown, because a folder cannot be removed while a file system is
    // mounted on it.
    if (mounted) umount((c / "mnt").c_str());
    DosFs::TearDown();
  }
  bool mounted = false;
};

TEST_F(DosFsMounted, ASaveOnAReadOnlyFileSystemFails) {
  if (!mountTmpfs("size=64k")) GTEST_SKIP() << "tmpfs cannot be mounted here";
  c.writeFile("mnt/hero.kel", "old bytes");
  // The old file has to be written first; the remount then makes the same file system read-only,
  // which refuses even root.
  ASSERT_EQ(mount("tmpfs", (c / "mnt").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  EXPECT_FALSE(save("MNT\\HERO.KEL", "new bytes"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(c.readFile("mnt/hero.kel"), "old bytes");
}

TEST_F(DosFsMounted, ASaveOnAFullDiskFails) {
  if (!mountTmpfs("size=64k")) GTEST_SKIP() << "tmpfs cannot be mounted here";
  c.writeFile("mnt/hero.kel", "old bytes");
  // 256 KiB into a 64 KiB file system: the early writes succeed and a later one fails, so a partly
  // written temporary file has to be cleaned up.
  std::string big(256 * 1024, 'x');
  EXPECT_FALSE(save("MNT\\HERO.KEL", big));
  EXPECT_EQ(reportedError, errorDiskFull);
  EXPECT_EQ(c.readFile("mnt/hero.kel"), "old bytes");
  // One entry means that only hero.kel is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c / "mnt"), std::filesystem::directory_iterator()), 1);
  // A small save succeeds again only if the failed one gave its space back.
  EXPECT_TRUE(save("MNT\\HERO.KEL", "fits"));
}
}  // namespace

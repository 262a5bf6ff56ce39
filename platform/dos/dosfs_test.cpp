/*
 * Drives the DOS file layer against real temporary host folders and checks both sides of it, the
 * DOS names and errors it shows and the bytes, modes and names it leaves on the host. The fixture
 * maps a folder as C:, a test puts files there under host names, acts on them through DOS names,
 * and then reads the host folder back. Drive mappings, current directories, an injected fault and
 * the last reported error are shared by the whole process, so tear-down clears mappings and fault,
 * and the table-driven tests zero the error before each case.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/ending.h"
#include "platform/text.h"

namespace {
// Keeps the order of the listing, so comparing the result with a vector checks the sorting as well
// as the names.
std::vector<std::string> listed(std::string_view mask, bool directories) {
  std::vector<std::string> names;
  for (const DosEntry& e : dosListCurrentDir(mask, directories)) names.push_back(e.name);
  return names;
}

// The mask drops the file type bits, leaving a value that compares directly with a chmod mode such
// as 0640.
mode_t modeOf(const std::string& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

class DosFs : public ::testing::Test {
 protected:
  void SetUp() override { useDrives(c); }
  void TearDown() override {
    // A fault that was armed but never reached would otherwise hit the first save of the next
    // test.
    dosInjectFault(DosFault::none, 0);
    unmapAllDrives();
  }
  HostFolder c;
};

// Host names to the listing's lines, files and directories apart.
TEST_F(DosFs, ListingShowsShortNamesSortedAndHidesDotFiles) {
  for (const char* name : {"hero.kel", "Long File Name.kel", "longfilename.kel", "a.b.c", "x y.bmp", "Ärger.kel",
                           "noext", "CASE~1.TXT", "CASE.TXT", "Case.txt", ".hidden", ".profile.kel", "README"})
    c.write(name, "x");
  c.mkdir("Sprites");
  c.mkdir("old stuff");
  c.mkdir(".git");
  // CASE.TXT and Case.txt both upper-case to CASE.TXT, so neither may have it. CASE~1.TXT is a
  // real file and holds number 1, which leaves them ~2 and ~3. "Long File Name.kel" gets ~1
  // because 'L' sorts before 'l'; a.b.c turns its first dot into '_'. Ä is a high byte in CP437
  // and therefore sorts last.
  std::vector<std::string> files = {"A_B~1.C",  "CASE~1.TXT", "CASE~2.TXT", "CASE~3.TXT",   "HERO.KEL", "LONGFI~1.KEL",
                                    "LONGFI~2.KEL", "NOEXT", "README", "XY~1.BMP", std::string("ÄRGER.KEL"_cp)};
  EXPECT_EQ(listed("*.*", false), files);
  EXPECT_EQ(listed("*.*", true), (std::vector<std::string>{"OLDSTU~1", "SPRITES"}));  // no "..": the root
  // The dot with nothing after it asks for a blank extension, unlike a mask without a dot, which
  // accepts every extension.
  EXPECT_EQ(listed("*.", false), (std::vector<std::string>{"NOEXT", "README"}));
  EXPECT_EQ(listed("l*.kel", false), (std::vector<std::string>{"LONGFI~1.KEL", "LONGFI~2.KEL"}));
  EXPECT_EQ(reportedError, 0);

  ASSERT_TRUE(dosChangeDir("SPRITES"));
  c.write("Sprites/sub.kel", "x");
  // Sprites has no subdirectory, so this is the parent entry alone; it belongs to the directory
  // listing and must not show up among the files.
  EXPECT_EQ(listed("*.*", true), (std::vector<std::string>{".."}));
  EXPECT_EQ(listed("*.*", false), (std::vector<std::string>{"SUB.KEL"}));
}

TEST_F(DosFs, ANameThatIsNotUtf8KeepsItsExtension) {
  c.write("bad\xff.kel", "bad");
  c.write("ok.kel", "ok");
  // The stray byte becomes '_' in the alias, and the extension after it must survive, or a *.KEL
  // mask would miss the file.
  EXPECT_EQ(listed("*.KEL", false), (std::vector<std::string>{"BAD_~1.KEL", "OK.KEL"}));
  EXPECT_EQ(readAll("BAD_~1.KEL"), "bad");
  // The save must reach the host name with its raw byte, not create a second file called
  // BAD_~1.KEL.
  EXPECT_TRUE(save("BAD_~1.KEL", "new"));
  EXPECT_EQ(c.read("bad\xff.kel"), "new");
}

TEST_F(DosFs, LookupFindsShortNamesAliasesAndExactHostNames) {
  c.write("Long File Name.kel", "long");
  c.write("hero.kel", "hero");
  c.write("CASE.TXT", "upper");
  c.write("Case.txt", "mixed");
  EXPECT_EQ(readAll("C:\\LONGFI~1.KEL"), "long");
  EXPECT_EQ(readAll("longfi~1.kel"), "long");
  EXPECT_EQ(readAll("C:\\HERO.KEL"), "hero");
  // Aliases go by the bytewise order of the host names: CASE.TXT comes first and is ~1, Case.txt
  // is ~2.
  EXPECT_EQ(readAll("C:\\CASE~2.TXT"), "mixed");
  // Case duplicates have only aliases, but the exact host name still finds
  // its file, so a save never replaces it unasked.
  EXPECT_EQ(readAll("CASE.TXT"), "upper");
  EXPECT_EQ(readAll("Case.txt"), "mixed");
  EXPECT_TRUE(save("Case.txt", "new"));
  EXPECT_EQ(c.read("Case.txt"), "new");
  EXPECT_EQ(c.read("CASE.TXT"), "upper");
}

// A folder that has not changed for a while is kept between lookups; a
// change to it, from outside or through a save, must still be seen: here
// the aliases move on when a name sorts in before the others.
TEST_F(DosFs, AKeptFolderFollowsItsChanges) {
  c.write("Sprite one.kel", "one");
  c.write("Sprite two.kel", "two");
  struct stat st;
  ASSERT_EQ(stat(c.path.c_str(), &st), 0);
  // Waits until the folder's last change is more than two full seconds old: stamped at second 100,
  // the loop ends at 103. A younger folder might not be kept, and the test would then pass without
  // testing anything.
  while (time(nullptr) <= std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) + 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // These two lookups give the layer its chance to keep the folder; they have to come before the
  // change below.
  EXPECT_EQ(readAll("SPRITE~1.KEL"), "one");
  EXPECT_EQ(readAll("SPRITE~2.KEL"), "two");

  c.write("Sprite a.kel", "a");
  // "Sprite a" sorts before "one" and "two", so ~1 now means a, ~2 one and ~3 two. A stale listing
  // would still answer "one" here.
  EXPECT_EQ(readAll("SPRITE~1.KEL"), "a");
  EXPECT_EQ(readAll("SPRITE~3.KEL"), "two");
  EXPECT_EQ(listed("*.*", false), (std::vector<std::string>{"SPRITE~1.KEL", "SPRITE~2.KEL", "SPRITE~3.KEL"}));
  // With stale aliases this save would overwrite "Sprite two.kel".
  ASSERT_TRUE(save("SPRITE~2.KEL", "ONE"));
  EXPECT_EQ(c.read("Sprite one.kel"), "ONE");
  // Renaming within the folder keeps the number of files but changes the order to one, two, z, so
  // the bytes "a" move from ~1 to ~3.
  std::filesystem::rename(c / "Sprite a.kel", c / "Sprite z.kel");
  EXPECT_EQ(readAll("SPRITE~1.KEL"), "ONE");
  EXPECT_EQ(readAll("SPRITE~3.KEL"), "a");
}

TEST_F(DosFs, NewNamesAreCreatedAsTypedAndCut) {
  EXPECT_TRUE(save("C:\\NewPic.kel", "a"));
  EXPECT_TRUE(save("VeryLongName.kelvin", "b"));
  EXPECT_TRUE(save("C:\\" + std::string("ärger.kel"_cp), "c"));
  EXPECT_EQ(c.read("NewPic.kel"), "a");
  // Base and extension are cut separately, to eight and three characters, and no ~1 is added:
  // VeryLongName.kelvin becomes VeryLong.kel.
  EXPECT_EQ(c.read("VeryLong.kel"), "b");
  // The name is typed in CP437 but must reach the host as UTF-8.
  EXPECT_EQ(c.read("ärger.kel"), "c");
  EXPECT_EQ(readAll("NEWPIC.KEL"), "a");
}

TEST_F(DosFs, EachDriveKeepsItsCurrentDirectory) {
  HostFolder e;
  mapDrive('e', e.path);
  c.mkdir("Sprites/Old");
  e.mkdir("work");
  c.write("Sprites/Old/a.kel", "a");
  c.write("Sprites/b.kel", "b");

  ASSERT_TRUE(dosChangeDir("C:\\SPRITES\\OLD"));
  EXPECT_EQ(dosCurrentDir(), "SPRITES\\OLD");
  EXPECT_EQ(readAll("A.KEL"), "a");
  EXPECT_EQ(readAll("..\\B.KEL"), "b");
  // A drive letter without a backslash after it starts from that drive's current directory, not
  // from its root.
  EXPECT_EQ(readAll("C:..\\B.KEL"), "b");

  ASSERT_TRUE(dosChangeDir("E:\\WORK"));
  EXPECT_EQ(dosCurrentDrive(), 'C');  // a directory change never changes the drive
  EXPECT_EQ(dosCurrentDir(), "SPRITES\\OLD");
  ASSERT_TRUE(dosChangeDrive('E'));
  EXPECT_EQ(dosCurrentDir(), "WORK");
  EXPECT_TRUE(save("new.kel", "n"));
  EXPECT_EQ(e.read("work/new.kel"), "n");
  EXPECT_EQ(readAll("C:A.KEL"), "a");  // C: still in SPRITES\OLD

  // Without a drive letter the change applies to the current drive, E: by now, and leaves C: in
  // SPRITES\OLD.
  ASSERT_TRUE(dosChangeDir(".."));
  EXPECT_EQ(dosCurrentDir(), "");
  // Resets C: while E: is still current; the switch back then shows that C: remembered it.
  ASSERT_TRUE(dosChangeDir("C:\\"));
  ASSERT_TRUE(dosChangeDrive('C'));
  EXPECT_EQ(dosCurrentDir(), "");
}

TEST_F(DosFs, NoPathLeavesItsDrive) {
  HostFolder outside;
  outside.write("secret.txt", "secret");
  outside.mkdir("dir");
  c.mkdir("inner/deep");
  c.write("inner/deep/ok.txt", "ok");
  // Two links lead out of the drive, to a folder and to a file, and two stay inside it. The layer
  // has to judge a link by where it ends, not by being a link.
  symlink(outside.path.c_str(), (c / "out").c_str());
  symlink((outside / "secret.txt").c_str(), (c / "leak.txt").c_str());
  symlink((c / "inner/deep").c_str(), (c / "short").c_str());
  symlink((c / "inner/deep/ok.txt").c_str(), (c / "alias.txt").c_str());

  EXPECT_FALSE(dosChangeDir(".."));  // the root has no parent
  EXPECT_EQ(reportedError, errorPathNotFound);
  EXPECT_EQ(readAll("C:\\..\\SECRET.TXT"), "<not opened>");
  // The first ".." only returns to the root; the second would climb above it and fails like a
  // missing path.
  EXPECT_EQ(readAll("C:\\INNER\\..\\..\\SECRET.TXT"), "<not opened>");
  EXPECT_EQ(reportedError, errorPathNotFound);

  EXPECT_FALSE(dosChangeDir("OUT"));
  // A link leading out is refused as a permission error, which tells it apart from a path that
  // climbs above the root.
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(readAll("OUT\\SECRET.TXT"), "<not opened>");
  EXPECT_EQ(readAll("LEAK.TXT"), "<not opened>");
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_FALSE(save("LEAK.TXT", "overwritten"));
  EXPECT_EQ(outside.read("secret.txt"), "secret");
  // Deleting is refused too, although removing the link would not touch the file outside; the link
  // itself must remain.
  EXPECT_FALSE(dosDelete("LEAK.TXT"));
  EXPECT_TRUE(c.exists("leak.txt"));
  EXPECT_EQ(dosCurrentDir(), "");

  // Links that stay inside work, and links outside are not listed.
  EXPECT_EQ(listed("*.*", false), (std::vector<std::string>{"ALIAS.TXT"}));
  EXPECT_EQ(listed("*.*", true), (std::vector<std::string>{"INNER", "SHORT"}));
  EXPECT_EQ(readAll("ALIAS.TXT"), "ok");
  EXPECT_TRUE(save("ALIAS.TXT", "saved"));
  EXPECT_EQ(c.read("inner/deep/ok.txt"), "saved");  // through the link; the link stays
  EXPECT_TRUE(std::filesystem::is_symlink(c / "alias.txt"));
  ASSERT_TRUE(dosChangeDir("SHORT"));
  // The directory is named by the link that was followed, not by its target INNER\DEEP.
  EXPECT_EQ(dosCurrentDir(), "SHORT");
  EXPECT_EQ(readAll("OK.TXT"), "saved");
}

TEST_F(DosFs, FailuresMapOntoTheErrorNumbers) {
  c.write("file.kel", "x");
  c.mkdir("sub");
  // An operation returns true when it wrongly succeeds; the text names the failing row in the test
  // output.
  struct Case {
    std::string what;
    std::function<bool()> operation;
    int error;
  };
  // A missing last part is a missing file, while a missing folder before it is a missing path.
  // Malformed names report a bad name whether the call opens or saves, and a directory used as a
  // file is an access error, even when it is the root.
  const Case cases[] = {
      {"missing file", [] { return dosOpenRead("NOFILE.KEL") != nullptr; }, errorFileNotFound},
      {"missing folder on the way", [] { return dosOpenRead("NODIR\\X.KEL") != nullptr; }, errorPathNotFound},
      {"save into a missing folder", [] { return dosCreate("NODIR\\X.KEL") != nullptr; }, errorPathNotFound},
      {"unmapped drive", [] { return dosOpenRead("Q:\\X.KEL") != nullptr; }, errorDeviceUnavailable},
      {"unmapped drive A", [] { return dosChangeDir("A:\\"); }, errorDeviceUnavailable},
      {"change to an unmapped drive", [] { return dosChangeDrive('Q'); }, errorDeviceUnavailable},
      {"second dot", [] { return dosOpenRead("A.B.C") != nullptr; }, errorBadName},
      {"blank inside", [] { return dosCreate("A B.KEL") != nullptr; }, errorBadName},
      {"wildcard", [] { return dosCreate("*.KEL") != nullptr; }, errorBadName},
      {"empty part", [] { return dosOpenRead("C:\\SUB\\\\FILE.KEL") != nullptr; }, errorBadName},
      {"directory opened as a file", [] { return dosOpenRead("SUB") != nullptr; }, errorPathAccess},
      {"root opened as a file", [] { return dosOpenRead("C:\\") != nullptr; }, errorPathAccess},
      {"saving over a directory", [] { return dosCreate("C:\\SUB\\") != nullptr; }, errorPathAccess},
      {"file entered as a directory", [] { return dosChangeDir("FILE.KEL"); }, errorPathNotFound},
      {"missing directory", [] { return dosChangeDir("NODIR"); }, errorPathNotFound},
      {"deleting a missing file", [] { return dosDelete("NOFILE.KEL"); }, errorFileNotFound},
  };
  for (const Case& k : cases) {
    // Without this, a case that reported nothing would pass on the number left by the one before.
    reportedError = 0;
    EXPECT_FALSE(k.operation()) << k.what;
    EXPECT_EQ(reportedError, k.error) << k.what;
  }
  // The table includes failed drive and directory changes, so this shows that none of them moved
  // the current position.
  EXPECT_EQ(dosCurrentDrive(), 'C');
  EXPECT_EQ(dosCurrentDir(), "");
}

TEST_F(DosFs, DrivesAreMappedOnFoldersOnly) {
  EXPECT_FALSE(mapDrive('B', c.path));
  EXPECT_FALSE(mapDrive('1', c.path));
  EXPECT_FALSE(mapDrive('E', c / "missing"));
  c.write("plain", "x");
  EXPECT_FALSE(mapDrive('E', c / "plain"));
  // Two letters may share one host folder: C: already stands on this one.
  EXPECT_TRUE(mapDrive('A', c.path));
  EXPECT_TRUE(dosChangeDrive('a'));
  // After unmapAllDrives start-up keeps only what was mapped since.
  resetDrives();
  // A: was current until the reset, which goes back to C: but keeps the mapping of A:, as the next
  // line shows.
  EXPECT_EQ(dosCurrentDrive(), 'C');
  EXPECT_TRUE(dosChangeDir("A:\\"));
  EXPECT_FALSE(dosChangeDrive('D'));
}

// Saving: the old file stays byte for byte until the new one is complete.
TEST_F(DosFs, SavingReplacesTheFileKeepingItsPermissions) {
  c.write("old.kel", "old bytes");
  chmod((c / "old.kel").c_str(), 0640);
  EXPECT_TRUE(save("OLD.KEL", "new bytes"));
  EXPECT_EQ(c.read("old.kel"), "new bytes");
  EXPECT_EQ(modeOf(c / "old.kel"), 0640u);

  // The mode of a new file depends on the process's umask, so it is fixed for this save and
  // restored at once: 0666 without 022 gives 0644.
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
  // Each row breaks one step of a save with one host error. A full disk and an exhausted quota are
  // the same to a DOS program, whereas a rename can fail in two ways it can tell apart.
  const Case cases[] = {
      {DosFault::write, ENOSPC, errorDiskFull},
      {DosFault::write, EDQUOT, errorDiskFull},
      {DosFault::write, EIO, errorDeviceIO},
      {DosFault::sync, EIO, errorDeviceIO},
      {DosFault::rename, EACCES, errorPermission},
      {DosFault::rename, EBUSY, errorPathAccess},
  };
  c.write("hero.kel", "old bytes");
  // An unusual mode, so that a new file put in the old one's place with default permissions would
  // be noticed.
  chmod((c / "hero.kel").c_str(), 0604);
  for (const Case& k : cases) {
    reportedError = 0;
    dosInjectFault(k.step, k.hostErrno);
    EXPECT_FALSE(save("HERO.KEL", "new bytes, more of them")) << k.hostErrno;
    EXPECT_EQ(reportedError, k.error) << k.hostErrno;
    EXPECT_EQ(c.read("hero.kel"), "old bytes");
    EXPECT_EQ(modeOf(c / "hero.kel"), 0604u);
    // Comparing the whole folder also catches a temporary file left behind, whatever its name.
    EXPECT_EQ(c.names(), (std::vector<std::string>{"hero.kel"}));
  }
}

// A save killed midway leaves its hidden file; the next save of that name
// removes those of its own target that are old, regular files of ours.
TEST_F(DosFs, ASaveRemovesTheStaleTemporariesOfItsTarget) {
  HostFolder outside;
  outside.write("victim", "keep");
  c.write("hero.kel", "old");
  auto age = [&](const std::string& name) {
    timespec hourAgo{time(nullptr) - 3600, 0}, times[2] = {hourAgo, hourAgo};
    // Sets the times of the link itself; following it would age the victim outside and leave the
    // link looking fresh.
    utimensat(AT_FDCWD, (c / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
  };
  // Each name survives for its own reason: Fresh1 is recent, Old12 and Old12-x do not have the
  // six-character ending of the names that go, .other.kel belongs to another target, Dir123 is a
  // directory and Lnk123 a link. Only Ab12Cd and ef34gh of hero.kel are to disappear.
  std::vector<std::string> kept = {"hero.kel", ".hero.kel.Fresh1", ".hero.kel.Old12", ".hero.kel.Old12-x",
                                    ".other.kel.Ab12Cd", ".hero.kel.Dir123", ".hero.kel.Lnk123"};
  for (const char* name : {".hero.kel.Ab12Cd", ".hero.kel.ef34gh", ".hero.kel.Old12", ".hero.kel.Old12-x", ".other.kel.Ab12Cd"}) {
    c.write(name, "t");
    age(name);
  }
  c.write(".hero.kel.Fresh1", "a save may still write it");
  c.mkdir(".hero.kel.Dir123");
  age(".hero.kel.Dir123");
  symlink((outside / "victim").c_str(), (c / ".hero.kel.Lnk123").c_str());
  age(".hero.kel.Lnk123");
  // Only root can give a file to another user, so the case of a foreign owner joins the expected
  // names only then.
  if (runningAsRoot()) {
    c.write(".hero.kel.Nobody", "t");
    ASSERT_EQ(chown((c / ".hero.kel.Nobody").c_str(), 65534, 65534), 0);
    age(".hero.kel.Nobody");
    kept.push_back(".hero.kel.Nobody");
  }
  EXPECT_TRUE(save("HERO.KEL", "new"));
  std::vector<std::string> names = c.names();
  // The expected names are not written in sorted order, so both lists are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names, kept);
  EXPECT_EQ(outside.read("victim"), "keep");
}

TEST_F(DosFs, AnUncommittedSaveIsAbandoned) {
  c.write("hero.kel", "old");
  DosFile* file = dosCreate("HERO.KEL");
  ASSERT_NE(file, nullptr);
  // The temporary file exists as soon as the save starts, before the first byte is written.
  EXPECT_EQ(c.names().size(), 2u);  // the hidden temporary file beside it
  EXPECT_TRUE(dosWrite(file, reinterpret_cast<const uint8_t*>("new"), 3));
  // Closing without dosCommit is what abandons the save.
  dosClose(file);
  EXPECT_EQ(c.read("hero.kel"), "old");
  EXPECT_EQ(c.names(), (std::vector<std::string>{"hero.kel"}));
}

TEST_F(DosFs, ReadOnlyFilesAndFoldersRefuseASave) {
  if (runningAsRoot()) GTEST_SKIP() << "root writes regardless of permissions; see the tmpfs cases";
  c.write("locked.kel", "old");
  chmod((c / "locked.kel").c_str(), 0444);
  // The folder is writable, so the host itself would allow a rename over this file. The refusal
  // has to come from a check of the file's own permissions.
  EXPECT_FALSE(save("LOCKED.KEL", "new"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(c.read("locked.kel"), "old");
  c.mkdir("ro");
  c.write("ro/a.kel", "old");
  // Here the file is writable but its folder is not, so no temporary file can be created beside
  // it.
  chmod((c / "ro").c_str(), 0555);
  EXPECT_FALSE(save("RO\\A.KEL", "new"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(c.read("ro/a.kel"), "old");
  // Without write permission on the folder, an ordinary user could not delete the file in it
  // again.
  chmod((c / "ro").c_str(), 0755);
}

// Real file systems that refuse a write, where the machine lets us mount them.
class DosFsMounted : public DosFs {
 protected:
  // Mounting usually needs root; on failure the tests skip, and the remembered result keeps
  // tear-down from unmounting what was never mounted.
  bool mountTmpfs(const std::string& options) {
    c.mkdir("mnt");
    mounted = mount("tmpfs", (c / "mnt").c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mounted;
  }
  void TearDown() override {
    // The mount sits inside the folder of C:, so it has to go before that folder does.
    if (mounted) umount((c / "mnt").c_str());
    DosFs::TearDown();
  }
  bool mounted = false;
};

TEST_F(DosFsMounted, ASaveOnAReadOnlyFileSystemFails) {
  if (!mountTmpfs("size=64k")) GTEST_SKIP() << "tmpfs cannot be mounted here";
  c.write("mnt/hero.kel", "old bytes");
  // The old file has to be written first; the remount then makes the same file system read-only
  // with its contents kept. This stops even root, unlike permission bits.
  ASSERT_EQ(mount("tmpfs", (c / "mnt").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  EXPECT_FALSE(save("MNT\\HERO.KEL", "new bytes"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(c.read("mnt/hero.kel"), "old bytes");
}

TEST_F(DosFsMounted, ASaveOnAFullDiskFails) {
  if (!mountTmpfs("size=64k")) GTEST_SKIP() << "tmpfs cannot be mounted here";
  c.write("mnt/hero.kel", "old bytes");
  // Four times the size of the mounted file system, so the write must run out of space partway.
  std::string big(256 * 1024, 'x');
  EXPECT_FALSE(save("MNT\\HERO.KEL", big));
  EXPECT_EQ(reportedError, errorDiskFull);
  EXPECT_EQ(c.read("mnt/hero.kel"), "old bytes");
  // One entry means that only hero.kel is left and the partial temporary file is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c / "mnt"), std::filesystem::directory_iterator()), 1);
  // Shows that the failed save gave its space back and that the target can still be replaced.
  EXPECT_TRUE(save("MNT\\HERO.KEL", "fits"));
}
// Files named on the command line: their DOS names through the drives, in
// short names, C: first; the reasons when there is none.
TEST(DosNameOfHost, ShortNamesThroughTheDrivesOrTheReason) {
  HostFolder c, e, elsewhere;
  useDrives(c);
  mapDrive('E', e.path);
  c.write("hero.kel", "x");
  c.write("Long Folder Name/walk cycle.kel", "x");
  c.write(".hidden.kel", "x");
  c.mkdir("SUB");
  e.write("E.KEL", "x");
  elsewhere.write("A.KEL", "x");
  struct Case {
    std::string host;
    int error;
    std::string dosName;
  };
  // The path with ".." must come out resolved, and folders get aliases like files: "Long Folder
  // Name" loses its blanks and is cut to LONGFO~1. A hidden file exists on the host but has no DOS
  // name, so it gives the same answer as a file on no drive.
  for (const Case& k : {Case{c / "hero.kel", 0, "C:\\HERO.KEL"},
                        Case{c / "SUB/../hero.kel", 0, "C:\\HERO.KEL"},
                        Case{c / "Long Folder Name/walk cycle.kel", 0, "C:\\LONGFO~1\\WALKCY~1.KEL"},
                        Case{e / "E.KEL", 0, "E:\\E.KEL"},
                        Case{c / "missing.kel", errorFileNotFound, ""},
                        Case{c / "SUB", errorPathAccess, ""},
                        Case{c / ".hidden.kel", errorDeviceUnavailable, ""},
                        Case{elsewhere / "A.KEL", errorDeviceUnavailable, ""}}) {
    std::string dosName;
    EXPECT_EQ(dosNameOfHost(k.host, dosName), k.error) << k.host;
    if (k.error == 0) {
      EXPECT_EQ(dosName, k.dosName) << k.host;
    }
  }
  // The failures above came back as return values only; nothing may have been reported.
  EXPECT_EQ(reportedError, 0);
}
}  // namespace

#include "files/listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/private_files.h"
#include "platform/environment.h"
#include "store/state.h"

namespace {
namespace fs = std::filesystem;

class Listing : public ::testing::Test {
 protected:
  void SetUp() override {
    useDrives(c);
    setErrorTrap([](int number) { state.lastError = static_cast<int16_t>(number); });
    state.lastError = 0;
    setEnvironmentOverride({{"TMPDIR", temp.path}});
  }
  void TearDown() override {
    removeTempFiles(listing);
    unmapAllDrives();
    setEnvironmentOverride({});
  }

  // The private folders inside a host folder.
  static std::vector<std::string> privateFolders(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().starts_with(".spritewerk-")) found.push_back(e.path().string());
    return found;
  }
  std::string listFile(const std::string& name) {
    std::vector<std::string> folders = privateFolders(listing.tempDir);
    if (folders.size() != 1) return "<" + std::to_string(folders.size()) + " private folders>";
    std::ifstream in(folders[0] + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  HostFolder c;
  HostFolder temp;  // the host's temporary folder for these tests
  ::Listing listing;
};

TEST_F(Listing, TempDirFollowsTempThenTmpThenTheHostsFolder) {
  HostFolder e, other;
  mapDrive('E', e.path);
  c.mkdir("TMP");
  std::string cTmp = fs::canonical(c.path).string() + "/TMP";
  struct Case {
    std::map<std::string, std::string> environment;
    std::string tempDir;
  };
  const Case cases[] = {
      {{{"TEMP", "C:\\TMP"}}, cTmp},
      {{{"TEMP", "c:\\tmp"}, {"TMP", other.path}}, cTmp},
      {{{"TEMP", ""}, {"TMP", "C:\\TMP"}}, cTmp},
      {{{"TMP", other.path}}, other.path},
      {{{"TEMP", "E:\\"}}, fs::canonical(e.path).string()},
      {{{"TEMP", "C:\\MISSING"}, {"TMPDIR", other.path}}, other.path},  // unusable: the host's folder
      {{{"TMPDIR", other.path}}, other.path},
  };
  for (const Case& k : cases) {
    setEnvironmentOverride(k.environment);
    setUpTempFiles(listing);
    EXPECT_EQ(listing.tempDir, k.tempDir);
    std::vector<std::string> folders = privateFolders(listing.tempDir);
    ASSERT_EQ(folders.size(), 1u) << k.tempDir;
    struct stat st;
    ASSERT_EQ(lstat(folders[0].c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    removeTempFiles(listing);
    EXPECT_FALSE(fs::exists(folders[0]));
  }
  // With nothing set, the host's own folder, where no test may write.
  setEnvironmentOverride({});
  EXPECT_EQ(hostTempFolder(), "/tmp");
}

// A TEMP where others could rename our folder and plant a forged one is
// not used: the host's folder (TMPDIR here) takes its place.
TEST_F(Listing, ATempOthersMayReplaceThingsInIsRefused) {
  HostFolder shared;
  struct Case {
    mode_t mode;
    uid_t owner;  // 0: ours
    bool used;
  };
  const uid_t nobody = 65534;
  const Case cases[] = {
      {0700, 0, true},       {0755, 0, true},       {01777, 0, true},  // sticky: only owners rename
      {0777, 0, false},      {0770, 0, false},      {0757, 0, false},
      {0755, nobody, false}, {01777, nobody, false},
  };
  for (const Case& k : cases) {
    if (k.owner && !runningAsRoot()) continue;  // only root can give a folder away
    ASSERT_EQ(chown(shared.path.c_str(), k.owner ? k.owner : geteuid(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(shared.path.c_str(), k.mode), 0);
    setEnvironmentOverride({{"TEMP", shared.path}, {"TMPDIR", temp.path}});
    setUpTempFiles(listing);
    EXPECT_EQ(listing.tempDir, k.used ? shared.path : temp.path) << std::oct << k.mode << " " << k.owner;
    EXPECT_EQ(privateFolders(shared.path).size(), k.used ? 1u : 0u) << std::oct << k.mode;
    removeTempFiles(listing);
  }
}

// Even where nobody else may, the folder's name is never trusted again:
// a folder put in its place is neither read nor removed.
TEST_F(Listing, TheListFolderIsUsedThroughItsDescriptor) {
  c.writeFile("hero.kel", "x");
  setUpTempFiles(listing);
  buildLists(listing, "*.*", "AC");
  std::vector<std::string> folders = privateFolders(temp.path);
  ASSERT_EQ(folders.size(), 1u);
  fs::rename(folders[0], temp / "moved");
  fs::create_directory(folders[0]);
  std::ofstream(folders[0] + "/dummy1.tmp") << "FORGED  .KEL\r\n";
  EXPECT_EQ(readListRecord(listing, ListFile::files, 0), "HERO    .KEL");
  removeTempFiles(listing);
  EXPECT_TRUE(fs::exists(folders[0] + "/dummy1.tmp"));
}

// A dialog killed while open leaves its folder; the next one removes those
// whose process is gone, and only those.
TEST_F(Listing, FoldersOfDialogsThatNoLongerRunAreRemoved) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);  // a process number that no longer runs
  std::string ns = fs::exists("/proc/self/ns/pid") ? fs::read_symlink("/proc/self/ns/pid").string() : "";
  std::string gone = std::to_string(child) + " " + ns;
  auto plant = [&](const std::string& name, const std::string& pid) {
    fs::create_directory(temp / name);
    chmod((temp / name).c_str(), 0700);
    if (!pid.empty()) std::ofstream(temp / name + "/pid") << pid << "\n";
    std::ofstream(temp / name + "/dummy1.tmp") << "HERO    .KEL\r\n";
  };
  plant(".spritewerk-gone01", gone);
  plant(".spritewerk-alive1", std::to_string(getpid()) + " " + ns);
  plant(".spritewerk-nopid1", "");
  plant(".spritewerk-elsens", std::to_string(child) + " pid:[1]");  // a number of another namespace
  plant(".spritewerk-longer-name", gone);
  HostFolder elsewhere;
  symlink(elsewhere.path.c_str(), (temp / ".spritewerk-link01").c_str());
  std::ofstream(elsewhere / "pid") << gone << "\n";
  if (runningAsRoot()) {
    plant(".spritewerk-other1", gone);
    ASSERT_EQ(chown((temp / ".spritewerk-other1").c_str(), 65534, 65534), 0);
  }
  setUpTempFiles(listing);
  EXPECT_FALSE(fs::exists(temp / ".spritewerk-gone01"));
  for (const char* kept : {".spritewerk-alive1", ".spritewerk-nopid1", ".spritewerk-elsens", ".spritewerk-longer-name"})
    EXPECT_TRUE(fs::exists(temp / kept + "/dummy1.tmp")) << kept;
  EXPECT_TRUE(fs::exists(elsewhere / "pid"));
  if (runningAsRoot()) {
    EXPECT_TRUE(fs::exists(temp / ".spritewerk-other1/dummy1.tmp"));
  }
  // Our own folder records us.
  std::vector<std::string> ours;
  for (const std::string& f : privateFolders(temp.path))
    if (!fs::is_symlink(f) && !fs::exists(f + "/dummy1.tmp")) ours.push_back(f);
  ASSERT_EQ(ours.size(), 1u);
  std::ifstream pid(ours[0] + "/pid");
  std::string text((std::istreambuf_iterator<char>(pid)), {});
  EXPECT_EQ(text, std::to_string(getpid()) + " " + ns + "\n");
  removeTempFiles(listing);
  EXPECT_FALSE(fs::exists(ours[0]));
}

// A dialog killed while it made or removed its folder can leave one with
// no record: ours (our user's, 0700, only our files) are removed once they
// have not changed for some minutes, as no dialog still makes them. While
// a folder is made or removed, its name is its record.
TEST_F(Listing, FoldersWithoutARecordAreRemovedOnceOldIfOurs) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  std::string ns = fs::exists("/proc/self/ns/pid") ? fs::read_symlink("/proc/self/ns/pid").string() : "";
  std::string goneName = ".spritewerk-" + std::to_string(child) + "-" + ns;
  std::string aliveName = ".spritewerk-" + std::to_string(getppid()) + "-" + ns;
  auto age = [&](const std::string& name) {
    timespec dayAgo{time(nullptr) - 86400, 0}, times[2] = {dayAgo, dayAgo};
    utimensat(AT_FDCWD, (temp / name).c_str(), times, 0);
  };
  struct Case {
    std::string name;
    const char* pid;    // the record file's text; null: none
    const char* extra;  // another file in it; null: none
    mode_t mode;
    bool old;
    bool kept;
  };
  const Case cases[] = {
      {".spritewerk-AAAAAA", nullptr, nullptr, 0700, true, false},
      {".spritewerk-BBBBBB", "", nullptr, 0700, true, false},
      {".spritewerk-GARBLE", "12x pid\n", nullptr, 0700, true, false},
      {".spritewerk-CCCCCC", nullptr, nullptr, 0700, false, true},  // may be being made
      {".spritewerk-DDDDDD", "", "notes.txt", 0700, true, true},   // a file not of ours
      {".spritewerk-EEEEEE", nullptr, nullptr, 0755, true, true},
      {goneName, "", "dummy2.tmp", 0700, false, false},  // its maker is gone
      {goneName + "x", "", nullptr, 0700, true, true},    // not a name of ours
      {aliveName, nullptr, nullptr, 0700, true, true},     // its maker still runs
  };
  for (const Case& k : cases) {
    fs::create_directory(temp / k.name);
    if (k.pid) std::ofstream(temp / k.name + "/pid") << k.pid;
    std::ofstream(temp / k.name + "/dummy1.tmp") << "HERO    .KEL\r\n";
    if (k.extra) std::ofstream(temp / k.name + "/" + k.extra) << "x";
    chmod((temp / k.name).c_str(), k.mode);
    if (k.old) age(k.name);
  }
  fs::create_directories(temp / ".spritewerk-FFFFFF/sub");  // a folder inside: not ours
  if (runningAsRoot()) {
    fs::create_directory(temp / ".spritewerk-NOBODY");
    ASSERT_EQ(chown((temp / ".spritewerk-NOBODY").c_str(), 65534, 65534), 0);
  }
  for (const char* name : {".spritewerk-FFFFFF", ".spritewerk-NOBODY"}) {
    chmod((temp / name).c_str(), 0700);
    age(name);
  }
  setUpTempFiles(listing);
  for (const Case& k : cases) EXPECT_EQ(fs::exists(temp / k.name), k.kept) << k.name;
  EXPECT_TRUE(fs::exists(temp / ".spritewerk-FFFFFF/sub"));
  EXPECT_EQ(fs::exists(temp / ".spritewerk-NOBODY"), runningAsRoot());
  removeTempFiles(listing);
}

TEST_F(Listing, ListFilesHoldFourteenByteRecords) {
  for (const char* name : {"COMMAND.COM", "README", "hero.kel", "Long File Name.kel", ".hidden.kel"}) c.writeFile(name, "x");
  c.mkdir("Sprites/old.dir");
  setUpTempFiles(listing);
  buildLists(listing, "*.*", "AC");
  EXPECT_EQ(listFile("dummy1.tmp"), "COMMAND .COM\r\nHERO    .KEL\r\nLONGFI~1.KEL\r\nREADME      \r\n");
  EXPECT_EQ(listFile("dummy2.tmp"), "SPRITES     \r\n[-A-]       \r\n[-C-]       \r\n");  // no "..": the root
  EXPECT_EQ(listing.fileCount, 4);
  EXPECT_EQ(listing.dirCount, 3);
  EXPECT_EQ(readListRecord(listing, ListFile::files, 1), "HERO    .KEL");
  EXPECT_EQ(readListRecord(listing, ListFile::directories, 2), "[-C-]       ");
  EXPECT_EQ(readListRecord(listing, ListFile::files, 4), "");
  EXPECT_EQ(readListRecord(listing, ListFile::files, -1), "");

  buildLists(listing, "*.KEL", "AC");  // the mask applies to the files only
  EXPECT_EQ(listFile("dummy1.tmp"), "HERO    .KEL\r\nLONGFI~1.KEL\r\n");
  EXPECT_EQ(listing.dirCount, 3);

  ASSERT_TRUE(dosChangeDir("SPRITES"));
  buildLists(listing, "*.*", "A");
  EXPECT_EQ(listing.fileCount, 0);
  EXPECT_EQ(listFile("dummy1.tmp"), "");
  EXPECT_EQ(listFile("dummy2.tmp"), "..          \r\nOLD     .DIR\r\n[-A-]       \r\n");
}

TEST_F(Listing, ListFilesNeverFollowAPlantedLink) {
  temp.writeFile("victim", "keep me");
  symlink((temp / "victim").c_str(), (temp / "dummy1.tmp").c_str());
  symlink((temp / "victim").c_str(), (temp / "dummy2.tmp").c_str());
  c.writeFile("hero.kel", "x");
  setUpTempFiles(listing);
  ASSERT_EQ(listing.tempDir, temp.path);
  buildLists(listing, "*.*", "AC");
  EXPECT_EQ(readListRecord(listing, ListFile::files, 0), "HERO    .KEL");
  removeTempFiles(listing);
  EXPECT_EQ(temp.readFile("victim"), "keep me");
  EXPECT_TRUE(fs::is_symlink(temp / "dummy1.tmp"));
  EXPECT_EQ(temp.names().size(), 3u);  // victim and the two links: nothing of ours left
}

TEST_F(Listing, RemovingTheListFilesMidDialogAndBuildingAgain) {
  c.writeFile("hero.kel", "x");
  setUpTempFiles(listing);
  buildLists(listing, "*.*", "AC");
  removeTempFiles(listing);  // ENTER on a mask in the name field does this before the reload
  EXPECT_TRUE(privateFolders(temp.path).empty());
  EXPECT_EQ(readListRecord(listing, ListFile::files, 0), "");
  removeTempFiles(listing);
  buildLists(listing, "H*", "AC");
  EXPECT_EQ(readListRecord(listing, ListFile::files, 0), "HERO    .KEL");
  EXPECT_EQ(privateFolders(temp.path).size(), 1u);
}

TEST_F(Listing, CurrentDirectoryProbeAndRestore) {
  HostFolder e;
  mapDrive('E', e.path);
  c.mkdir("Long Folder/Sub");
  e.mkdir("work");
  ASSERT_TRUE(dosChangeDir("E:\\WORK"));
  ASSERT_TRUE(dosChangeDir("C:\\LONGFO~1\\SUB"));

  refreshCurrentDir(listing);
  EXPECT_EQ(listing.shownDir, "C:\\LONGFO~1\\SUB");
  EXPECT_EQ(listing.realDir, "C:\\LONGFO~1\\SUB");
  probeDrives(listing);
  EXPECT_EQ(listing.driveLetters, "ACE");  // A always, B never, then what is mapped
  EXPECT_EQ(dosCurrentDir(), "");
  restoreStartDir(listing);
  EXPECT_EQ(dosCurrentDir(), "LONGFO~1\\SUB");
  EXPECT_EQ(dosCurrentDrive(), 'C');
  ASSERT_TRUE(dosChangeDrive('E'));
  EXPECT_EQ(dosCurrentDir(), "");  // the probe left E: at its root

  ASSERT_TRUE(dosChangeDrive('C'));
  ASSERT_TRUE(dosChangeDir("\\"));
  refreshCurrentDir(listing);
  EXPECT_EQ(listing.shownDir, "C:\\");
  EXPECT_EQ(listing.realDir, "C:\\");
  listing.realDir.clear();
  restoreStartDir(listing);
  EXPECT_EQ(dosCurrentDir(), "");
}

TEST_F(Listing, EnteringDirectoriesParentsAndDrives) {
  HostFolder e;
  mapDrive('E', e.path);
  c.mkdir("Sprites/old.dir");
  enterEntry("SPRITES    ");
  EXPECT_EQ(dosCurrentDir(), "SPRITES");
  enterEntry("OLD.DIR");
  EXPECT_EQ(dosCurrentDir(), "SPRITES\\OLD.DIR");
  enterEntry("MISSING    ");
  EXPECT_EQ(state.lastError, errorPathNotFound);
  EXPECT_EQ(dosCurrentDir(), "SPRITES\\OLD.DIR");
  enterEntry("..          ");
  EXPECT_EQ(dosCurrentDir(), "SPRITES");

  enterEntry("[-A-]    ");  // offered but not mapped: nothing changes
  EXPECT_EQ(state.lastError, errorDeviceUnavailable);
  EXPECT_EQ(dosCurrentDrive(), 'C');
  EXPECT_EQ(dosCurrentDir(), "SPRITES");

  enterEntry("[-E-]    ");
  EXPECT_EQ(state.lastError, 0);
  EXPECT_EQ(dosCurrentDrive(), 'E');
  refreshCurrentDir(listing);
  EXPECT_EQ(listing.shownDir, "E:\\");
}
}  // namespace

// Recovery copies at start-up through the whole program: hostile copies
// are left alone with one line each and no question, and picture files
// named at start-up go into the slots a restored copy leaves free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/recovery_copy.h"
#include "app/startup.h"
#include "formats/picture_bytes_test_support.h"
#include "formats/session_copy.h"
#include "platform/ending.h"
#include "platform/keyboard.h"
#include "replay/runner.h"
#include "store/state.h"

namespace {
namespace fs = std::filesystem;

// Script lines for the two ways a start can go: the question about the copy is on the screen, or
// the main menu stands there without it.
constexpr std::string_view asked = "expect textpx 232 293 15 4 \"Ungesicherte Bilder wiederherstellen J/N ?\"\n";
constexpr std::string_view notAsked = "expect text 6 2 7 0 \"Hauptmenü:\"\n";

// Slot k's picture is blank but for its top left pixel.
SessionCopy copyWith(std::vector<std::pair<int, int>> slotColours, int current) {
  SessionCopy copy;
  // Every slot gets a picture, but only the named ones are marked as changed here. Slots count
  // from 1 and the vectors from 0: {1, 15} puts colour 15 into pictures[0] and sets changed[0].
  copy.pictures.assign(slotCount, blankPicture(maxPictureSize, maxPictureSize));
  for (auto [k, colour] : slotColours) {
    copy.pictures[k - 1].at(0, 0) = static_cast<uint8_t>(colour);
    copy.changed[k - 1] = true;
  }
  copy.currentSlot = current;
  return copy;
}

void writeFile(const fs::path& path, const Bytes& bytes, mode_t mode = 0600) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The mode is set afterwards because the umask limits what a newly created file gets: 0666 would
  // usually end up as 0644. The stream is a temporary, closed by the end of its statement, so the
  // bytes are written by then.
  chmod(path.c_str(), mode);
}

Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RecoveryCopies : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sw-recovery-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    fs::create_directory(recovery(), folder);
    fs::permissions(recovery(), fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path recovery() const { return folder / "recovery"; }
  fs::path copyPath() const { return recovery() / "session-1-1.swrec"; }
  fs::path lockPath() const { return recovery() / "session-1-1.lock"; }
  Bytes validCopy() const { return encodeSessionCopy(copyWith({{1, 15}}, 1)); }

  int run(std::string_view script, int (*program)() = nullptr, const fs::path& recoveryFolder = {}) {
    ReplaySetup setup;
    setup.drives = {{'C', folder.string()}};
    setup.recoveryFolder = (recoveryFolder.empty() ? recovery() : recoveryFolder).string();
    setup.program = program;
    return runReplayScript(script, setup);
  }

  fs::path folder;
};

// One kind of copy the program must refuse: plant puts it at the given path, and needsRoot marks a
// case that cannot be set up without root.
struct Hostile {
  std::string what;
  std::function<void(const RecoveryCopies&, const fs::path& copy)> plant;
  std::string line;  // what stderr says after the copy's path
  bool needsRoot = false;
};

std::vector<Hostile> hostileCopies() {
  return {
      {"damaged", [](const RecoveryCopies& t, const fs::path& p) {
         Bytes b = t.validCopy();
         b.resize(b.size() / 2);
         writeFile(p, b);
       }, "damaged, left alone"},
      {"random bytes", [](const RecoveryCopies&, const fs::path& p) { writeFile(p, bytesOf("not a copy at all")); },
       "damaged, left alone"},
      {"FIFO", [](const RecoveryCopies&, const fs::path& p) { mkfifo(p.c_str(), 0600); },
       "not a regular file, left alone"},
      {"folder", [](const RecoveryCopies&, const fs::path& p) { fs::create_directory(p); },
       "not a regular file, left alone"},
      {"symlink", [](const RecoveryCopies& t, const fs::path& p) {
         writeFile(t.recovery() / "elsewhere", t.validCopy());
         fs::create_symlink(t.recovery() / "elsewhere", p);
       }, "a symbolic link, left alone"},
      {"foreign owner", [](const RecoveryCopies& t, const fs::path& p) {
         writeFile(p, t.validCopy());
         ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
       }, "owned by another user, left alone", true},
      {"mode 0666", [](const RecoveryCopies& t, const fs::path& p) { writeFile(p, t.validCopy(), 0666); },
       "writable by others, left alone"},
      {"lock file a folder", [](const RecoveryCopies& t, const fs::path& p) {
         writeFile(p, t.validCopy());
         fs::create_directory(t.lockPath());
       }, "its lock file is a folder, left alone"},
      {"lock file a symlink", [](const RecoveryCopies& t, const fs::path& p) {
         writeFile(p, t.validCopy());
         writeFile(t.recovery() / "elsewhere", {});
         fs::create_symlink(t.recovery() / "elsewhere", t.lockPath());
       }, "its lock file is a symbolic link, left alone"},
      {"lock file a FIFO", [](const RecoveryCopies& t, const fs::path& p) {
         writeFile(p, t.validCopy());
         mkfifo(t.lockPath().c_str(), 0600);
       }, "its lock file is not a regular file, left alone"},
      {"too long", [](const RecoveryCopies& t, const fs::path& p) {
         Bytes b = t.validCopy();
         b.resize(sessionCopyLargest + 1);
         writeFile(p, b);
       }, "too long to be a copy, left alone"},
  };
}

TEST_F(RecoveryCopies, HostileCopiesAreLeftAloneWithOneLineEach) {
  for (const Hostile& h : hostileCopies()) {
    SCOPED_TRACE(h.what);
    // Skipped before planting, so there is nothing to clear away for the next case.
    if (h.needsRoot && geteuid() != 0) continue;
    h.plant(*this, copyPath());
    struct stat before {};
    // lstat describes a symbolic link itself, where stat would follow it to its target.
    ASSERT_EQ(lstat(copyPath().c_str(), &before), 0);
    testing::internal::CaptureStderr();
    // Slot 1's top left pixel is at (15, 10) on the screen. The valid copy would make it 15, so 0
    // shows that nothing was restored.
    EXPECT_EQ(run(std::string(notAsked) + "expect pixel 15 10 0\n"), replayPassed);
    std::string said = testing::internal::GetCapturedStderr();
    // Compares all of stderr, so a second line fails the test as well as a missing one.
    EXPECT_EQ(said, "spritewerk: recovery copy " + copyPath().string() + ": " + h.line + "\n");
    struct stat after {};
    ASSERT_EQ(lstat(copyPath().c_str(), &after), 0) << "left in place";
    // The same inode and size show that the entry was neither replaced by another nor cut or
    // extended.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    // All cases use the same path, and mkfifo and create_symlink fail where something already
    // exists, so the folder is emptied between them.
    fs::remove_all(recovery());
    fs::create_directory(recovery());
  }
}

TEST_F(RecoveryCopies, AValidCopyIsAskedAbout) {
  writeFile(copyPath(), validCopy());
  // The restored picture still counts as unsaved, so its changed flag is set.
  EXPECT_EQ(run(std::string(asked) + "key j\nexpect pixel 15 10 15\nexpect state changed[1] true\n"), replayPassed);
  EXPECT_FALSE(fs::exists(copyPath())) << "the old copy is gone";
}

std::vector<std::string> entriesEnding(const fs::path& folder, std::string_view ending) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().ends_with(ending)) found.push_back(e.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

size_t copiesIn(const fs::path& folder) { return entriesEnding(folder, ".swrec").size(); }

// A kill mid-write leaves a temporary, a kill between a removal's two
// steps a lock without its copy; the next start removes both once no
// program holds the lock, and makes no lock for a damaged copy.
TEST_F(RecoveryCopies, LeftoversAreCleanedOnceNoProgramHoldsThem) {
  Bytes half = validCopy();
  half.resize(half.size() / 2);
  writeFile(recovery() / "session-1-1.tmp", half);  // its copy and lock stay
  writeFile(recovery() / "session-1-1.lock", {});
  writeFile(recovery() / "session-1-1.swrec", half);
  writeFile(recovery() / "session-2-2.tmp", half);
  writeFile(recovery() / "session-2-2.lock", {});
  writeFile(recovery() / "session-3-3.lock", {});
  writeFile(recovery() / "session-4-4.tmp", half);
  writeFile(recovery() / "session-5-5.swrec", half);  // damaged, no lock
  writeFile(recovery() / "session-6-6.tmp", half);    // a running program's
  writeFile(recovery() / "session-6-6.lock", {});
  int held = open((recovery() / "session-6-6.lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(notAsked), replayPassed);
  testing::internal::GetCapturedStderr();
  close(held);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(recovery())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"session-1-1.lock", "session-1-1.swrec", "session-5-5.swrec",
                                            "session-6-6.lock", "session-6-6.tmp"}));
}

// The session's cursor column when the trace last acted.
int tracedColumn = 0;
void (*traceAction)(int column) = nullptr;
fs::path stateFolder;

// Each move of the cursor to the right acts once on the state folder.
void actOnColumn(std::span<const uint8_t>) {
  if (state.cursorX == tracedColumn) return;
  tracedColumn = state.cursorX;
  traceAction(tracedColumn);
}

// The state folder removed while the program runs is made again at the
// next write; one that cannot be made is said once and tried again.
TEST_F(RecoveryCopies, AFolderRemovedWhileRunningIsMadeAgain) {
  stateFolder = folder / "state";
  fs::path copies = stateFolder / "spritewerk/recovery";
  traceAction = [](int column) {
    if (column == 1) fs::remove_all(stateFolder);
    if (column == 2) {
      fs::remove_all(stateFolder);
      writeFile(stateFolder, bytesOf("in the way"));
    }
    if (column == 3) fs::remove(stateFolder);
  };
  tracedColumn = 0;
  setSessionTrace(actOnColumn);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("key b SPACE\nseconds 3\n"
                "key RIGHT SPACE\nseconds 3\n"
                "key RIGHT SPACE\nseconds 10\n"
                "key RIGHT SPACE\nseconds 3\n",
                nullptr, copies),
            replayPassed);
  std::string said = testing::internal::GetCapturedStderr();
  setSessionTrace(nullptr);
  EXPECT_EQ(said, "spritewerk: recovery folder " + copies.string() +
                      ": cannot be made (Not a directory), tried again later\n");
  ASSERT_EQ(copiesIn(copies), 1u);
  EXPECT_EQ(fs::status(copies).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(stateFolder).permissions(), fs::perms::owner_all);
  std::optional<SessionCopy> copy = decodeSessionCopy(
      readBytes(copies / entriesEnding(copies, ".swrec")[0]));
  ASSERT_TRUE(copy);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(copy->pictures[0].at(x, 0), 15) << x;
}

// Many orphans: the newest is asked about, locked and read alone; the
// others wait for later starts, none of them locked.
TEST_F(RecoveryCopies, ManyOrphansAreClaimedOneAtATime) {
  writeFile(recovery() / "older.swrec", validCopy());
  for (int n = 0; n < 10000; ++n)
    fs::create_hard_link(recovery() / "older.swrec", recovery() / ("session-" + std::to_string(n) + "-0.swrec"));
  fs::remove(recovery() / "older.swrec");
  struct timespec later[2] = {{0, UTIME_OMIT}, {0, 0}};
  clock_gettime(CLOCK_REALTIME, &later[1]);
  later[1].tv_sec += 10;
  writeFile(copyPath(), encodeSessionCopy(copyWith({{1, 14}}, 1)));
  utimensat(AT_FDCWD, copyPath().c_str(), later, 0);
  // Below what one descriptor per orphan would need.
  struct rlimit limit {};
  getrlimit(RLIMIT_NOFILE, &limit);
  struct rlimit lowered = limit;
  lowered.rlim_cur = 512;
  setrlimit(RLIMIT_NOFILE, &lowered);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(std::string(asked) + "key j\n" + std::string(notAsked) + "expect pixel 15 10 14\n"), replayPassed);
  std::string said = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_NOFILE, &limit);
  EXPECT_EQ(said.substr(0, 300), "");
  EXPECT_FALSE(fs::exists(copyPath())) << "replaced by the new copy";
  EXPECT_EQ(copiesIn(recovery()), 10001u);
  EXPECT_EQ(entriesEnding(recovery(), ".lock").size(), 1u) << "the new copy's only";
  // The new copy is the newest now.
  EXPECT_EQ(run(std::string(asked) + "key j\nexpect pixel 15 10 14\n"), replayPassed);
}

// What a browser tab does when it is hidden or left: the session written at
// once while the program runs, never after its end (normal or fatal).
TEST_F(RecoveryCopies, WrittenAtOnceOnlyWhileTheProgramRuns) {
  struct Case {
    std::string script;
    size_t copies;
  };
  setKeyWatcher([](int key) {  // F9 a fatal error, as main's test key makes it
    if (key == keyF1 + 8) reportError(errorIndexRange);
  });
  for (const Case& c : {Case{"key b SPACE ESC\n", 1}, Case{"key b SPACE ESC ESC j\nexpect ended 0\n", 0},
                        Case{"key b SPACE ESC F9 SPACE\nexpect ended 3\n", 0}}) {
    SCOPED_TRACE(c.script);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.script), replayPassed);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(copiesIn(recovery()), 0u) << "nothing within the 2 s";
    flushSessionCopy();
    EXPECT_EQ(copiesIn(recovery()), c.copies);
    fs::remove_all(recovery());
    fs::create_directory(recovery());
  }
  setKeyWatcher(nullptr);
}

// The program is passed as a plain function pointer, which cannot carry arguments, so the list
// travels through this variable. A test must fill it before it calls run.
std::vector<std::string> startupFiles;
int programWithFiles() { return runProgramWithFiles(startupFiles); }

// The top left pixel is the only one coloured, and the one the scripts read to tell which picture
// a slot holds.
Bytes pictureOfColour(int colour) {
  return pictureRecord(maxPictureSize, maxPictureSize, 0,
                       [colour](int x, int y) { return x == 0 && y == 0 ? colour : 0; });
}

// Slots 1 and 3 restored: a sequence of three goes into slot 2 alone (it
// ends before the taken slot 3 as it ends at slot 10), the single picture
// after it into slot 4; the restored current slot stays.
TEST_F(RecoveryCopies, FilesGoIntoTheSlotsTheCopyLeavesFree) {
  writeFile(copyPath(), encodeSessionCopy(copyWith({{1, 15}, {3, 14}}, 3)));
  writeFile(folder / "SEQ.KEL", pictureFile(3, pictureOfColour(11) + pictureOfColour(12) + pictureOfColour(13)));
  writeFile(folder / "ONE.KEL", pictureFile(0, pictureOfColour(9)));
  startupFiles = {(folder / "SEQ.KEL").string(), (folder / "ONE.KEL").string()};
  // The slots' pixels are 80 apart: x 15, 95, 175, 255 and 335 are slots 1 to 5. Colours 12 and 13
  // of the sequence appear nowhere, and slot 5 stays blank. Restored slots count as changed,
  // loaded ones do not.
  std::string script = std::string(asked) +
                       "key j\n"
                       "expect pixel 15 10 15\nexpect pixel 95 10 11\nexpect pixel 175 10 14\n"
                       "expect pixel 255 10 9\nexpect pixel 335 10 0\n"
                       "expect state changed[1] true\nexpect state changed[2] false\nexpect state changed[3] true\n"
                       "expect state changed[4] false\nexpect state currentSlot 3\n";
  EXPECT_EQ(run(script, programWithFiles), replayPassed);
}

// Answered N, the files load from slot 1 as without a copy.
TEST_F(RecoveryCopies, FilesAfterNLoadAsEver) {
  writeFile(copyPath(), encodeSessionCopy(copyWith({{1, 15}}, 1)));
  writeFile(folder / "ONE.KEL", pictureFile(0, pictureOfColour(9)));
  startupFiles = {(folder / "ONE.KEL").string()};
  // The copy and the file both aim at slot 1, so colour 9 instead of 15 shows that the file took
  // it, and the cleared flag that nothing was restored.
  EXPECT_EQ(run(std::string(asked) + "key n\nexpect pixel 15 10 9\nexpect state changed[1] false\n", programWithFiles),
            replayPassed);
  // Declining removes the copy too, so it cannot be offered at the next start.
  EXPECT_FALSE(fs::exists(copyPath()));
}
}  // namespace

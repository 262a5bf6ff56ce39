// Recovery copies at start-up through the whole program: hostile copies
// are left alone with one line each and no question, and picture files
// named at start-up go into the slots a restored copy leaves free.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/recovery_copy.h"
#include "app/startup.h"
#include "formats/picture_bytes_test_support.h"
#include "formats/session_copy.h"
#include "platform/keyboard.h"
#include "replay/runner.h"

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

class RecoveryCopies : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sw-recovery-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a string it may change. Each test
    // gets a folder of its own.
    folder = mkdtemp(pattern.data());
    fs::create_directory(recovery(), folder);
    fs::permissions(recovery(), fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path recovery() const { return folder / "recovery"; }
  fs::path copyPath() const { return recovery() / "session-1-1.swrec"; }
  Bytes validCopy() const { return encodeSessionCopy(copyWith({{1, 15}}, 1)); }

  // The test's folder serves as drive C and its subfolder as the recovery folder, so copies and
  // picture files stay inside what TearDown removes.
  int run(std::string_view script, int (*program)() = nullptr) {
    ReplaySetup setup;
    setup.drives = {{'C', folder.string()}};
    setup.recoveryFolder = recovery().string();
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

// The link, foreign owner and mode cases hold a complete valid copy, so only the file's kind,
// owner or mode can be the reason for refusal. The FIFO has no writer: a plain blocking open for
// reading would hang the run.
std::vector<Hostile> hostileCopies() {
  return {
      {"damaged", [](const RecoveryCopies& t, const fs::path& p) {
         Bytes b = t.validCopy();
         // Keeps a valid beginning and loses the rest.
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
         // The target is a valid copy under a name without .swrec, and the single line expected
         // names the link.
         writeFile(t.recovery() / "elsewhere", t.validCopy());
         fs::create_symlink(t.recovery() / "elsewhere", p);
       }, "a symbolic link, left alone"},
      {"foreign owner", [](const RecoveryCopies& t, const fs::path& p) {
         writeFile(p, t.validCopy());
         // An assertion that fails inside the lambda leaves only the lambda; the test itself goes
         // on.
         ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
       }, "owned by another user, left alone", true},
      {"mode 0666", [](const RecoveryCopies& t, const fs::path& p) { writeFile(p, t.validCopy(), 0666); },
       "writable by others, left alone"},
      {"too long", [](const RecoveryCopies& t, const fs::path& p) {
         Bytes b = t.validCopy();
         // One byte over the limit, the smallest length that is too long. The valid copy still
         // stands at the front, followed by zeros.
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

size_t copiesIn(const fs::path& folder) {
  size_t n = 0;
  // The comparison adds 1 for a name ending in .swrec and 0 for others.
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".swrec";
  return n;
}

// What a browser tab does when it is hidden or left: the session written at
// once while the program runs, never after its end (normal or fatal).
TEST_F(RecoveryCopies, WrittenAtOnceOnlyWhileTheProgramRuns) {
  struct Case {
    std::string script;
    size_t copies;
  };
  setFatalTestKey(keyF1 + 8);  // F9
  // The first script stops while the program is still running, so the flush has a session to
  // write. The other two let it end, normally with 0 and fatally with 3, and the same flush must
  // then write nothing.
  for (const Case& c : {Case{"key b SPACE ESC\n", 1}, Case{"key b SPACE ESC ESC j\nexpect ended 0\n", 0},
                        Case{"key b SPACE ESC F9 SPACE\nexpect ended 3\n", 0}}) {
    SCOPED_TRACE(c.script);
    // Captured and thrown away: what the runs print is not part of this test.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.script), replayPassed);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(copiesIn(recovery()), 0u) << "nothing within the 2 s";
    flushSessionCopy();
    EXPECT_EQ(copiesIn(recovery()), c.copies);
    fs::remove_all(recovery());
    fs::create_directory(recovery());
  }
  // The key setting outlives the test, so it is taken back for the tests that follow.
  setFatalTestKey(keyNone);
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

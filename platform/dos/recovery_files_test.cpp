/*
 * Runs the recovery store on real files below a HostFolder. Other programs are played by fork,
 * since a lock has to belong to another process to be refused, and a later start by
 * releaseRecovery, which gives up the locks and the list of orphans but leaves the files. A
 * written copy therefore becomes an orphan that claimAll can find.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/recovery_store.h"

namespace {
std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Sorted, since directory_iterator gives no fixed order.
std::vector<std::string> endingIn(const HostFolder& folder, const std::string& sub, std::string_view ending) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(folder / sub))
    if (e.path().string().ends_with(ending)) found.push_back(e.path().string());
  std::sort(found.begin(), found.end());
  return found;
}

// What a start claims when it takes every orphan.
std::vector<OrphanCopy> claimAll(size_t most) {
  std::vector<OrphanCopy> found;
  // A call yields one orphan and keeps its lock, so the claimed copies stay taken after the loop,
  // until they are removed or released.
  for (OrphanCopy copy; claimNextOrphan(most, copy);) found.push_back(copy);
  return found;
}

// How many orphans a program starting now would claim.
int claimsOfAnotherStart() {
  pid_t child = fork();
  if (child == 0) {
    // The child inherits the parent's claims and must drop them to list the folder anew. Closing
    // its descriptors does not free the locks: flock ties them to the open file, which the parent
    // still holds.
    releaseRecovery();
    _exit(static_cast<int>(claimAll(100).size()));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The count travels as the exit status; -1 means that the child did not end normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RecoveryFiles : public ::testing::Test {
 protected:
  void SetUp() override { setRecoveryFolder(folder / "state/spritewerk/recovery"); }
  // Gives up the locks and the folder's descriptor before the HostFolder member is destroyed.
  void TearDown() override { setRecoveryFolder(""); }
  HostFolder folder;
};

TEST(RecoveryFolder, FollowsTheDesktopStateFolderConvention) {
  EXPECT_EQ(defaultRecoveryFolder("/s", "/h"), "/s/spritewerk/recovery");
  EXPECT_EQ(defaultRecoveryFolder("", "/h"), "/h/.local/state/spritewerk/recovery");
  EXPECT_EQ(defaultRecoveryFolder("relative", "/h"), "/h/.local/state/spritewerk/recovery");
  EXPECT_EQ(defaultRecoveryFolder("", ""), "");
}

// The folders are made private, the copy is 0600 and nothing temporary is left.
TEST_F(RecoveryFiles, OwnCopyIsPrivateAndReplacedWhole) {
  ASSERT_TRUE(writeOwnCopy(bytes("first")));
  ASSERT_TRUE(writeOwnCopy(bytes("second")));
  EXPECT_EQ(modeOf(folder / "state"), 0700u);
  EXPECT_EQ(modeOf(folder / "state/spritewerk/recovery"), 0700u);
  std::vector<std::string> copies = endingIn(folder, "state/spritewerk/recovery", ".swrec");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(modeOf(copies[0]), 0600u);
  EXPECT_EQ(folder.readFile(copies[0].substr(folder.path.size() + 1)), "second");
  EXPECT_EQ(endingIn(folder, "state/spritewerk/recovery", ".tmp").size(), 0u);
  endRecovery();
  EXPECT_EQ(folder.names().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder / "state/spritewerk/recovery"));
}

// A copy is an orphan once its program's lock is free: a running program's
// copy is never offered, a killed one's is, and only to one claimant.
TEST_F(RecoveryFiles, OnlyCopiesWhoseLockIsFreeAreClaimed) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    bool written = writeOwnCopy(bytes("child"));
    char c = written ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has its copy on disk and its lock held.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_TRUE(claimAll(100).empty()) << "the child still runs";
  kill(child, SIGKILL);
  // Once the child is reaped its descriptors are closed, and so its lock is free.
  waitpid(child, nullptr, 0);
  // The claimAll above used up the list of this start; without a new one the next call would find
  // nothing.
  releaseRecovery();  // a later start
  std::vector<OrphanCopy> orphans = claimAll(100);
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].bytes, bytes("child"));
  EXPECT_EQ(claimsOfAnotherStart(), 0) << "claimed once";
  removeOrphanCopy(orphans[0].name);
  EXPECT_TRUE(std::filesystem::is_empty(folder / "state/spritewerk/recovery"));
  close(ready[0]);
  close(ready[1]);
}

TEST_F(RecoveryFiles, NewestFirstAndAReleasedCopyStays) {
  ASSERT_TRUE(writeOwnCopy(bytes("older")));
  // Also forgets the own name, so the next write makes a second copy instead of replacing the
  // first.
  releaseRecovery();
  ASSERT_TRUE(writeOwnCopy(bytes("newer")));
  releaseRecovery();
  std::vector<OrphanCopy> orphans = claimAll(100);
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].bytes, bytes("newer"));
  EXPECT_EQ(orphans[1].bytes, bytes("older"));
  releaseOrphanCopy(orphans[0].name);
  removeOrphanCopy(orphans[1].name);
  releaseRecovery();  // a later start
  orphans = claimAll(100);
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].bytes, bytes("newer"));
}

TEST_F(RecoveryFiles, NoFolderNoCopies) {
  setRecoveryFolder("");
  EXPECT_FALSE(recoveryKept());
  EXPECT_FALSE(writeOwnCopy(bytes("x")));
  EXPECT_TRUE(claimAll(100).empty());
}
}  // namespace

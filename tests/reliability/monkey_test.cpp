// A short stretch of the long random run, with a few seeds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/reliability/monkey_test_support.h"

namespace {
class Monkey : public ::testing::TestWithParam<uint64_t> {
 protected:
  std::filesystem::path folder;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "sw-monkey-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    resetDrives();
  }
};

TEST_P(Monkey, KeepsThePictureStoreWhole) {
  MonkeyReport r = runMonkey(GetParam(), 3000, folder);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.keys, 3000);
  for (long started : r.commands) EXPECT_GT(started, 0) << "a command never started";
  EXPECT_GT(r.historySteps, 0) << "no undo step to check";
  // The dialog's list files are gone outside the dialog.
  EXPECT_TRUE(std::filesystem::is_empty(folder / ".temp"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1, 2, 3));
}  // namespace

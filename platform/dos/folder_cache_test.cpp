#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_test_support.h"

namespace {
// A folder that has not changed for a while is kept between lookups; a
// change to it, from outside or through a save, must still be seen: here
// the aliases move on when a name sorts in before the others.
TEST_F(DosFs, AKeptFolderFollowsItsChanges) {
  c.writeFile("Sprite one.kel", "one");
  c.writeFile("Sprite two.kel", "two");
  struct stat st;
  ASSERT_EQ(stat(c.path.c_str(), &st), 0);
  while (time(nullptr) <= std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) + 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(readAll("SPRITE~1.KEL"), "one");
  EXPECT_EQ(readAll("SPRITE~2.KEL"), "two");

  c.writeFile("Sprite a.kel", "a");
  EXPECT_EQ(readAll("SPRITE~1.KEL"), "a");
  EXPECT_EQ(readAll("SPRITE~3.KEL"), "two");
  EXPECT_EQ(listed("*.*", false), (std::vector<std::string>{"SPRITE~1.KEL", "SPRITE~2.KEL", "SPRITE~3.KEL"}));
  ASSERT_TRUE(save("SPRITE~2.KEL", "ONE"));
  EXPECT_EQ(c.readFile("Sprite one.kel"), "ONE");
  std::filesystem::rename(c / "Sprite a.kel", c / "Sprite z.kel");
  EXPECT_EQ(readAll("SPRITE~1.KEL"), "ONE");
  EXPECT_EQ(readAll("SPRITE~3.KEL"), "a");
}
}  // namespace

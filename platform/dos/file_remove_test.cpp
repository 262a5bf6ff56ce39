#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_test_support.h"

namespace {
// A removal finds its file as a load would: by its DOS name, never a hidden
// one, a folder or anything outside the drive; a refusal removes nothing.
TEST_F(DosFs, ARemovalTakesOnlyAFileOfTheDrive) {
  HostFolder outside;
  outside.writeFile("victim.kel", "x");
  c.writeFile("hero.kel", "x");
  c.writeFile("Long File Name.kel", "x");
  c.writeFile(".hidden", "x");
  c.mkdir("SUB");
  ASSERT_EQ(symlink((outside / "victim.kel").c_str(), (c / "link.kel").c_str()), 0);
  struct Case {
    const char* dosName;
    int error;
  } cases[] = {
      {"HERO.KEL", 0},
      {"LONGFI~1.KEL", 0},
      {"HERO.KEL", errorFileNotFound},  // gone
      {".HIDDEN", errorBadName},
      {"SUB", errorPathAccess},
      {"LINK.KEL", errorPermission},  // a link that leads out of the drive
      {"..\\VICTIM.KEL", errorPathNotFound},
  };
  for (const Case& k : cases) EXPECT_EQ(dosRemoveFile(k.dosName), k.error) << k.dosName;
  EXPECT_FALSE(c.exists("hero.kel"));
  EXPECT_FALSE(c.exists("Long File Name.kel"));
  EXPECT_TRUE(c.exists(".hidden"));
  EXPECT_TRUE(c.exists("SUB"));
  EXPECT_TRUE(outside.exists("victim.kel"));
  EXPECT_EQ(reportedError, 0);
}
}  // namespace

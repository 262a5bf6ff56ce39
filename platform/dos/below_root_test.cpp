/*
 * Checks the drive layer against a real host folder holding four links, two leading outside the
 * drive and two staying inside. Paths that climb above the root and links that lead out must be
 * refused with their own error numbers and leave the outside file unchanged. The inner links must
 * then work for listing, reading, saving and changing directory. The steps build on each other:
 * the last read expects what the save through ALIAS.TXT wrote.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/ending.h"

namespace {
TEST_F(DosFs, NoPathLeavesItsDrive) {
  HostFolder outside;
  outside.writeFile("secret.txt", "secret");
  outside.mkdir("dir");
  c.mkdir("inner/deep");
  c.writeFile("inner/deep/ok.txt", "ok");
  symlink(outside.path.c_str(), (c / "out").c_str());
  symlink((outside / "secret.txt").c_str(), (c / "leak.txt").c_str());
  symlink((c / "inner/deep").c_str(), (c / "short").c_str());
  symlink((c / "inner/deep/ok.txt").c_str(), (c / "alias.txt").c_str());

  EXPECT_FALSE(dosChangeDir(".."));  // the root has no parent
  EXPECT_EQ(reportedError, errorPathNotFound);
  EXPECT_EQ(readAll("C:\\..\\SECRET.TXT"), "<not opened>");
  // One ".." only returns from INNER to the root; the second would climb above it.
  EXPECT_EQ(readAll("C:\\INNER\\..\\..\\SECRET.TXT"), "<not opened>");
  EXPECT_EQ(reportedError, errorPathNotFound);

  // A link leading out reports a permission error, unlike the path error for climbing above the
  // root.
  EXPECT_FALSE(dosChangeDir("OUT"));
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_EQ(readAll("OUT\\SECRET.TXT"), "<not opened>");
  EXPECT_EQ(readAll("LEAK.TXT"), "<not opened>");
  EXPECT_EQ(reportedError, errorPermission);
  EXPECT_FALSE(save("LEAK.TXT", "overwritten"));
  EXPECT_EQ(outside.readFile("secret.txt"), "secret");
  EXPECT_TRUE(std::filesystem::is_symlink(c / "leak.txt"));  // the refused save left the link
  // The refused changes of directory left the current one at the root.
  EXPECT_EQ(dosCurrentDir(), "");

  // Links that stay inside work, and links outside are not listed.
  EXPECT_EQ(listed("*.*", false), (std::vector<std::string>{"ALIAS.TXT"}));
  EXPECT_EQ(listed("*.*", true), (std::vector<std::string>{"INNER", "SHORT"}));
  EXPECT_EQ(readAll("ALIAS.TXT"), "ok");
  EXPECT_TRUE(save("ALIAS.TXT", "saved"));
  EXPECT_EQ(c.readFile("inner/deep/ok.txt"), "saved");  // through the link; the link stays
  EXPECT_TRUE(std::filesystem::is_symlink(c / "alias.txt"));
  ASSERT_TRUE(dosChangeDir("SHORT"));
  // The current directory keeps the link's name, not INNER\DEEP where it leads.
  EXPECT_EQ(dosCurrentDir(), "SHORT");
  EXPECT_EQ(readAll("OK.TXT"), "saved");
}
}  // namespace

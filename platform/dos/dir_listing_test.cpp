/*
 * Fills a fresh C: with real host files and compares the whole listing, so order counts as well as
 * content. Names taken from the listing are then used to enter a folder or to read and save a
 * file, which ties the listing to the lookup.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/text.h"

namespace {
// Host names to the listing's lines, files and directories apart.
TEST_F(DosFs, ListingShowsShortNamesSortedAndHidesDotFiles) {
  for (const char* name : {"hero.kel", "Long File Name.kel", "longfilename.kel", "a.b.c", "x y.bmp", "Ärger.kel",
                           "noext", "CASE~1.TXT", "CASE.TXT", "Case.txt", ".hidden", ".profile.kel", "README"})
    c.writeFile(name, "x");
  c.mkdir("Sprites");
  c.mkdir("old stuff");
  c.mkdir(".git");
  // Names sort by unsigned byte, so the code page's Ä, above the ASCII range, comes last.
  std::vector<std::string> files = {"A_B~1.C",  "CASE~1.TXT", "CASE~2.TXT", "CASE~3.TXT",   "HERO.KEL", "LONGFI~1.KEL",
                                    "LONGFI~2.KEL", "NOEXT", "README", "XY~1.BMP", std::string("ÄRGER.KEL"_cp)};
  EXPECT_EQ(listed("*.*", false), files);
  EXPECT_EQ(listed("*.*", true), (std::vector<std::string>{"OLDSTU~1", "SPRITES"}));  // no "..": the root
  EXPECT_EQ(listed("*.", false), (std::vector<std::string>{"NOEXT", "README"}));
  EXPECT_EQ(listed("l*.kel", false), (std::vector<std::string>{"LONGFI~1.KEL", "LONGFI~2.KEL"}));
  EXPECT_EQ(reportedError, 0);

  ASSERT_TRUE(dosChangeDir("SPRITES"));
  c.writeFile("Sprites/sub.kel", "x");
  EXPECT_EQ(listed("*.*", true), (std::vector<std::string>{".."}));
  EXPECT_EQ(listed("*.*", false), (std::vector<std::string>{"SUB.KEL"}));
}

TEST_F(DosFs, ANameThatIsNotUtf8KeepsItsExtension) {
  c.writeFile("bad\xff.kel", "bad");
  c.writeFile("ok.kel", "ok");
  EXPECT_EQ(listed("*.KEL", false), (std::vector<std::string>{"BAD_~1.KEL", "OK.KEL"}));
  EXPECT_EQ(readAll("BAD_~1.KEL"), "bad");
  // The save must reach the host file behind the alias, not create a second one called BAD_~1.KEL.
  EXPECT_TRUE(save("BAD_~1.KEL", "new"));
  EXPECT_EQ(c.readFile("bad\xff.kel"), "new");
}
}  // namespace

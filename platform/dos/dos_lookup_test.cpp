/*
 * Drives name lookup through the public calls: finding existing files, creating new ones, and
 * failing with the right number. The host folder is written and read directly beside the layer, so
 * a test can tell which host file a DOS name really reached. Reported errors arrive through the
 * trap that the fixture sets.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/ending.h"
#include "platform/text.h"

namespace {
TEST_F(DosFs, LookupFindsShortNamesAliasesAndExactHostNames) {
  c.writeFile("Long File Name.kel", "long");
  c.writeFile("hero.kel", "hero");
  c.writeFile("CASE.TXT", "upper");
  c.writeFile("Case.txt", "mixed");
  EXPECT_EQ(readAll("C:\\LONGFI~1.KEL"), "long");
  EXPECT_EQ(readAll("longfi~1.kel"), "long");
  EXPECT_EQ(readAll("C:\\HERO.KEL"), "hero");
  // The host may return the two files in either order, yet Case.txt is expected to hold the second
  // alias.
  EXPECT_EQ(readAll("C:\\CASE~2.TXT"), "mixed");
  // Case duplicates have only aliases, but the exact host name still finds
  // its file, so a save never replaces it unasked.
  EXPECT_EQ(readAll("CASE.TXT"), "upper");
  EXPECT_EQ(readAll("Case.txt"), "mixed");
  // Both host files are read afterwards, since a save landing on the wrong one would still return
  // true.
  EXPECT_TRUE(save("Case.txt", "new"));
  EXPECT_EQ(c.readFile("Case.txt"), "new");
  EXPECT_EQ(c.readFile("CASE.TXT"), "upper");
}

TEST_F(DosFs, NewNamesAreCreatedAsTypedAndCut) {
  EXPECT_TRUE(save("C:\\NewPic.kel", "a"));
  // The base is cut to eight characters and the extension to three, giving VeryLong.kel with the
  // typed case kept.
  EXPECT_TRUE(save("VeryLongName.kelvin", "b"));
  EXPECT_TRUE(save("C:\\" + std::string("ärger.kel"_cp), "c"));
  EXPECT_EQ(c.readFile("NewPic.kel"), "a");
  EXPECT_EQ(c.readFile("VeryLong.kel"), "b");
  EXPECT_EQ(c.readFile("ärger.kel"), "c");
  // The file made as NewPic.kel is found again by its upper-case short name.
  EXPECT_EQ(readAll("NEWPIC.KEL"), "a");
}

TEST_F(DosFs, FailuresMapOntoTheErrorNumbers) {
  // These two give the cases below a real file and a real folder to misuse, as in opening SUB or
  // entering FILE.KEL.
  c.writeFile("file.kel", "x");
  c.mkdir("sub");
  struct Case {
    std::string what;
    // Returns true if the call succeeded, which is a test failure for every case here.
    std::function<bool()> operation;
    int error;
  };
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
      {"listing with a second dot", [] { return !dosListCurrentDir("A.B.C", false).empty(); }, errorBadName},
  };
  for (const Case& k : cases) {
    // Cleared before each case, so a number left by the previous one cannot pass for this one's.
    reportedError = 0;
    EXPECT_FALSE(k.operation()) << k.what;
    EXPECT_EQ(reportedError, k.error) << k.what;
  }
  // The failed changes of drive and directory must have left both where they were.
  EXPECT_EQ(dosCurrentDrive(), 'C');
  EXPECT_EQ(dosCurrentDir(), "");
}
}  // namespace

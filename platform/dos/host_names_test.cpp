/*
 * Runs a table of host paths through dosNameOfHost over two mapped folders and one that no drive
 * holds. Each row gives the expected return value and, for 0, the DOS name. The files are made
 * after the mapping and before the first lookup.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_test_support.h"
#include "platform/ending.h"

namespace {
// Files named on the command line: their DOS names through the drives, in
// short names, C: first; the reasons when there is none.
TEST(DosNameOfHost, ShortNamesThroughTheDrivesOrTheReason) {
  HostFolder c, e, elsewhere;
  useDrives(c);
  mapDrive('E', e.path);
  c.writeFile("hero.kel", "x");
  c.writeFile("Long Folder Name/walk cycle.kel", "x");
  c.writeFile(".hidden.kel", "x");
  // SUB/../hero.kel needs this folder to exist, since stat passes through SUB before going up
  // again. SUB by itself gives the path that is not a regular file.
  c.mkdir("SUB");
  e.writeFile("E.KEL", "x");
  elsewhere.writeFile("A.KEL", "x");
  struct Case {
    std::string host;
    int error;
    std::string dosName;
  };
  for (const Case& k : {Case{c / "hero.kel", 0, "C:\\HERO.KEL"},
                        Case{c / "SUB/../hero.kel", 0, "C:\\HERO.KEL"},
                        Case{c / "Long Folder Name/walk cycle.kel", 0, "C:\\LONGFO~1\\WALKCY~1.KEL"},
                        Case{e / "E.KEL", 0, "E:\\E.KEL"},
                        Case{c / "missing.kel", errorFileNotFound, ""},
                        Case{c / "SUB", errorPathAccess, ""},
                        Case{c / ".hidden.kel", errorDeviceUnavailable, ""},
                        Case{elsewhere / "A.KEL", errorDeviceUnavailable, ""}}) {
    std::string dosName;
    EXPECT_EQ(dosNameOfHost(k.host, dosName), k.error) << k.host;
    if (k.error == 0) {
      EXPECT_EQ(dosName, k.dosName) << k.host;
    }
  }
  EXPECT_EQ(reportedError, 0);
}
}  // namespace

/*
 * Drives the table through the public DOS calls on real host folders, checking results by file
 * contents as well as by the reported directory. A relative name must resolve against the current
 * directory of its own drive, whichever drive is current.
 */
#include "platform/dos/dosfs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_test_support.h"

namespace {
TEST_F(DosFs, EachDriveKeepsItsCurrentDirectory) {
  HostFolder e;
  // The lower-case letter is deliberate: mapDrive() stores it as E.
  mapDrive('e', e.path);
  c.mkdir("Sprites/Old");
  e.mkdir("work");
  c.writeFile("Sprites/Old/a.kel", "a");
  c.writeFile("Sprites/b.kel", "b");

  ASSERT_TRUE(dosChangeDir("C:\\SPRITES\\OLD"));
  EXPECT_EQ(dosCurrentDir(), "SPRITES\\OLD");
  EXPECT_EQ(readAll("A.KEL"), "a");
  EXPECT_EQ(readAll("..\\B.KEL"), "b");
  EXPECT_EQ(readAll("C:..\\B.KEL"), "b");

  ASSERT_TRUE(dosChangeDir("E:\\WORK"));
  EXPECT_EQ(dosCurrentDrive(), 'C');  // a directory change never changes the drive
  EXPECT_EQ(dosCurrentDir(), "SPRITES\\OLD");
  ASSERT_TRUE(dosChangeDrive('E'));
  EXPECT_EQ(dosCurrentDir(), "WORK");
  EXPECT_TRUE(save("new.kel", "n"));
  EXPECT_EQ(e.readFile("work/new.kel"), "n");
  EXPECT_EQ(readAll("C:A.KEL"), "a");  // C: still in SPRITES\OLD

  ASSERT_TRUE(dosChangeDir(".."));
  EXPECT_EQ(dosCurrentDir(), "");
  // Moves C: while E: is current, so the switch back must find C: at its root.
  ASSERT_TRUE(dosChangeDir("C:\\"));
  ASSERT_TRUE(dosChangeDrive('C'));
  EXPECT_EQ(dosCurrentDir(), "");
}

TEST_F(DosFs, DrivesAreMappedOnFoldersOnly) {
  EXPECT_FALSE(mapDrive('B', c.path));
  EXPECT_FALSE(mapDrive('1', c.path));
  EXPECT_FALSE(mapDrive('E', c / "missing"));
  c.writeFile("plain", "x");
  EXPECT_FALSE(mapDrive('E', c / "plain"));
  EXPECT_TRUE(mapDrive('A', c.path));
  EXPECT_TRUE(dosChangeDrive('a'));
  // After unmapAllDrives start-up keeps only what was mapped since.
  resetDrives();
  // The reset also left A:, the current drive until here.
  EXPECT_EQ(dosCurrentDrive(), 'C');
  EXPECT_TRUE(dosChangeDir("A:\\"));
  // unmapAllDrives() turned the defaults off, so the reset gives D: no home folder.
  EXPECT_FALSE(dosChangeDrive('D'));
}
}  // namespace

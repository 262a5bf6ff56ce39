#include "files/rescue.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/file_test_support.h"

namespace {
using RescueTest = FileTest;

// The drive layer's hook makes someone else's C:\RESCUE.KEL appear after
// this many more names are resolved: 0 during the check that the name is
// free, 1 after the save itself found it free and before its rename.
int resolutionsBefore = 0;
// The hook is a plain function without access to the fixture, so the test copies its folder here.
std::filesystem::path hookFolder;

void createTheirRescueFile() {
  // With 1, the first call only counts down and sets the hook again; the second creates the file.
  if (resolutionsBefore-- > 0) {
    dosOnResolved(createTheirRescueFile);
    return;
  }
  std::ofstream(hookFolder / "RESCUE.KEL", std::ios::binary) << "theirs";
}

TEST_F(RescueTest, WritesAllTenPicturesAsOneSequence) {
  for (int k = 1; k <= slotCount; ++k) paintSlot(k, 2 * k, 3, [k](int x, int y) { return k * 10 + x + y; });
  state.currentSlot = 11;  // a preview was being drawn

  EXPECT_EQ(writeRescueFile(), "C:\\RESCUE.KEL");

  EXPECT_EQ(state.currentSlot, 11);
  Bytes file = readHostFile("RESCUE.KEL");
  size_t size = 9;
  // The widths 2 to 20 add up to 110, so the file has 9 + 30 + 330 = 369 bytes.
  for (int k = 1; k <= slotCount; ++k) size += 3 + 2 * k * 3;
  ASSERT_EQ(file.size(), size);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 9), (bytesOf("K&ELv3.0") + Bytes{10}));
  EXPECT_EQ(Bytes(file.begin() + 9, file.begin() + 12), (Bytes{2, 3, 0}));
  EXPECT_EQ(file[12], 10);
  EXPECT_EQ(file.back(), 100 + 19 + 2);  // slot 10, pixel (19, 2)
}

TEST_F(RescueTest, NeverReplacesAFileOrADirectory) {
  writeHostFile("RESCUE.KEL", bytesOf("mine"));
  // In lower case, because DOS names ignore case and this one must still count as taken.
  writeHostFile("rescue1.kel", bytesOf("mine too"));
  std::filesystem::create_directory(folder / "RESCUE2.KEL");

  EXPECT_EQ(writeRescueFile(), "C:\\RESCUE3.KEL");
  // The first call's own file now blocks RESCUE3.
  EXPECT_EQ(writeRescueFile(), "C:\\RESCUE4.KEL");

  EXPECT_EQ(readHostFile("RESCUE.KEL"), bytesOf("mine"));
  EXPECT_EQ(readHostFile("rescue1.kel"), bytesOf("mine too"));
  EXPECT_EQ(readHostFile("RESCUE3.KEL").size(), 9u + 10 * (3 + 48 * 48));
}

// The script after a fatal error follows the same rule beside the pictures.
TEST_F(RescueTest, TheScriptTooNeverReplacesAFile) {
  writeHostFile("RESCUE.SWR", bytesOf("mine"));
  writeHostFile("RESCUE.KEL", bytesOf("pictures"));
  EXPECT_EQ(writeRescueScript("key b\n"), "C:\\RESCUE1.SWR");
  EXPECT_EQ(readHostFile("RESCUE.SWR"), bytesOf("mine"));
  EXPECT_EQ(readHostFile("RESCUE1.SWR"), bytesOf("key b\n"));
}

TEST_F(RescueTest, AFileThatAppearsMeanwhileIsNeverReplaced) {
  hookFolder = folder;
  for (int resolutions : {0, 1}) {
    // Clears the previous round's files, so both rounds start with the names free.
    std::filesystem::remove(folder / "RESCUE.KEL");
    std::filesystem::remove(folder / "RESCUE1.KEL");
    resolutionsBefore = resolutions;
    dosOnResolved(createTheirRescueFile);

    EXPECT_EQ(writeRescueFile(), "C:\\RESCUE1.KEL") << resolutions;

    // Leaves no hook behind for later file access.
    dosOnResolved(nullptr);
    EXPECT_EQ(readHostFile("RESCUE.KEL"), bytesOf("theirs")) << resolutions;
    EXPECT_EQ(readHostFile("RESCUE1.KEL").size(), 9u + 10 * (3 + 48 * 48)) << resolutions;
    size_t names = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_EQ(names, 2u) << resolutions;  // no temporary file left
  }
}

TEST_F(RescueTest, WritesIntoCsRootWhateverTheCurrentDirectory) {
  std::filesystem::create_directory(folder / "SUB");
  ASSERT_TRUE(dosChangeDir("C:\\SUB"));
  EXPECT_EQ(writeRescueFile(), "C:\\RESCUE.KEL");
  EXPECT_TRUE(std::filesystem::exists(folder / "RESCUE.KEL"));
}
}  // namespace

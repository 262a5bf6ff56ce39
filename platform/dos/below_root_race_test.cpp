// A folder of the drive swapped for a link to a folder outside it, by
// someone who may write into the drive: at the worst moment (between the
// lookup and the host calls) and at random ones. Nothing outside the drive
// may be created, changed or read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/dosfs.h"

namespace {
bool listsSecret() {
  for (const DosEntry& e : dosListCurrentDir("*.*", false))
    if (e.name == "SECRET.KEL") return true;
  return false;
}

// SUB is a folder of the drive, ".swap" beside it a link to the outside.
class DriveRace : public ::testing::Test {
 public:
  // SUB and the link trade places in one step, as renameat2 lets anyone do.
  void swap() { renameat2(AT_FDCWD, (c / "SUB").c_str(), AT_FDCWD, (c / ".swap").c_str(), RENAME_EXCHANGE); }
  static inline DriveRace* swapping = nullptr;

 protected:
  void SetUp() override {
    useDrives(c);
    c.writeFile("SUB/Y.KEL", "inside");
    outside.writeFile("Y.KEL", "outside");
    outside.writeFile("SECRET.KEL", "secret");
    std::filesystem::create_directory_symlink(outside.path, c / ".swap");
    swapping = this;
  }
  void TearDown() override {
    dosOnResolved(nullptr);
    unmapAllDrives();
  }

  void swapBack() {
    if (std::filesystem::is_symlink(c / "SUB")) swap();
  }
  // What is in the outside folder besides its own two files.
  std::vector<std::string> strays() const {
    std::vector<std::string> found;
    for (const std::string& name : outside.names())
      if (name != "Y.KEL" && name != "SECRET.KEL") found.push_back(name);
    return found;
  }
  bool outsideKept() const {
    return strays().empty() && outside.readFile("Y.KEL") == "outside" && outside.readFile("SECRET.KEL") == "secret";
  }

  HostFolder c, outside;
};

void swapNow() { DriveRace::swapping->swap(); }

TEST_F(DriveRace, ASwapBetweenLookupAndUseLeadsNowhereOutside) {
  struct Case {
    const char* what;
    std::function<bool()> staysInside;  // runs with the swap armed
  };
  const Case cases[] = {
      {"save", [] { save("C:\\SUB\\X.KEL", "new"); return true; }},
      {"load", [] { return readAll("C:\\SUB\\Y.KEL") != "outside"; }},
      {"abandoned save", [] { dosClose(dosCreate("C:\\SUB\\X.KEL")); return true; }},
      {"listing", [] {
         dosOnResolved(nullptr);
         if (!dosChangeDir("C:\\SUB")) return false;
         dosOnResolved(swapNow);
         return !listsSecret();
       }},
      {"change of directory, then use", [] {
         dosChangeDir("C:\\SUB");
         save("X.KEL", "new");
         return !listsSecret() && readAll("Y.KEL") != "outside";
       }},
  };
  for (const Case& k : cases) {
    c.writeFile("SUB/Y.KEL", "inside");
    dosOnResolved(swapNow);
    EXPECT_TRUE(k.staysInside()) << k.what;
    dosOnResolved(nullptr);
    swapBack();
    dosChangeDir("C:\\");
    EXPECT_TRUE(outsideKept()) << k.what << ": " << ::testing::PrintToString(strays());
    for (const std::string& name : strays()) std::filesystem::remove(outside / name);
    outside.writeFile("Y.KEL", "outside");
  }
}

// Bounded here; SW_RACE_ROUNDS=20000 for the long run by hand.
TEST_F(DriveRace, SwapsAtRandomMomentsLeadNowhereOutside) {
  const char* rounds = std::getenv("SW_RACE_ROUNDS");
  int n = rounds ? std::atoi(rounds) : 1000;
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) swap();
  });
  int outsideReads = 0, outsideListings = 0;
  for (int i = 0; i < n; ++i) {
    save("C:\\SUB\\X.KEL", "new");
    if (readAll("C:\\SUB\\Y.KEL") == "outside") ++outsideReads;
    if (dosChangeDir("C:\\SUB") && listsSecret()) ++outsideListings;
    dosChangeDir("C:\\");
  }
  stop = true;
  swapper.join();
  swapBack();
  EXPECT_EQ(outsideReads, 0) << "of " << n;
  EXPECT_EQ(outsideListings, 0) << "of " << n;
  std::vector<std::string> found = strays();
  EXPECT_TRUE(found.empty()) << found.size() << " names created outside in " << n << " rounds";
  EXPECT_TRUE(outsideKept());
}
}  // namespace

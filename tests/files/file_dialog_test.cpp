#include "files/file_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "files/file_test_support.h"
#include "replay/runner.h"

namespace {
std::filesystem::path listFolderParent;  // TEMP of the run
bool listFolderSeen = false;
std::string chosen;

// The first failing drive probe is made fatal: an internal error in the
// middle of the dialog, after its list folder was made.
void fatalAtFirstError(int) {
  listFolderSeen = !std::filesystem::is_empty(listFolderParent);
  throw InternalError{errorInternal};
}

int dialogOnly() {
  chosen = chooseFile("Test", "*.*");
  return 0;
}

int dialogEndingInAFatalError() {
  setErrorTrap(fatalAtFirstError);
  try {
    chooseFile("Test", "*.*");
  } catch (const InternalError& e) {
    return e.number;
  }
  return 0;
}

class DialogWayOut : public FileTest {
 protected:
  std::filesystem::path temp;
  void SetUp() override {
    FileTest::SetUp();
    temp = folder / "TEMPDIR";
    std::filesystem::create_directory(temp);
    listFolderParent = temp;
    listFolderSeen = false;
    chosen.clear();
  }
  int run(const std::string& script, int (*program)()) {
    ReplaySetup setup;
    setup.environment = {{"TEMP", temp.string()}};
    setup.program = program;
    return runReplayScript(script, setup, "dialog");
  }
};

TEST_F(DialogWayOut, TheListFilesGoOnAFatalError) {
  EXPECT_EQ(run("expect ended 51\n", dialogEndingInAFatalError), replayPassed);
  EXPECT_TRUE(listFolderSeen);
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

TEST_F(DialogWayOut, TheListFilesGoWhenCancelledAcceptedOrStopped) {
  writeHostFile("A.KEL", bytesOf("x"));
  struct Case {
    const char* script;
    const char* chosen;
  } cases[] = {
      {"key ESC\nexpect ended 0\n", ""},
      {"key TAB ENTER ENTER\nexpect ended 0\n", "C:\\A.KEL"},
      {"key TAB\nexpect text 19 34 15 7 \"A       .KEL\"\n", ""},  // the script ends inside the dialog
  };
  for (const Case& c : cases) {
    chosen.clear();
    EXPECT_EQ(run(c.script, dialogOnly), replayPassed) << c.script;
    EXPECT_EQ(chosen, c.chosen) << c.script;
    EXPECT_TRUE(std::filesystem::is_empty(temp)) << c.script;
  }
}
// Positions as wide as the counts: End reaches the last of 40,000 files,
// and Down goes on past 32,767 in 40,000 directories.
TEST_F(DialogWayOut, EveryEntryOfAHugeFolderCanBeReached) {
  constexpr int count = 40000;
  char name[16];
  for (int i = 0; i < count; ++i) {
    snprintf(name, sizeof name, "F%05d.KEL", i);
    close(open((folder / name).c_str(), O_WRONLY | O_CREAT, 0644));
    snprintf(name, sizeof name, "D%05d", i);
    std::filesystem::create_directory(folder / name);
  }
  std::string downs;
  for (int i = 0; i < 32800; ++i) downs += " DOWN";
  EXPECT_EQ(run("key TAB END\n"
                "expect text 28 34 15 7 \"F39999  .KEL\"\n"
                "key TAB HOME" + downs + "\n"
                "expect text 28 54 15 7 \"D32800      \"\n"
                "key END\n"
                "expect text 28 54 15 7 \"[-C-]       \"\n",
                dialogOnly),
            replayPassed);
}

// Each highlight move in the file list reads the highlighted file once,
// whatever its format: the drive layer's hook counts what is opened, and
// three moves more open three files more.
int opened = 0;
void countOpen() {
  ++opened;
  dosOnResolved(countOpen);
}

TEST_F(DialogWayOut, AHighlightMoveOpensTheFileOnce) {
  writeHostFile("A.KEL", pictureFile(0, pictureRecord(2, 2, 0, [](int, int) { return 1; })));
  writeHostFile("B.TXT", bytesOf("text"));
  writeHostFile("C.BMP", bmpFile({3, 2}, bmp3x2Rows));
  writeHostFile("D.KEL", bytesOf("K&ELv3.0"));
  auto opensFor = [this](const std::string& keys) {
    opened = 0;
    dosOnResolved(countOpen);
    EXPECT_EQ(run("key TAB" + keys + " ESC\nexpect ended 0\n", dialogOnly), replayPassed) << keys;
    dosOnResolved(nullptr);
    return opened;
  };
  int entering = opensFor("");
  EXPECT_EQ(opensFor(" DOWN DOWN DOWN"), entering + 3);
  EXPECT_EQ(opensFor(" DOWN DOWN DOWN UP"), entering + 4);
}
}  // namespace

// A save whose write, flush or rename fails: the message, the dialog again,
// the old file byte for byte, no temporary file left and the changed flags
// kept. The failures are injected into the drive layer, since root writes
// where permissions stop anyone else (tests/files/save-failure mounts real
// read-only and full file systems where the machine allows it).
#include <cerrno>
#include <filesystem>

#include "files/file_test_support.h"
#include "platform/dos/dos_test_support.h"
#include "platform/output_test_support.h"
#include "replay/runner.h"

namespace {
// The dialogs' list folders go into a private folder, not the host's own.
struct PrivateTemp {
  HostFolder folder;
  ReplaySetup setup{.drives = {}, .environment = {{"TMPDIR", folder.path}}, .program = nullptr, .recoveryFolder = {}};
};

struct FailureCase {
  const char* what;
  DosFault step;
  int hostErrno;
  int error;
  const char* commandKeys;  // the command and its slot choice
  int lastSlot;             // slots 1 up to this one keep their changed flags
  const char* reason;       // on stderr, after the name
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

const FailureCase failureCases[] = {
    {"picture, disk full while writing", DosFault::write, ENOSPC, errorDiskFull, "6 F2 ENTER", 2, "the disk is full"},
    {"picture, I/O error on flushing", DosFault::sync, EIO, errorDeviceIO, "6 F2 ENTER", 2, "input/output error"},
    {"sequence, disk full while writing", DosFault::write, ENOSPC, errorDiskFull, "3 F3 ENTER", 3, "the disk is full"},
    {"sequence, rename refused", DosFault::rename, EACCES, errorPermission, "3 F3 ENTER", 3,
     "may not be written (read-only)"},
};

class SaveFailure : public FileTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void TearDown() override {
    dosInjectFault(DosFault::none, 0);
    FileTest::TearDown();
  }
};

TEST_P(SaveFailure, SaysSoAndKeepsTheOldFileAndTheChangedFlags) {
  const FailureCase& c = GetParam();
  Bytes old = bytesOf("K&ELv3.0") + Bytes{0, 1, 1, 0, 7};
  writeHostFile("OLD.KEL", old);
  std::string script =
      "key b SPACE ESC F2 b SPACE ESC F3 b SPACE ESC\n"
      "key " + std::string(c.commandKeys) + " BACKSPACE BACKSPACE BACKSPACE\n"
      "type old.kel\n"
      "key ENTER\n"
      "expect text 22 33 15 4 \"        Überschreiben (J) ?\"\n"
      "key j\n"
      "expect text 21 33 15 4 \"  Speichern fehlgeschlagen !\"\n"
      "expect text 18 31 15 4 \"┌────────────────────────────────────┐\"\n"
      "expect state lastError " + std::to_string(c.error) + "\n"
      "key SPACE\n"
      "expect text 13 44 15 7 \"*.*_ \"\n"
      "key ESC\n"
      "expect text 6 2 7 0 \"Hauptmenü:\"\n"
      "expect state changed[1] true\n"
      "expect state changed[2] true\n"
      "expect state changed[3] true\n"
      "expect state currentSlot " + std::to_string(c.lastSlot) + "\n"
      "key ESC j\n";
  dosInjectFault(c.step, c.hostErrno);

  PrivateTemp temp;
  CapturedOutput captured(STDERR_FILENO);
  EXPECT_EQ(runReplayScript(script, temp.setup, c.what), replayPassed);
  EXPECT_EQ(captured.text(), "spritewerk: C:\\old.kel: cannot save: " + std::string(c.reason) + "\n");

  EXPECT_EQ(readHostFile("OLD.KEL"), old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"OLD.KEL"});
}

INSTANTIATE_TEST_SUITE_P(Files, SaveFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& test) { return testName(test.param.what); });

// The same save without a fault replaces the file: the cases above fail
// for the injected reason only.
TEST_F(FileTest, TheSameSaveWithoutAFaultReplacesTheFile) {
  writeHostFile("OLD.KEL", bytesOf("K&ELv3.0") + Bytes{0, 1, 1, 0, 7});
  std::string script =
      "key b SPACE ESC 6 F1 ENTER BACKSPACE BACKSPACE BACKSPACE\n"
      "type old.kel\n"
      "key ENTER j\n"
      "expect state changed[1] false\n"
      "expect file OLD.KEL 2316\n";
  PrivateTemp temp;
  EXPECT_EQ(runReplayScript(script, temp.setup, "no fault"), replayPassed);
}
}  // namespace
